// Johab (KS C 5601-1992 annex 3) text and UTF-8, both ways, and Johab's Hangul code for the
// programs that make it while compiling.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::johab {

// ---- Johab's Hangul: 1 bit, then 5 bits each for the initial, the medial and the final --------

inline constexpr char32_t kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3;
inline constexpr int kMedials = 21, kFinals = 28;  // the finals with "none"
inline constexpr uint8_t kInitialFill = 1, kMedialFill = 2, kFinalFill = 1;
inline constexpr uint8_t kFirstInitial = 2, kLastInitial = 20;

// The medial field of each vowel in order (ㅏ ... ㅣ); 2 is the fill.
inline constexpr std::array<uint8_t, kMedials> kMedialField = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                                               18, 19, 20, 21, 22, 23, 26, 27, 28, 29};

// The final field of the n-th final, 0 being none: 1 is none, 2-17 and 19-29 the 27 finals.
constexpr int FinalField(int index) { return index <= 16 ? index + 1 : index + 2; }

constexpr uint16_t HangulCode(unsigned initial, unsigned medial, unsigned final) {
    return static_cast<uint16_t>(0x8000 | initial << 10 | medial << 5 | final);
}

// The Johab code of a precomposed syllable U+AC00-U+D7A3, by Unicode's order of initial, medial
// and final.
constexpr uint16_t SyllableCode(char32_t syllable) {
    const int n = static_cast<int>(syllable - kFirstSyllable);
    return HangulCode(kFirstInitial + n / (kMedials * kFinals), kMedialField[n / kFinals % kMedials],
                      FinalField(n % kFinals));
}

// ---- Text --------------------------------------------------------------------------------------

// Bytes that have no counterpart are replaced by '?'.
std::string ToUtf8(std::string_view johab);
std::string FromUtf8(std::string_view utf8);
// Exact conversions: false when any character has no counterpart.
bool ToUtf8(std::string_view johab, std::string* out);
bool FromUtf8(std::string_view utf8, std::string* out);

}  // namespace pc::johab
