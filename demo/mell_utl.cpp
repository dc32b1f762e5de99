/*
 * Starts and ends the demo's graphics screen, reads its keys and draws its framed window.
 * Initialize loads the fonts, then opens the screen; EndFunc closes it and exits, and GetCh calls
 * EndFunc on Escape or Alt-X. W carries the window's geometry, colours and texts from WSizeSet and
 * WDefault to WMenuBox. K carries the focus frame and the accepted keys, which must be set before
 * a GetCh type that uses them. The animated frames are drawn twice in XOR mode, the second drawing
 * removing the first.
 */
#include "demo/mell_utl.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bgi/graphics.h"
#include "demo/johab_text.h"
#include "hangul/mell_han.h"
#include "pc/host/install.h"
#include "pc/pc.h"

namespace zq2demo {

using namespace bgi;

Mell_Window W;
KeyRecord K;

namespace {

constexpr const char* kSignature = "ZQ2 suite";
constexpr int kMessageField = 63;

// A phase of the focus frame's dash pattern; two phases make one step of its march.
constexpr unsigned kBlinkPhaseMs = 150;
// An animation has 11 frames in either mode, so it takes about 55 ms.
constexpr unsigned kZoomFrameMs = 5;

// The column where a text of `length` columns stands centred between columns x / 8 and
// ex / 8. A text wider than that starts at the left column instead of far off the screen.
int CentredColumn(int length) {
    // With W.x = 0 and W.ex = 632 the width is 79 columns, and a text of 63 starts at column 8.
    const int left = W.x / 8, width = W.ex / 8 - left;
    return left + (length <= width ? (width - length) / 2 : 0);
}

void CentredText(int row, const char* text, int fore, int back) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(back);
    // The text goes through "%s" so that a percent sign in it is not taken for a format.
    HprintfXY(CentredColumn(int(std::strlen(text))), row, "%s", text);
}

// Marches the dashes of the focus frame K.KL until a key is waiting; the screen is left as it
// was.
void BlinkUntilKey() {
    // Both patterns light every fourth pixel, the second two pixels further on, which makes the
    // dashes seem to move.
    static const unsigned kPatterns[2] = {0x4444, 0x1111};
    for (int phase = 0;; phase ^= 1) {
        setlinestyle(USERBIT_LINE, kPatterns[phase], NORM_WIDTH);
        Grectangle(K.KL[0], K.KL[1], K.KL[2], K.KL[3]);
        // The wait lies between the two drawings, and the key is tested only after the second, so
        // the frame is gone when the function returns. This relies on GetCh having set XOR mode.
        const bool key = pc::con::KbHitWithin(kBlinkPhaseMs);
        Grectangle(K.KL[0], K.KL[1], K.KL[2], K.KL[3]);
        if (key) return;
    }
}

// The list ends at a zero or after ten keys. With an empty list GetCh accepts no key in its listed
// types and keeps waiting until Escape or Alt-X.
bool Listed(int key) {
    for (int i = 0; i < 10 && K.KEY[i] != 0; ++i)
        if (K.KEY[i] == key) return true;
    return false;
}

void SolidBar(int x1, int y1, int x2, int y2, int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(x1, y1, x2, y2);
}

}  // namespace

void Initialize() {
    if (pc::bios::VideoMode() != 3) EndFunc(" This Program support 'VGA' only !!!!! ");
    const std::string han = pc::install::Find("MELL_HAN.DFT", true), eng = pc::install::Find("MELL_ENG.DFT", true),
                      etc = pc::install::Find("MELL_ETC.DFT", true);
    if (LoadHan(han.c_str(), eng.c_str(), etc.c_str()) == -1) EndFunc(" Font files are not exist !!!!! ");
    // Must come before initgraph, which would otherwise look for the driver file in the current
    // directory.
    registerbgidriver(EGAVGA_driver);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    InitHan();
    K.Col = 2;
}

void EndFunc(const char* message) {
    ZoomSwitch(0, 0, 639, 479, 1);
    // The text mode has to be back before the farewell line is written to the console.
    closegraph();
    char line[160];
    std::snprintf(line, sizeof line, "%-*s\xB3 %s\n", kMessageField, message, kSignature);
    pc::con::TextAttr(0x1E);
    pc::con::CPuts(line);
    pc::con::TextAttr(15);
    pc::Exit(0);
}

int GetCh(int type) {
    for (;;) {
        setcolor(K.Col);
        setwritemode(XOR_PUT);
        if (type == kAnyKeyBlink || type == kListedKeyBlink) BlinkUntilKey();
        setwritemode(COPY_PUT);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        K.PRESSED = pc::bios::ShiftFlags();
        int key = pc::con::GetCh();
        // An extended key arrives as 0 followed by its scan code: F1 gives 0 and 59, and is
        // returned as 187. Adding 128 keeps such keys apart from plain ASCII.
        if (key == 0) key = 128 + pc::con::GetCh();
        if (key == kEsc || key == kAltX) EndFunc(" - Good bye - ");
        if (type == kAnyKey || type == kAnyKeyBlink || Listed(key)) return key;
    }
}

// The lengths count both end pixels, hence the + 1.
void GDrawBox(int x1, int y1, int x2, int y2, int colour) {
    LineColor = uint8_t(colour);
    Scr[CardType + 1](x1, y1, y2 - y1 + 1);
    Scr[CardType + 1](x2, y1, y2 - y1 + 1);
    Scr[CardType + 2](x1, y1, x2 - x1 + 1);
    Scr[CardType + 2](x1, y2, x2 - x1 + 1);
}

// The top side owns both upper corners, the vertical sides the lower ones, and the bottom side
// stops one pixel short at each end.
void Grectangle(int x1, int y1, int x2, int y2) {
    line(x1, y1, x2, y1);
    line(x1, y1 + 1, x1, y2);
    line(x2, y1 + 1, x2, y2);
    line(x1 + 1, y2, x2 - 1, y2);
}

void ZoomSwitch(int x1, int y1, int x2, int y2, int mode) {
    const int cx = x1 + (x2 - x1 + 1) / 2, cy = y1 + (y2 - y1 + 1) / 2;
    // One step is a twentieth of the size. For the whole screen dx is 31 around cx = 320, so step
    // 10 reaches x = 10 and 630, and step 11 runs past the edges and is clipped.
    const int dx = (x2 - x1) / 20, dy = (y2 - y1) / 20;
    const auto frame = [&](int s) {
        rectangle(cx - s * dx, cy - s * dy, cx + s * dx, cy + s * dy);
        pc::Delay(kZoomFrameMs);
        rectangle(cx - s * dx, cy - s * dy, cx + s * dx, cy + s * dy);
    };
    setcolor(15);
    setwritemode(XOR_PUT);
    if (mode == 0)
        for (int s = 0; s <= 10; ++s) frame(s);
    else if (mode == 1)
        for (int s = 11; s >= 1; --s) frame(s);
    setwritemode(COPY_PUT);
}

void WSizeSet(int x, int y, int ex, int ey) {
    // Text stands in columns of 8 pixels, so the left edge is rounded down to one. A right edge of
    // 639 is stored as 632.
    W.x = int16_t(x / 8 * 8);
    W.y = int16_t(y);
    W.ex = int16_t(ex - 7);
    W.ey = int16_t(ey);
}

void WDefault() {
    WSizeSet(80, 100, 559, 300);
    W.GridCol1 = 0;
    W.GridCol2 = 15;
    W.TitForCol = 14;
    W.TitBckCol = 1;
    W.MsgForCol = 15;
    W.MsgBckCol = 9;
    W.FillColor = 15;
    W.FillGridCol = 7;
    // Title and MsgStr hold 80 bytes including the terminator, and strcpy does not check the
    // length.
    std::strcpy(W.Title, J<"Mell한글의 윈도우의 제목">);
    std::strcpy(W.MsgStr, J<"Mell 한글 1.01">);
}

void WMenuBox() {
    const int x = W.x, y = W.y, ex = W.ex, ey = W.ey;
    ZoomSwitch(x, y, ex, ey, 0);
    GDrawBox(x, y, ex, ey, W.GridCol1);
    GDrawBox(x + 1, y + 1, ex - 1, ey - 1, W.GridCol2);

    SolidBar(x + 2, y + 2, ex - 2, y + 22, W.TitBckCol);
    CentredText(y + 5, W.Title, W.TitForCol, W.TitBckCol);
    LineColor = uint8_t(W.GridCol2);
    Scr[CardType + 2](x + 2, y + 23, (ex - 2) - (x + 2) + 1);

    SolidBar(x + 2, ey - 20, ex - 2, ey - 2, W.MsgBckCol);
    CentredText(ey - 18, W.MsgStr, W.MsgForCol, W.MsgBckCol);

    GDrawBox(x + 2, y + 23, ex - 2, ey - 21, W.FillGridCol);
    SolidBar(x + 3, y + 24, ex - 3, ey - 22, W.FillColor);

    // The button covers the left end of the title bar, so it is drawn after the bar. The zone is
    // the button's inside, without its frame.
    W.Z[0] = {int16_t(x + 3), int16_t(y + 3), int16_t(x + 19), int16_t(y + 21)};
    GDrawBox(x + 2, y + 2, x + 20, y + 22, 0);
    SolidBar(x + 3, y + 3, x + 19, y + 21, 11);
    GDrawBox(x + 6, y + 10, x + 16, y + 14, 15);
    GDrawBox(x + 7, y + 11, x + 16, y + 14, 0);
    SolidBar(x + 7, y + 11, x + 15, y + 13, 13);
}

}  // namespace zq2demo
