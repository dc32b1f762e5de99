/*
 * Turns a 16-bit Johab code into glyph numbers. HangulGlyphs cuts out three 5-bit fields, maps
 * each to a jamo index, and lets the other jamo choose the variant set. HanjaGlyphNumber computes
 * a place from lead byte and column instead. Neither keeps state between calls.
 */
#include "launcher/han/han_glyph.h"

namespace {

// Johab's 5-bit codes turned into the fonts' jamo indices.
constexpr int InitialIndex(int code) { return code >= 1 && code <= 20 ? code - 1 : 0; }

// The vowel codes have gaps, so the offset grows by two after each: 7 gives 5 and 10 gives 6. A
// code in a gap gives 0.
constexpr int VowelIndex(int code) {
    if (code >= 3 && code <= 7) return code - 2;
    if (code >= 10 && code <= 15) return code - 4;
    if (code >= 18 && code <= 23) return code - 6;
    if (code >= 26 && code <= 29) return code - 8;
    return 0;
}

constexpr int FinalIndex(int code) {
    if (code >= 1 && code <= 17) return code - 1;
    if (code >= 19 && code <= 29) return code - 2;
    return 0;
}

// The variant set of each jamo, chosen by its neighbours so that the three glyphs fit together.
constexpr int kFinalSet[22] = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1};
constexpr int kInitialSetOpen[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0};
constexpr int kInitialSetClosed[22] = {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5};
constexpr int kVowelSetOpen[20] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
constexpr int kVowelSetClosed[20] = {3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3};

}  // namespace

JamoGlyphs HangulGlyphs(uint16_t code) {
    int i = InitialIndex(code >> 10 & 0x1F);
    int v = VowelIndex(code >> 5 & 0x1F);
    int f = FinalIndex(code & 0x1F);
    JamoGlyphs g;
    // 0x8861 holds fields 2, 3 and 1, which become indices 1, 1 and 0, so the open sets apply.
    g.initial = (f == 0 ? kInitialSetOpen[v] : kInitialSetClosed[v]) * 20 + i;
    g.vowel = (f == 0 ? kVowelSetOpen[i] : kVowelSetClosed[i]) * 22 + v;
    g.final = kFinalSet[v] * 28 + f;
    return g;
}

int HanjaGlyphNumber(uint16_t code) {
    int first = code >> 8;
    int second = code & 0xFF;
    int column;
    if (second >= 0x31 && second <= 0x90) {
        column = second - 0x31;
    } else if (second >= 0x91) {
        // Columns go on at 78 here: 0xE191 is 1 * 188 + 78 = 266.
        column = second - 0x91 + 78;
    } else {
        return -1;
    }
    return (first & 0x1F) * 188 + column;
}
