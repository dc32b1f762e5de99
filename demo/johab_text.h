// The demo's Korean texts are written in UTF-8 in the source and kept in Johab in the program:
// J<"데모"> is the Johab form of the text, converted while compiling.
#pragma once
#include <cstddef>

namespace zq2demo {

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

// Johab code of the Unicode syllable U+AC00 + s.
constexpr unsigned JohabSyllable(unsigned s) {
    constexpr unsigned char kMedial[21] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                           18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    const unsigned initial = s / 588 + 2;
    const unsigned medial = kMedial[s % 588 / 28];
    const unsigned t = s % 28;
    const unsigned final = t == 0 ? 1 : t <= 16 ? t + 1 : t + 2;
    return 0x8000 | initial << 10 | medial << 5 | final;
}

// Only ASCII and Hangul syllables: a syllable's three UTF-8 bytes become its two Johab bytes,
// so the Johab text is never longer than the source.
template <size_t N>
consteval JohabText<N> ToJohab(const Utf8Text<N>& text) {
    JohabText<N> out;
    size_t o = 0;
    for (size_t i = 0; i + 1 < N;) {
        const unsigned char b = static_cast<unsigned char>(text.s[i]);
        if (b < 0x80) {
            out.s[o++] = static_cast<char>(b);
            ++i;
            continue;
        }
        if ((b & 0xF0) != 0xE0 || i + 3 >= N) throw "only ASCII and Hangul syllables have a Johab form here";
        const unsigned cp = (b & 0x0Fu) << 12 | (static_cast<unsigned char>(text.s[i + 1]) & 0x3Fu) << 6 |
                            (static_cast<unsigned char>(text.s[i + 2]) & 0x3Fu);
        if (cp < 0xAC00 || cp > 0xD7A3) throw "only ASCII and Hangul syllables have a Johab form here";
        const unsigned code = JohabSyllable(cp - 0xAC00);
        out.s[o++] = static_cast<char>(code >> 8);
        out.s[o++] = static_cast<char>(code & 0xFF);
        i += 3;
    }
    return out;
}

template <Utf8Text T>
inline constexpr JohabText<sizeof(T.s)> J = ToJohab(T);

}  // namespace zq2demo
