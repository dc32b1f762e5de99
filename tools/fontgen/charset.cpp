/*
 * Converts single characters between a named charset and UTF-32LE, which serves as the byte form
 * of char32_t. DecodeChar and EncodeChar each open a Converter for one call, and it closes its
 * iconv descriptor when they return. A failed open is kept as iconv_t(-1) and shows up as an empty
 * result.
 */
#include "tools/fontgen/charset.h"

#include <iconv.h>

#include <string>

namespace fontgen {
namespace {

// A C library without one of the charsets converts nothing.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != iconv_t(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // All of `in` converted, or nothing when any of it does not convert.
    std::optional<std::string> Convert(const std::string& in) {
        if (cd_ == iconv_t(-1)) return std::nullopt;
        std::string input = in;
        char out[64];
        char* src = input.data();
        size_t srcLeft = input.size();
        char* dst = out;
        size_t dstLeft = sizeof out;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0) return std::nullopt;
        // A call without input makes iconv write any closing shift sequence a stateful charset
        // needs.
        if (iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == size_t(-1)) return std::nullopt;
        return std::string(out, dst);
    }

private:
    iconv_t cd_;
};

}  // namespace

tools::Result<> CheckCharsets() {
    for (const char* charset : {"JOHAB", "EUC-KR"}) {
        const iconv_t cd = iconv_open("UTF-32LE", charset);
        if (cd == iconv_t(-1)) return tools::Fail(std::string("iconv cannot convert ") + charset + " to UTF-32LE");
        iconv_close(cd);
    }
    return {};
}

std::optional<char32_t> DecodeChar(const std::string& bytes, const char* charset) {
    Converter c("UTF-32LE", charset);
    const auto out = c.Convert(bytes);
    // UTF-32LE spends four bytes on a character and, with its byte order named, adds no mark.
    // Empty input gives 0 bytes and two characters give 8, so both are refused.
    if (!out || out->size() != 4) return std::nullopt;
    // Without the uint8_t step, a byte above 0x7F could sign-extend and spoil the higher bits.
    const auto b = [&](int i) { return char32_t(uint8_t((*out)[i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

std::optional<std::string> EncodeChar(char32_t c, const char* charset) {
    Converter conv(charset, "UTF-32LE");
    std::string in(4, '\0');
    for (int i = 0; i < 4; ++i) in[i] = char(c >> (8 * i) & 0xFF);
    return conv.Convert(in);
}

}  // namespace fontgen
