// The demonstration program's toolkit: start and end, the one framed window, the key reader
// with its blinking focus frame, the opening and closing rectangle animation.
#pragma once
#include <cstdint>

#include "hangul/getch_keys.h"

namespace zq2demo {

struct Zone {
    int16_t sx, sy, ex, ey;
};

struct Mell_Window {
    int16_t x, y, ex, ey;
    int16_t GridCol1;  // outer frame
    int16_t GridCol2;  // inner frame and title separator
    int16_t TitForCol, TitBckCol;
    int16_t MsgForCol, MsgBckCol;
    int16_t FillColor;    // client area
    int16_t FillGridCol;  // client area frame
    char Title[80];       // Johab
    char MsgStr[80];      // Johab
    Zone Z[2];            // Z[0]: the control button, set by WMenuBox
};

struct KeyRecord {
    int16_t Col;      // colour of the blinking focus frame
    int16_t KL[4];    // focus frame: left, top, right, bottom
    int16_t KEY[10];  // accepted keys, zero-terminated
    int16_t PRESSED;  // BIOS shift flags at the last GetCh
};

extern Mell_Window W;
extern KeyRecord K;

using namespace getch_keys;  // the codes GetCh returns

// GetCh's types.
enum : int { kAnyKey = 0, kListedKey = 1, kAnyKeyBlink = 2, kListedKeyBlink = 3 };

void Initialize();
[[noreturn]] void EndFunc(const char* message);
// Escape and Alt-X end the program here, whatever the type.
int GetCh(int type);

void GDrawBox(int x1, int y1, int x2, int y2, int colour);
// No pixel is drawn twice, so drawing it twice in XOR mode erases it exactly.
void Grectangle(int x1, int y1, int x2, int y2);
// mode 0 grows a rectangle out of the centre, 1 shrinks it into the centre; the screen is left
// as it was.
void ZoomSwitch(int x1, int y1, int x2, int y2, int mode);

void WSizeSet(int x, int y, int ex, int ey);
void WDefault();
void WMenuBox();

}  // namespace zq2demo
