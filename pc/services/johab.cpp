// Johab <-> UTF-8 by Johab's own rules: the Hangul syllables and jamo are bit fields, the
// symbols and Hanja a table. It gives what the C library's JOHAB charset gives, but needs no
// charset of the C library, which not every platform has.
#include "pc/services/johab.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/services/johab_table.h"

namespace pc::johab {
namespace {

// ---- Johab's Hangul ------------------------------------------------------------------------------

// Index of a medial field among the vowels, or -1.
int MedialIndex(int field) {
    const auto it = std::find(kMedialField.begin(), kMedialField.end(), field);
    return it == kMedialField.end() ? -1 : static_cast<int>(it - kMedialField.begin());
}

// The index of a final field (0 being none), or -1 for the unused 18 and what lies beyond.
int FinalIndex(int field) {
    if (field >= 1 && field <= 17) return field - 1;
    if (field >= 19 && field <= 29) return field - 2;
    return -1;
}

// The compatibility jamo U+3131-U+3163 in Johab: a consonant that begins syllables alone in its
// initial field, a final cluster alone in its final field, a vowel alone in its medial field.
constexpr char32_t kFirstJamo = 0x3131, kFirstVowel = 0x314F, kLastJamo = 0x3163;
constexpr uint16_t Initial(int field) { return HangulCode(field, kMedialFill, kFinalFill); }
constexpr uint16_t Final(int field) { return HangulCode(kInitialFill, kMedialFill, field); }
constexpr std::array<uint16_t, kFirstVowel - kFirstJamo> kConsonants = {
    Initial(2),  Initial(3),  Final(4),    Initial(4),  Final(6),    Final(7),    Initial(5),  Initial(6),
    Initial(7),  Final(10),   Final(11),   Final(12),   Final(13),   Final(14),   Final(15),   Final(16),
    Initial(8),  Initial(9),  Initial(10), Final(20),   Initial(11), Initial(12), Initial(13), Initial(14),
    Initial(15), Initial(16), Initial(17), Initial(18), Initial(19), Initial(20)};

std::optional<char32_t> DecodeHangul(uint16_t code) {
    const int initial = code >> 10 & 31, medial = MedialIndex(code >> 5 & 31), final = FinalIndex(code & 31);
    if (initial >= kFirstInitial && initial <= kLastInitial && medial >= 0 && final >= 0)
        return kFirstSyllable + ((initial - kFirstInitial) * kMedials + medial) * kFinals + final;
    if (initial == kInitialFill && medial >= 0 && final == 0) return kFirstVowel + medial;
    const auto it = std::find(kConsonants.begin(), kConsonants.end(), code);
    if (it != kConsonants.end()) return kFirstJamo + (it - kConsonants.begin());
    return std::nullopt;
}

std::optional<uint16_t> EncodeHangul(char32_t c) {
    if (c >= kFirstSyllable && c <= kLastSyllable) return SyllableCode(c);
    if (c >= kFirstJamo && c < kFirstVowel) return kConsonants[c - kFirstJamo];
    if (c >= kFirstVowel && c <= kLastJamo) return HangulCode(kInitialFill, kMedialField[c - kFirstVowel], kFinalFill);
    return std::nullopt;
}

// ---- Symbols and Hanja -------------------------------------------------------------------------

int TableRow(uint8_t lead) {
    if (lead >= 0xD9 && lead <= 0xDE) return lead - 0xD9;
    if (lead >= 0xE0 && lead <= 0xF9) return lead - 0xE0 + 6;
    return -1;
}
int TableColumn(uint8_t second) {
    if (second >= 0x31 && second <= 0x7E) return second - 0x31;
    if (second >= 0x91 && second <= 0xFE) return second - 0x91 + 78;
    return -1;
}

std::optional<char32_t> DecodeTable(uint8_t lead, uint8_t second) {
    const int row = TableRow(lead), column = TableColumn(second);
    if (row < 0 || column < 0) return std::nullopt;
    const uint16_t c = kSymbolsAndHanja[row * kTableColumns + column];
    return c ? std::optional<char32_t>(c) : std::nullopt;
}

struct Reverse {
    uint16_t character, code;
};
// The table by character, made at the first use.
const std::vector<Reverse>& ByCharacter() {
    static const std::vector<Reverse> entries = [] {
        std::vector<Reverse> v;
        for (int row = 0; row < kTableLeads; ++row)
            for (int column = 0; column < kTableColumns; ++column)
                if (const uint16_t c = kSymbolsAndHanja[row * kTableColumns + column])
                    v.push_back({c, static_cast<uint16_t>(TableLead(row) << 8 | TableSecond(column))});
        std::sort(v.begin(), v.end(), [](const Reverse& a, const Reverse& b) { return a.character < b.character; });
        return v;
    }();
    return entries;
}

std::optional<uint16_t> EncodeTable(char32_t c) {
    const std::vector<Reverse>& v = ByCharacter();
    const auto before = [](const Reverse& e, char32_t x) { return e.character < x; };
    const auto it = std::lower_bound(v.begin(), v.end(), c, before);
    return it != v.end() && it->character == c ? std::optional<uint16_t>(it->code) : std::nullopt;
}

// ---- UTF-8 ---------------------------------------------------------------------------------------

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A well-formed character at the front of `s` and its length: shortest form, no surrogate, at
// most U+10FFFF.
struct Decoded {
    char32_t c;
    size_t length;
};
std::optional<Decoded> DecodeUtf8(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    size_t length;
    char32_t c;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (s.size() < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(s[i])) return std::nullopt;
        c = c << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
    return Decoded{c, length};
}

// Johab's characters all lie beyond ASCII in the Basic Multilingual Plane: two or three bytes.
void AppendUtf8(char32_t c, std::string* out) {
    if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | c >> 6));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | c >> 12));
        out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    }
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

// A bad or unmappable UTF-8 character: its lead byte and the continuation bytes after it.
size_t Utf8Span(std::string_view s) {
    size_t n = 1;
    while (n < s.size() && IsContinuation(s[n])) ++n;
    return n;
}

// Tag characters carry no text: they are dropped, as the C library's conversion drops them.
bool IsTag(char32_t c) { return c >= 0xE0000 && c <= 0xE007F; }

// ASCII passes through unchanged both ways: to DOS programs byte 0x5C is the backslash of every
// path, so the Won sign that Johab also reads there has no counterpart in UTF-8's direction.
constexpr std::string_view kWonSign = "\xE2\x82\xA9";

bool JohabToUtf8(std::string_view in, std::string* out, bool lossy) {
    out->clear();
    bool exact = true;
    for (size_t i = 0; i < in.size();) {
        if (IsAscii(in[i])) {
            out->push_back(in[i++]);
            continue;
        }
        if (i + 1 < in.size()) {
            const auto lead = static_cast<uint8_t>(in[i]), second = static_cast<uint8_t>(in[i + 1]);
            const std::optional<char32_t> c =
                lead < 0xD4 ? DecodeHangul(static_cast<uint16_t>(lead << 8 | second)) : DecodeTable(lead, second);
            if (c) {
                AppendUtf8(*c, out);
                i += 2;
                continue;
            }
        }
        // a bad character spans two bytes, or one when it is cut off at the end
        if (!lossy) return false;
        exact = false;
        out->push_back('?');
        i += i + 1 < in.size() ? 2 : 1;
    }
    return exact;
}

bool Utf8ToJohab(std::string_view in, std::string* out, bool lossy) {
    out->clear();
    bool exact = true;
    for (size_t i = 0; i < in.size();) {
        if (IsAscii(in[i])) {
            out->push_back(in[i++]);
            continue;
        }
        const std::string_view rest = in.substr(i);
        const std::optional<Decoded> d = rest.starts_with(kWonSign) ? std::nullopt : DecodeUtf8(rest);
        std::optional<uint16_t> code;
        if (d) code = EncodeHangul(d->c);
        if (d && !code) code = EncodeTable(d->c);
        if (code || (d && IsTag(d->c))) {
            if (code) out->append({static_cast<char>(*code >> 8), static_cast<char>(*code)});
            i += d->length;
            continue;
        }
        if (!lossy) return false;
        exact = false;
        out->push_back('?');
        i += rest.starts_with(kWonSign) ? kWonSign.size() : Utf8Span(rest);
    }
    return exact;
}

}  // namespace

std::string ToUtf8(std::string_view johab) {
    std::string out;
    JohabToUtf8(johab, &out, true);
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    Utf8ToJohab(utf8, &out, true);
    return out;
}

bool ToUtf8(std::string_view johab, std::string* out) { return JohabToUtf8(johab, out, false); }

bool FromUtf8(std::string_view utf8, std::string* out) { return Utf8ToJohab(utf8, out, false); }

}  // namespace pc::johab
