// Johab <-> UTF-8 through glibc's iconv. The descriptors are opened once per direction and kept:
// file name look-ups convert every entry of a directory, so opening one per call would cost.
#include "pc/johab.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace pc::johab {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; a character without counterpart becomes '?' when `lossy`, else ends the
    // conversion with false. `skip` tells how many bytes a bad character at the front spans.
    bool Run(std::string_view in, std::string* out, bool lossy, size_t (*skip)(std::string_view)) {
        out->clear();
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[256];
        bool exact = true;
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out->append(buffer, dst);
            if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
            exact = false;
            if (!lossy) return false;
            const size_t n = std::min(srcLeft, skip(std::string_view(src, srcLeft)));
            out->push_back('?');
            src += n;
            srcLeft -= n;
        }
        return exact;
    }

private:
    iconv_t cd_;
};

// A bad Johab character is two bytes when it starts with a high byte.
size_t JohabSpan(std::string_view s) {
    return static_cast<unsigned char>(s[0]) >= 0x80 && s.size() >= 2 ? 2 : 1;
}

// A bad or unmappable UTF-8 character: its lead byte and the continuation bytes after it.
size_t Utf8Span(std::string_view s) {
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// glibc's JOHAB takes byte 0x5C for the Won sign, but to DOS programs it is the backslash of
// every path. So ASCII passes through unchanged both ways, only the runs of two-byte characters
// go through iconv, and the Won sign of UTF-8 has no counterpart.
constexpr std::string_view kWonSign = "\xE2\x82\xA9";

bool JohabToUtf8(std::string_view in, std::string* out, bool lossy) {
    static Converter converter("UTF-8", "JOHAB");
    out->clear();
    bool exact = true;
    std::string run;
    for (size_t i = 0; i < in.size();) {
        if (IsAscii(in[i])) {
            out->push_back(in[i++]);
            continue;
        }
        size_t j = i;
        while (j < in.size() && !IsAscii(in[j])) j += 2;
        j = std::min(j, in.size());
        exact = converter.Run(in.substr(i, j - i), &run, lossy, JohabSpan) && exact;
        if (!exact && !lossy) return false;
        out->append(run);
        i = j;
    }
    return exact;
}

bool Utf8ToJohab(std::string_view in, std::string* out, bool lossy) {
    static Converter converter("JOHAB", "UTF-8");
    out->clear();
    bool exact = true;
    std::string run;
    for (size_t i = 0; i < in.size();) {
        if (IsAscii(in[i])) {
            out->push_back(in[i++]);
            continue;
        }
        if (in.substr(i, kWonSign.size()) == kWonSign) {
            if (!lossy) return false;
            exact = false;
            out->push_back('?');
            i += kWonSign.size();
            continue;
        }
        size_t j = i;
        while (j < in.size() && !IsAscii(in[j]) && in.substr(j, kWonSign.size()) != kWonSign) ++j;
        exact = converter.Run(in.substr(i, j - i), &run, lossy, Utf8Span) && exact;
        if (!exact && !lossy) return false;
        out->append(run);
        i = j;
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
