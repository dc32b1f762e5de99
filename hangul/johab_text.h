// The programs' Korean texts are written in UTF-8 in the source and kept in Johab in the program:
// J<"화일"> is the Johab form of the text, converted while compiling.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pc/services/johab.h"

namespace johab_text {

// Converts zero-terminated UTF-8 made of ASCII and Hangul syllables into out (at least as long
// as the input). Returns false on any other character.
constexpr bool JohabFromUtf8(const char* in, char* out) {
    size_t o = 0;
    for (size_t i = 0; in[i] != 0;) {
        const unsigned char b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            out[o++] = static_cast<char>(b);
            ++i;
            continue;
        }
        if ((b & 0xF0) != 0xE0 || in[i + 1] == 0 || in[i + 2] == 0) return false;
        const unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(in[i + 1]) & 0x3Fu) << 6 |
                            (static_cast<unsigned char>(in[i + 2]) & 0x3Fu);
        if (cp < pc::johab::kFirstSyllable || cp > pc::johab::kLastSyllable) return false;
        const uint16_t code = pc::johab::SyllableCode(cp);
        out[o++] = static_cast<char>(code >> 8);
        out[o++] = static_cast<char>(code & 0xFF);
        i += 3;
    }
    out[o] = 0;
    return true;
}

template <size_t N>
struct Utf8Text {
    char s[N] = {};
    consteval Utf8Text(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i) s[i] = text[i];
    }
};

template <size_t N>
struct JohabText {
    char s[N] = {};
    constexpr operator const char*() const { return s; }
};

template <size_t N>
consteval JohabText<N> ToJohab(const Utf8Text<N>& text) {
    JohabText<N> out;
    if (!JohabFromUtf8(text.s, out.s)) throw "only ASCII and Hangul syllables have a Johab form here";
    return out;
}

template <Utf8Text T>
inline constexpr JohabText<sizeof(T.s)> J = ToJohab(T);

}  // namespace johab_text
