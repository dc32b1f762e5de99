// Which glyphs make a character: the jamo glyphs of a Hangul syllable and the place of a Hanja
// in hanja.fnt.
#pragma once
#include <cstdint>

inline constexpr int kInitialGlyphs = 8 * 20;
inline constexpr int kVowelGlyphs = 4 * 22;
inline constexpr int kFinalGlyphs = 4 * 28;

// Glyph numbers within the initial, vowel and final parts of hangul.fnt.
struct JamoGlyphs {
    int initial = 0, vowel = 0, final = 0;
};
JamoGlyphs HangulGlyphs(uint16_t code);

// Glyph number in hanja.fnt of a code whose first byte is 0xE0 or above; -1 for a second byte
// that names no column.
int HanjaGlyphNumber(uint16_t code);
