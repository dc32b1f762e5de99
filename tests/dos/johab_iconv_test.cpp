// The Johab conversion gives, byte for byte, what the C library's JOHAB charset gives, wrapped as
// the DOS layer wraps it (ASCII unchanged, no Won sign, '?' for what has no counterpart): over
// every two-byte code, every Unicode character, malformed UTF-8, and many short mixtures.
#include <iconv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "pc/services/johab.h"

namespace {

// ---- The reference: glibc's iconv with the same wrapping -----------------------------------------

class Converter {
public:
    // iconv_open answers (iconv_t)-1 for a charset it does not know. That value is kept as it is:
    // Open() reports it, and the destructor must not hand it to iconv_close.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    // A copy would hold the same descriptor, and both destructors would close it.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // `in` converted; a character without counterpart is '?' (skipping `skip` bytes) when `lossy`,
    // else the conversion ends with false.
    bool Run(std::string_view in, std::string* out, bool lossy, size_t (*skip)(std::string_view)) {
        out->clear();
        // The two converters are shared by all tests, and a strict run may have stopped in the
        // middle of its input. A call without input puts the descriptor back in its initial state,
        // so that no run depends on the one before it.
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
            // A full buffer (E2BIG) is no fault of the input: src has already moved past what was
            // converted, and the loop goes on with an empty buffer. errno means something only
            // after a failed call, hence the order of the two tests.
            if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
            exact = false;
            if (!lossy) return false;
            // On a conversion error iconv leaves src at the start of the sequence it could not
            // take, so the skip is measured from there. srcLeft is above zero here, so the skip
            // functions may look at s[0].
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

// A byte with the high bit set takes the next byte with it, whatever that is; alone at the end of
// the input it counts as one.
size_t JohabSpan(std::string_view s) { return static_cast<unsigned char>(s[0]) >= 0x80 && s.size() >= 2 ? 2 : 1; }

// Takes all the continuation bytes that follow, however many the first byte announces, so that a
// broken sequence costs one question mark: BF 80 80 80 80 80 80 is one span of seven.
size_t Utf8Span(std::string_view s) {
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// U+20A9. The reference turns it down before iconv sees it, so the result does not depend on what
// the charset would make of it.
constexpr std::string_view kWonSign = "\xE2\x82\xA9";

// Opened at the first call and kept for the whole process, since the tests convert over a million
// strings.
Converter& FromJohab() {
    static Converter c("UTF-8", "JOHAB");
    return c;
}
Converter& ToJohab() {
    static Converter c("JOHAB", "UTF-8");
    return c;
}

// In a strict conversion that fails, exact is false and out is empty; in a lossy one, exact is
// false as soon as one question mark was put in.
struct Converted {
    bool exact;
    std::string out;
};

// Runs of two-byte characters go through iconv; ASCII passes.
Converted ReferenceToUtf8(std::string_view in, bool lossy) {
    Converted r{true, ""};
    std::string run;
    for (size_t i = 0; i < in.size();) {
        if (IsAscii(in[i])) {
            r.out.push_back(in[i++]);
            continue;
        }
        // The steps are of two bytes because the second byte of a pair may lie in the ASCII range:
        // in 88 41 the 41 belongs to the character and must not pass as the letter A. A lone last
        // byte carries j one past the end, which the min below takes back.
        size_t j = i;
        while (j < in.size() && !IsAscii(in[j])) j += 2;
        j = std::min(j, in.size());
        // Run stands before r.exact so that it is still called, and fills run, once an earlier
        // stretch was inexact.
        r.exact = FromJohab().Run(in.substr(i, j - i), &run, lossy, JohabSpan) && r.exact;
        if (!r.exact && !lossy) return {false, ""};
        r.out.append(run);
        i = j;
    }
    return r;
}

Converted ReferenceFromUtf8(std::string_view in, bool lossy) {
    Converted r{true, ""};
    std::string run;
    for (size_t i = 0; i < in.size();) {
        if (IsAscii(in[i])) {
            r.out.push_back(in[i++]);
            continue;
        }
        if (in.substr(i, kWonSign.size()) == kWonSign) {
            if (!lossy) return {false, ""};
            r.exact = false;
            r.out.push_back('?');
            i += kWonSign.size();
            continue;
        }
        // The stretch ends before a Won sign as well as before ASCII. E2 82 E2 82 A9 is thus a
        // cut-off sequence of two bytes and then a Won sign, each with its own question mark. At i
        // there is neither of the two, so j moves on by at least one.
        size_t j = i;
        while (j < in.size() && !IsAscii(in[j]) && in.substr(j, kWonSign.size()) != kWonSign) ++j;
        r.exact = ToJohab().Run(in.substr(i, j - i), &run, lossy, Utf8Span) && r.exact;
        if (!r.exact && !lossy) return {false, ""};
        r.out.append(run);
        i = j;
    }
    return r;
}

// ---- The conversion under test against it -------------------------------------------------------

std::string Hex(std::string_view s) {
    // Each byte ends with a space, which is why the messages below go on without one. The cast
    // keeps bytes from 80 up from being printed as negative integers.
    std::string out;
    char byte[4];
    for (const char c : s) {
        std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
        out += byte;
    }
    return out;
}

// The exact conversion fails where the reference fails, else gives its text; the lossy one gives
// the reference's text with its question marks.
::testing::AssertionResult Compare(std::string_view in, bool ok, const std::string& exact, const std::string& lossy,
                                   Converted (*reference)(std::string_view, bool)) {
    // The text of the exact conversion is compared only where it succeeded; what it leaves in the
    // string after a failure is not checked.
    const Converted want = reference(in, false);
    if (ok != want.exact || (ok && exact != want.out))
        return ::testing::AssertionFailure() << "exactly, " << Hex(in) << "gives " << (ok ? Hex(exact) : "nothing ")
                                             << "instead of " << (want.exact ? Hex(want.out) : "nothing");
    const std::string wantLossy = reference(in, true).out;
    if (lossy != wantLossy)
        return ::testing::AssertionFailure() << Hex(in) << "gives " << Hex(lossy) << "instead of " << Hex(wantLossy);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameToUtf8(std::string_view in) {
    std::string exact;
    const bool ok = pc::johab::ToUtf8(in, &exact);
    return Compare(in, ok, exact, pc::johab::ToUtf8(in), ReferenceToUtf8);
}

::testing::AssertionResult SameFromUtf8(std::string_view in) {
    std::string exact;
    const bool ok = pc::johab::FromUtf8(in, &exact);
    return Compare(in, ok, exact, pc::johab::FromUtf8(in), ReferenceFromUtf8);
}

// Example: U+AC00 gives E0|A, 80|30 and 80|00, that is EA B0 80. Surrogates are not turned away
// here, so the caller has to leave them out.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | c >> 18);
        s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    return s + static_cast<char>(0x80 | (c & 0x3F));
}

class JohabLikeIconv : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies may take both converters
        // as open.
        if (!FromJohab().Open() || !ToJohab().Open()) GTEST_SKIP() << "the C library has no JOHAB charset here";
    }
};

// Every code both ways: what it reads as, and that text back.
TEST_F(JohabLikeIconv, EveryTwoByteCode) {
    int characters = 0;
    for (unsigned code = 0; code <= 0xFFFF; ++code) {
        const std::string in{static_cast<char>(code >> 8), static_cast<char>(code)};
        ASSERT_TRUE(SameToUtf8(in));
        const Converted read = ReferenceToUtf8(in, false);
        if (!read.exact) continue;
        ASSERT_TRUE(SameFromUtf8(read.out));
        // Codes below 0x8000 begin with an ASCII byte and are no two-byte characters. They are
        // compared like the rest but not counted.
        characters += code >= 0x8000;
    }
    EXPECT_EQ(characters, 11172 + 51 + 5826);  // syllables, jamo, symbols and Hanja
}

TEST_F(JohabLikeIconv, EveryUnicodeCharacter) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates have no well-formed UTF-8; their byte sequences are among the malformed
        // cases.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        ASSERT_TRUE(SameFromUtf8(Utf8(c)));
    }
}

TEST_F(JohabLikeIconv, MalformedUtf8) {
    // Literals are split where a letter such as A or b follows, because a hex escape swallows each
    // hex digit after it.
    const char* cases[] = {
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xE0\x9F\xBF",
        "\xF0\x80\x80\xAF",
        "\xF0\x8F\xBF\xBF",  // too long
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xED\xA0\x80\xED\xB0\x80",  // surrogates
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",  // too large
        "\xFE",
        "\xFF",
        "\x80",
        "\xBF\x80\x80\x80\x80\x80\x80",
        "\xEA\xB0",
        "\xEA\xB0"
        "A",
        "\xEA"
        "\xEA\xB0\x80",
        "\xE2\x82\xA9\x80",
        "\xE2\x82"
        "\xE2\x82\xA9",
        "\xEA\xB0\x80\x80\xEA\xB0\x80",
        "\xF3\xA0\x80\x81"
        "A",
        "\xF3\xA0\x80"
        "\xEA\xB0\x80",
        "a\xEF\xBB\xBF"
        "b",
        "\xC2\xA0\xC2\xA1",
    };
    for (const char* c : cases) EXPECT_TRUE(SameFromUtf8(c));
}

// Short strings of the bytes where characters begin, end and go wrong, in both directions.
TEST_F(JohabLikeIconv, ShortMixtures) {
    const uint8_t johab[] = {0x00, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x83, 0x84, 0x88, 0x8B, 0xA1, 0xD3, 0xD4,
                             0xD8, 0xD9, 0xDE, 0xDF, 0xE0, 0xF9, 0xFA, 0xFF, 0x31, 0x61, 0x91, 0xFE};
    const uint8_t utf8[] = {0x41, 0x5C, 0x7F, 0x80, 0x82, 0x8F, 0xA9, 0xB0, 0xBF, 0xC2, 0xC3,
                            0xE2, 0xEA, 0xED, 0xF0, 0xF3, 0xF4, 0xF5, 0x9F, 0xA0, 0x90};
    // The fixed seed gives the same strings in each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int n = 0; n < 100000; ++n) {
        std::string a, b;
        const int length = 1 + static_cast<int>(random() % 7);
        for (int i = 0; i < length; ++i) {
            a += static_cast<char>(johab[random() % sizeof johab]);
            b += static_cast<char>(utf8[random() % sizeof utf8]);
        }
        ASSERT_TRUE(SameToUtf8(a));
        ASSERT_TRUE(SameFromUtf8(b));
    }
}

}  // namespace
