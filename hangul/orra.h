// The editor's build of the Hangul text engine: fonts compiled in, adapter check, line input.
#pragma once
#include "hangul/han_text.h"

extern const unsigned char (&EnglishMyungjo)[96 * 16];
extern const unsigned char (&SpecFont)[128 * 32];
extern const unsigned char (&HanBold1)[8 * 20 * 32];
extern const unsigned char (&HanBold2)[4 * 22 * 32];
extern const unsigned char (&HanBold3)[4 * 28 * 32];

// Indexed kind * 3 + CardType; kinds 0 block, 1 vertical line, 2 horizontal line.
extern const ScrRoutine Scr[9];

// Sets CardType from the BIOS's display combination, else its EGA information.
void CheckVideoCard();
// InitHan (declared with the shared part) also ends the program with exit code 1 when the
// adapter is unsupported, and resets HanState 0, InsertMode 1, CursorState 0.
void CloseHan();  // closes the graphics screen
void FastKey();   // keyboard repeat: 250 ms delay, 24 characters a second

extern unsigned char HanState;     // 0 English input, 1 Hangul input; kept between fields
extern unsigned char InsertMode;   // 1 insert, 0 overwrite; kept between fields
extern unsigned char CursorState;  // 1 while a field is edited: GetKey blinks the cursor

// Edits str (room for maxlen bytes) in a field of maxlen columns at column x, pixel row y.
// Returns str when accepted (Enter, or the field filled up) and "ESC" when abandoned with
// Escape, str then holding the text of entry again.
const char* Hgets(int x, int y, char* str, int maxlen);
// Waits for a key, blinking the cursor over str while CursorState is 1. Returns the ASCII code,
// 0x100 + scan code for other keys, 0x8888 for the Hangul/English toggle.
unsigned GetKey(const char* str);
