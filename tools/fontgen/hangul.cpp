/*
 * Maps Johab codes to glyph numbers by two routes and overlays the chosen glyphs. Both routes
 * split the code into five-bit fields: initial in bits 10 to 14, medial in bits 5 to 9, final in
 * bits 0 to 4. The engine route sums byte offsets and divides by the 32 bytes of a glyph; the
 * launcher route first closes the gaps in the codes, then multiplies a set number by the set size.
 * Either result indexes the HangulFont arrays directly.
 */
#include "tools/fontgen/hangul.h"

namespace fontgen {
namespace {

// The engine's code tables, signed byte offsets into the sets, -1 where the index is no jamo.
// Read by the initial index:
constexpr int16_t HanTable1[32] = {-1,  0,   32,  64,  96,  128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448,
                                   480, 512, 544, 576, 608, -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1};
// A medial set is 22 glyphs of 32 bytes, 704 in all. This table therefore picks the first or
// second set of a pair, and the 1408 in ConvTable1 moves on to the second pair when there is a
// final.
constexpr int16_t MidTable[32] = {0,   0, 0,   704, 704, 704, 704, 704, 704, 704, 704, 704, 704, 704, 704, 704,
                                  704, 0, 704, 704, 704, 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
// Read by the medial index:
constexpr int16_t HanTable2[32] = {-1, -1, 0,   32,  64,  96,  128, 160, -1, -1, 192, 224, 256, 288, 320, 352,
                                   -1, -1, 384, 416, 448, 480, 512, 544, -1, -1, 576, 608, 640, 672, -1,  -1};
// Multiples of 640, the bytes in a set of 20 initials: 1920 is set 3. ConvTable2 is added on top
// when there is a final, so medial 14 goes from set 3 to set 7 (1920 + 2560 = 4480).
constexpr int16_t FirstTable[32] = {0, 0, 0,    0,   0,    0,    0,    0,    0, 0, 0,    0,   0,    640, 1920, 1920,
                                    0, 0, 1920, 640, 1280, 2560, 2560, 2560, 0, 0, 1280, 640, 1920, 0,   0,    0};
// Multiples of 896, the bytes in a set of 28 finals.
constexpr int16_t LastTable[32] = {0, 0, 0,   0,    1792, 0,   1792, 896, 0, 0, 1792, 896,  1792, 2688, 0, 1792,
                                   0, 0, 896, 2688, 2688, 896, 1792, 896, 0, 0, 2688, 2688, 896,  896,  0, 0};
constexpr int16_t ConvTable2[32] = {0, 0, 0,    3200, 3200, 3200, 3200, 3200, 0, 0, 3200, 3200, 3200, 3200, 2560, 2560,
                                    0, 0, 2560, 3200, 2560, 1920, 1920, 1920, 0, 0, 2560, 3200, 2560, 3200, 0,    0};
// Read by the final index:
constexpr int16_t HanTable3[32] = {-1,  0,   32, 64,  96,  128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448,
                                   480, 512, -1, 544, 576, 608, 640, 672, 704, 736, 768, 800, 832, 864, -1,  -1};
constexpr int16_t ConvTable1[32] = {0,    0,    1408, 1408, 1408, 1408, 1408, 1408, 1408, 1408, 1408,
                                    1408, 1408, 1408, 1408, 1408, 1408, 1408, 0,    1408, 1408, 1408,
                                    1408, 1408, 1408, 1408, 1408, 1408, 1408, 1408, 0,    0};

// The launcher's set choices, by its jamo indices (vowel 0 and initial 0 are the fills).
constexpr uint8_t kFinalSetByVowel[22] = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1};
constexpr uint8_t kInitialSetByVowel[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0};
constexpr uint8_t kInitialSetByVowelWithFinal[22] = {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5};
constexpr uint8_t kVowelSetByInitial[20] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
// Entry 0 differs from the engine: a fill initial with a final takes medial set 3 here, but set 2
// through MidTable and ConvTable1.
constexpr uint8_t kVowelSetByInitialWithFinal[20] = {3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3};

int LauncherInitial(int code) { return code >= 1 && code <= 20 ? code - 1 : 0; }
// Medial codes come in four runs with gaps between them; each run subtracts enough to continue the
// last, giving 1 to 21. Codes in the gaps become the fill.
int LauncherVowel(int code) {
    if (code >= 3 && code <= 7) return code - 2;
    if (code >= 10 && code <= 15) return code - 4;
    if (code >= 18 && code <= 23) return code - 6;
    if (code >= 26 && code <= 29) return code - 8;
    return 0;
}
// Code 18 is no final, so codes after it drop by one more: 17 gives 16 and 19 gives 17.
int LauncherFinal(int code) {
    if (code >= 1 && code <= 17) return code - 1;
    if (code >= 19 && code <= 29) return code - 2;
    return 0;
}

// Unicode's order of medials and finals is the fonts' glyph order; these are their Johab indices.
constexpr uint8_t kJohabMedial[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};

}  // namespace

// For 0x8862 the fields are 2, 3 and 2. The final is 32 + 0, glyph 1; the medial is 32 + 0 + 1408,
// glyph 45; the initial is 32 + 0 + 3200, glyph 101. An offset of 0 is a fill and takes no set
// offset, so it stays glyph 0 of set 0.
std::optional<Components> EngineComponents(uint16_t johab) {
    const int i = johab >> 10 & 31, m = johab >> 5 & 31, f = johab & 31;
    int a = HanTable3[f];
    if (a < 0) return std::nullopt;
    if (a != 0) a += LastTable[m];
    int c = HanTable2[m];
    if (c < 0) return std::nullopt;
    if (c != 0) c += MidTable[i] + ConvTable1[f];
    int b = HanTable1[i];
    if (b < 0) return std::nullopt;
    if (b != 0) {
        b += FirstTable[m];
        if (HanTable3[f] != 0) b += ConvTable2[m];
    }
    return Components{b / 32, c / 32, a / 32};
}

Components LauncherComponents(uint16_t johab) {
    const int i = LauncherInitial(johab >> 10 & 31);
    const int v = LauncherVowel(johab >> 5 & 31);
    const int f = LauncherFinal(johab & 31);
    const int initialSet = f ? kInitialSetByVowelWithFinal[v] : kInitialSetByVowel[v];
    const int vowelSet = f ? kVowelSetByInitialWithFinal[i] : kVowelSetByInitial[i];
    return Components{initialSet * kInitials + i, vowelSet * kMedials + v, kFinalSetByVowel[v] * kFinals + f};
}

Glyph Compose(const HangulFont& font, const Components& c) {
    return font.initial[c.initial] | font.medial[c.medial] | font.final[c.final];
}

uint16_t JohabOfSyllable(char32_t syllable) {
    const int s = int(syllable - kFirstSyllable);
    const int l = s / (21 * 28), v = s / 28 % 21, t = s % 28;
    // Code 1 means no final, and the step from 17 to 19 avoids the unused code 18: t = 16 gives
    // 17, t = 17 gives 19.
    const int final = t == 0 ? 1 : t <= 16 ? t + 1 : t + 2;
    // Initial codes start at 2 because 1 is the fill. U+AC00 becomes 0x8861 and U+D7A3 becomes
    // 0xD3BD.
    return uint16_t(0x8000 | (l + 2) << 10 | kJohabMedial[v] << 5 | final);
}

// The medials start at byte 5,120 and the finals at 7,936. HangulFromBytes walks the arrays in the
// same order, so the two must change together.
std::vector<uint8_t> HangulBytes(const HangulFont& font) {
    std::vector<uint8_t> out;
    for (const Glyph& g : font.initial) Append16(out, g);
    for (const Glyph& g : font.medial) Append16(out, g);
    for (const Glyph& g : font.final) Append16(out, g);
    return out;
}

HangulFont HangulFromBytes(const uint8_t* bytes) {
    HangulFont font;
    for (Glyph& g : font.initial) g = Read16(bytes), bytes += 32;
    for (Glyph& g : font.medial) g = Read16(bytes), bytes += 32;
    for (Glyph& g : font.final) g = Read16(bytes), bytes += 32;
    return font;
}

}  // namespace fontgen
