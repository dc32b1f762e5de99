// The graphics library the programs draw with, in the VGA's 640x480 16-colour mode.
// Names as the programs know them; colours are palette indices 0..15 (the library defines no
// colour names: the editor has variables of its own by those names).
#pragma once
#include <cstddef>
#include <cstdint>

namespace bgi {

enum : int { DETECT = 0, EGA = 3, VGA = 9 };      // graphics drivers
enum : int { VGALO = 0, VGAMED = 1, VGAHI = 2 };  // VGA modes
enum : int { EGALO = 0, EGAHI = 1 };              // EGA modes
enum : int {
    grOk = 0,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grInvalidMode = -10,
    grError = -11,
};
enum : int { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };
enum : int { SOLID_LINE = 0, DOTTED_LINE = 1, CENTER_LINE = 2, DASHED_LINE = 3, USERBIT_LINE = 4 };
enum : int { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum : int { EMPTY_FILL = 0, SOLID_FILL = 1 };

struct palettetype {
    unsigned char size;
    signed char colors[16];
};

// The linked-in EGA/VGA driver, as the programs register it. Without it, initgraph looks for the
// driver file EGAVGA.BGI in the directory it is given (the current one when that is empty).
extern const unsigned char EGAVGA_driver[];
int registerbgidriver(const void* driver);  // VGA, or grInvalidDriver for anything else
// Opens the 640x480 16-colour screen (driver VGA with mode VGAHI, or DETECT on a VGA), cleared,
// palette at the display's power-on colours, colours and styles at their defaults.
void initgraph(int* driver, int* mode, const char* path);
int graphresult();  // the last error, then grOk again
void closegraph();  // back to the video mode initgraph found
// VGA/VGAHI when the BIOS reports a VGA (display code 7 or 8), EGA/EGAHI for an EGA (code 4 or
// 5, or an EGA BIOS without display combination), else grNotDetected.
void detectgraph(int* driver, int* mode);
int getmaxx();
int getmaxy();

void setcolor(int colour);
int getcolor();
void setwritemode(int mode);  // COPY_PUT or XOR_PUT for line and rectangle
// The pattern counts for USERBIT_LINE: its bit 15 gives the first pixel of every line.
void setlinestyle(int style, unsigned pattern, int thickness);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void setfillstyle(int pattern, int colour);  // EMPTY_FILL fills with index 0
void bar(int left, int top, int right, int bottom);
void putpixel(int x, int y, int colour);
unsigned getpixel(int x, int y);

// The picture record: width - 1 and height - 1 as 16-bit words, then for each pixel row the
// four planes' bytes (ceil(width / 8) each, plane 3 first), then 2 spare bytes that getimage
// leaves alone. Areas larger than 64 KiB are no special case here: imagesize gives their size.
// Drawing and reading are clipped to the screen; pixels off the screen read as 0.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* record);
void putimage(int left, int top, const void* record, int op);

void getpalette(palettetype* palette);
void setallpalette(const palettetype* palette);
void setpalette(int entry, int dacIndex);                   // dacIndex 0..63
void setrgbpalette(int reg, int red, int green, int blue);  // 6-bit values
void setbkcolor(int colour);
void outtextxy(int x, int y, const char* text);  // 8x8 font, background untouched

}  // namespace bgi
