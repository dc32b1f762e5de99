// What the engine's own modules share beyond the public face. The same sources are compiled
// for both builds; MELL_HAN selects the demonstration program's.
#pragma once
#ifdef MELL_HAN
#include "hangul/mell_han.h"
#else
#include "hangul/orra.h"
#endif

// Fills FontBuffer with the glyph of a character code and returns its size, 16 (8x16) or 32
// (16x16); 0 when the code draws nothing, FontBuffer then unchanged.
int MakeGlyph(unsigned code);

// The defaults both builds' InitHan set: colours, style and the build's fonts.
void SetTextDefaults();
