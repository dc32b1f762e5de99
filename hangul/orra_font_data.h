// The editor's fonts, compiled in. The definitions are generated at build time.
#pragma once

namespace orra_fonts {
extern const unsigned char English[96 * 16];      // 0x20..0x7F, 8x16
extern const unsigned char Special[128 * 32];     // special glyphs 0..127, 16x16
extern const unsigned char Initial[8 * 20 * 32];  // 8 variant sets of 20 initials
extern const unsigned char Medial[4 * 22 * 32];   // 4 variant sets of 22 medials
extern const unsigned char Final[4 * 28 * 32];    // 4 variant sets of 28 finals
}  // namespace orra_fonts
