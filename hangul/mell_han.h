// The demonstration program's build of the Hangul text engine: fonts read from files.
#pragma once
#include "hangul/han_text.h"

// Font memory, zero (blank glyphs) until LoadHan fills it.
extern unsigned char HanGothic1[8 * 20 * 32];
extern unsigned char HanGothic2[4 * 22 * 32];
extern unsigned char HanGothic3[4 * 28 * 32];
extern unsigned char EnglishMyungjo[96 * 16];
extern unsigned char SpecFont[128 * 32];

// Indexed kind + CardType; kinds 0 block, 1 vertical line, 2 horizontal line. CardType stays 0.
extern const ScrRoutine Scr[3];

// Reads the Hangul, English and special font files (DOS names). 0 when all three were opened,
// -1 at the first that was not (the fonts read before it stay loaded). A short file leaves the
// rest of its font as it was.
int LoadHan(const char* hanfile, const char* engfile, const char* etcfile);
