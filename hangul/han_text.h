// The Hangul text engine as both of its builds offer it: the editor's (orra.h, fonts compiled
// in) and the demonstration program's (mell_han.h, fonts read from files). Include one of those.
//
// Text is zero-terminated Johab: a byte below 0x80 is one character of one column, a byte of
// 0x80 or more starts a two-byte character of two columns (a Hangul syllable, or 0xD480..0xD4FF
// for the special glyphs). Positioned routines take x in 8-pixel columns, y in pixel rows.
#pragma once

// One adapter routine: a character block (n is the glyph size, 16 or 32) or a line of n pixels.
using ScrRoutine = void (*)(int x, int y, int n);

// 0 VGA, 1 EGA, 255 unsupported.
extern unsigned char CardType;
extern unsigned char ForColor;   // glyph ink
extern unsigned char BkColor;    // the rest of a glyph's cell: cells are drawn opaque
extern unsigned char LineColor;  // the line primitives
extern unsigned char Attr;       // bit 0x01 reverse

// The glyph being drawn: 16 rows of one byte (8x16) or of two bytes, left byte first (16x16).
extern unsigned char FontBuffer[32];

// The fonts drawn with: English 96 glyphs of 16 bytes; the Hangul initial, medial and final
// variant sets (8 x 20, 4 x 22 and 4 x 28 glyphs of 32 bytes).
extern const unsigned char* EngFont;
extern const unsigned char* HanFont1;
extern const unsigned char* HanFont2;
extern const unsigned char* HanFont3;
// The build's Hangul font: initial, medial and final sets.
extern const unsigned char* const HAN_DMYUNGJO[3];

// Sets the engine's defaults (colours 15 on 0, lines 3, no style, the build's fonts). Call it
// after the graphics screen is open.
void InitHan();

// Inverts the glyph in FontBuffer when Attr asks for reverse: 16 bytes for size 16, else 32.
void SetFontStyle(int size);

void HputchXY(int x, int y, unsigned code);
void HputsXY(int x, int y, const char* s);
// Formats as printf into 140 bytes; longer output is cut without splitting a two-byte character.
void HprintfXY(int x, int y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// The VGA/EGA primitives: FontBuffer as a 16-row block at column x, pixel row y (size 16: one
// byte a row, else two); lines of n pixels in LineColor, x and y in pixels.
void VGAPutImage(int x, int y, int size);
void VGADrawVertLine(int x, int y, int n);
void VGADrawHorizLine(int x, int y, int n);

// A speaker tone of 1193182 / divisor Hz for a number of BIOS ticks.
void Beep(unsigned divisor, unsigned ticks);
