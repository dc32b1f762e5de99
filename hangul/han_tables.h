// Composition look-up tables: byte offsets into the Hangul font sets, by Johab component index
// (5 bits each), so that drawing a syllable needs no multiplication. -1 marks an index that is
// no jamo in that position.
#pragma once
#include <cstdint>

extern const int16_t HanTable1[32];   // by initial: the initial glyph in variant set 0
extern const int16_t MidTable[32];    // by initial: medial variant set 1 after other than ㄱ ㅋ
extern const int16_t HanTable2[32];   // by medial: the medial glyph in variant set 0
extern const int16_t FirstTable[32];  // by medial: initial variant set without a final
extern const int16_t LastTable[32];   // by medial: final variant set
extern const int16_t ConvTable2[32];  // by medial: initial variant set step for a final
extern const int16_t HanTable3[32];   // by final: the final glyph in variant set 0
extern const int16_t ConvTable1[32];  // by final: medial variant sets 2, 3 under a final
