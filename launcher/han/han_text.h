// Korean texts written in the source as UTF-8 and stored in the program as Johab, converted by
// the compiler: "창문"_jh is the Johab string. Only Hangul syllables and ASCII are allowed.
#pragma once
#include <cstddef>
#include <cstdint>

namespace han_text {

// Johab's 5-bit codes for the 19 initials, 21 medials and 28 finals of Unicode's syllable order.
inline constexpr uint8_t kInitialCode[19] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                             17, 18, 19, 20};
inline constexpr uint8_t kMedialCode[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21,
                                            22, 23, 26, 27, 28, 29};
inline constexpr uint8_t kFinalCode[28] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                           16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

constexpr uint16_t SyllableCode(unsigned initial, unsigned medial, unsigned final) {
    return uint16_t(0x8000 | kInitialCode[initial] << 10 | kMedialCode[medial] << 5 |
                    kFinalCode[final]);
}

template <size_t N>
struct Johab {
    char text[N] = {};
    consteval Johab(const char (&utf8)[N]) {
        size_t out = 0;
        for (size_t i = 0; i + 1 < N;) {
            auto b = uint8_t(utf8[i]);
            if (b < 0x80) {
                text[out++] = char(b);
                ++i;
                continue;
            }
            if ((b & 0xF0) != 0xE0) throw "only Hangul syllables and ASCII";
            unsigned cp = (b & 0x0F) << 12 | (uint8_t(utf8[i + 1]) & 0x3F) << 6 |
                          (uint8_t(utf8[i + 2]) & 0x3F);
            if (cp < 0xAC00 || cp > 0xD7A3) throw "only Hangul syllables and ASCII";
            unsigned s = cp - 0xAC00;
            uint16_t code = SyllableCode(s / 588, s % 588 / 28, s % 28);
            text[out++] = char(code >> 8);
            text[out++] = char(code & 0xFF);
            i += 3;
        }
    }
};

}  // namespace han_text

template <han_text::Johab J>
constexpr const char* operator""_jh() {
    return J.text;
}
