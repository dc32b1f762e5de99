/*
 * Draws the launcher's windows, buttons and bottom line on the 640 by 480 screen and wraps the
 * mouse driver. Window drawing reads Windows and WindowOrder at the moment of the call, so a
 * change to either has to come before the redraw. DrawWindow and DrawWindowTitle leave the pointer
 * alone and their callers hide it, while DrawCaptions and HitButton hide and show it themselves.
 * SaveScreen and RestoreScreen need an AllocScreenBuffers that succeeded.
 */
#include "launcher/kernel/screen.h"

#include <cstdlib>
#include <cstring>

#include "bgi/graphics.h"
#include "launcher/han/han.h"
#include "launcher/han/han_text.h"
#include "launcher/kernel/kernel.h"
#include "launcher/kernel/launcher_data.h"
#include "launcher/loader/handshake.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"

using namespace pc::vga;

// An entry's index picks its handler in KeyBarActions, so both tables keep the same order.
const KeyBarButton KeyBar[] = {
    {2, 1, J<"F1: 도움말">},        {14, 1, J<"F2: 등록/수정">}, {29, 1, J<"F3: 아이콘변경">},
    {45, 1, J<"F4: 창문제목변경">}, {70, 1, J<"F9: 끝!">},       {0, 0, nullptr},
};

namespace {

constexpr int kPlaneBytes = 38400;  // 640 x 480 pixels, one bit each
// One buffer for each colour plane, null while not allocated. There is a single set, so a second
// SaveScreen overwrites the first.
uint8_t* ScreenBuffer[4] = {};

// What the driver's reset returned. While it is 0 the pointer is never shown and MouseState
// reports no button.
int MouseDriver = 0;
// Keeps calls to the driver paired: a repeated show or hide would move its counter twice and leave
// the pointer stuck in one state.
bool PointerShown = false;

struct Rect {
    int x1, y1, x2, y2;
};

// The label's cells with a margin of 8 pixels around them. A label of 10 bytes at column 2, row 1
// covers pixels 8 to 103 across and 8 to 39 down, edges included.
Rect ButtonRect(const KeyBarButton& b) {
    int length = int(std::strlen(b.Label));
    return {8 * b.Column - 8, 16 * b.Row - 8, 8 * (b.Column + length) + 7, 16 * b.Row + 23};
}

void DrawCaption(int w, int c, int r) {
    const WindowRecord& win = Windows[w];
    bool selected = win.SelColumn == c && win.SelRow == r;
    set_fg_han(selected ? 15 : 0);
    set_bg_han(selected ? 9 : 15);
    int column = win.Column + 14 * c + 2;
    int row = win.Row + 7 * r + 7;
    const char* caption = win.Entries[r][c].Caption;
    // Twelve blanks wipe the older caption and its highlight before the new one is centred; a
    // caption of 5 bytes starts 3 cells in. A caption longer than 12 would start left of its slot.
    xyputs_han(column, row, "            ");
    xyputs_han(column + (12 - int(std::strlen(caption))) / 2, row, caption);
}

}  // namespace

void DrawBevel(int x1, int y1, int x2, int y2, bool raised) {
    int light = raised ? 15 : 8, dark = raised ? 8 : 15;
    hline_han(x1, y1, x2 - x1 + 1, light);
    hline_han(x1 + 1, y1 + 1, x2 - x1 - 1, light);
    hline_han(x1, y2, x2 - x1 + 1, dark);
    hline_han(x1 + 1, y2 - 1, x2 - x1 - 1, dark);
    // The vertical lines come last and so own the corners: bottom left takes the light colour, top
    // right the dark one.
    vline_han(x1, y1, y2 - y1 + 1, light);
    vline_han(x1 + 1, y1 + 1, y2 - y1 - 1, light);
    vline_han(x2, y1, y2 - y1 + 1, dark);
    vline_han(x2 - 1, y1 + 1, y2 - y1 - 1, dark);
}

void DrawPanel(int x1, int y1, int x2, int y2, int fill, bool raised) {
    for (int y = y1; y <= y2; ++y) hline_han(x1, y, x2 - x1 + 1, fill);
    DrawBevel(x1, y1, x2, y2, raised);
}

void DrawButtons(const KeyBarButton* table, int text, int fill) {
    int fg = get_fg_han(), bg = get_bg_han();
    for (const KeyBarButton* b = table; b->Label != nullptr; ++b) {
        Rect r = ButtonRect(*b);
        DrawPanel(r.x1, r.y1, r.x2, r.y2, fill, true);
        set_fg_han(text);
        set_bg_han(fill);
        xyputs_han(b->Column, b->Row, b->Label);
    }
    set_fg_han(fg);
    set_bg_han(bg);
}

// Blocks until the mouse button is let go, and the hit counts even if the pointer has left the
// button by then.
int HitButton(const KeyBarButton* table, int x, int y) {
    for (int i = 0; table[i].Label != nullptr; ++i) {
        Rect r = ButtonRect(table[i]);
        if (x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2) continue;
        MouseHide();
        DrawBevel(r.x1, r.y1, r.x2, r.y2, false);
        WaitNoButton();
        DrawBevel(r.x1, r.y1, r.x2, r.y2, true);
        MouseShow();
        return i;
    }
    return -1;
}

void FallingBeep() {
    for (int hz = 1500; hz >= 1000; hz -= 100) {
        sound_han(hz);
        pc::Delay(1);
    }
    nosound_han();
}

bool AllocScreenBuffers() {
    for (uint8_t*& buffer : ScreenBuffer) {
        buffer = static_cast<uint8_t*>(std::malloc(kPlaneBytes));
        if (buffer == nullptr) {
            // Frees the planes already obtained; those not reached are still null, which free
            // accepts.
            FreeScreenBuffers();
            return false;
        }
    }
    return true;
}

void FreeScreenBuffers() {
    for (uint8_t*& buffer : ScreenBuffer) {
        std::free(buffer);
        buffer = nullptr;
    }
}

void SaveScreen() {
    pc::OutW(kGraphicsController, Register(kGraphicsMode, kWriteMode0));
    for (int p = 0; p < 4; ++p) {
        // Reads come from one plane at a time, chosen by its number.
        pc::Out(kGraphicsController, kReadMapSelect);
        pc::Out(kGraphicsData, uint8_t(p));
        for (int i = 0; i < kPlaneBytes; ++i) ScreenBuffer[p][i] = pc::PeekB(kVideoSegment, uint16_t(i));
    }
}

// Each plane's bytes are written as they are: write mode 0, no set/reset, every pixel, replace.
void RestoreScreen() {
    pc::OutW(kGraphicsController, Register(kGraphicsMode, kWriteMode0));
    pc::OutW(kGraphicsController, Register(kEnableSetReset, 0));
    pc::OutW(kGraphicsController, Register(kBitMask, 0xFF));
    pc::OutW(kGraphicsController, Register(kDataRotate, kReplace));
    for (int p = 0; p < 4; ++p) {
        pc::Out(kSequencer, kMapMask);
        // The map mask takes a bit for each plane, not a number: plane 2 is 4.
        pc::Out(kSequencerData, uint8_t(1 << p));
        for (int i = 0; i < kPlaneBytes; ++i) pc::PokeB(kVideoSegment, uint16_t(i), ScreenBuffer[p][i]);
    }
    // Without this, later drawing would reach only the last plane written.
    pc::OutW(kSequencer, Register(kMapMask, kAllPlanes));
}

void MouseReset() { MouseDriver = pc::mouse::Reset(); }

void MouseShow() {
    if (PointerShown || MouseDriver == 0) return;
    pc::mouse::Show();
    PointerShown = true;
}

void MouseHide() {
    if (!PointerShown) return;
    pc::mouse::Hide();
    PointerShown = false;
}

void MouseMoveTo(int x, int y) {
    if (MouseDriver != 0) pc::mouse::MoveTo(x, y);
}

int MouseState(int* x, int* y) {
    *x = 0;
    *y = 0;
    if (MouseDriver == 0) return 0;
    // Keeps the left and right bits, so a middle button alone counts as none.
    return pc::mouse::Read(x, y) & 3;
}

void WaitNoButton() {
    int x, y;
    while (MouseState(&x, &y) != 0) {}
}

void WaitKeyOrButton() {
    int x, y;
    // The key is only detected, and stays waiting for the caller to read.
    while (!pc::con::KbHit() && MouseState(&x, &y) == 0) {}
}

void DrawWindowTitle(int w) {
    const WindowRecord& win = Windows[w];
    bool front = w == WindowOrder[0];
    set_fg_han(front ? 15 : 0);
    set_bg_han(front ? 9 : 3);
    // The first two cells hold the window's number, so wiping and centring start at the third.
    xyprintf_han(win.Column + 2, win.Row, "%55s", "");
    xyputs_han(win.Column + 2 + (56 - int(std::strlen(win.Title))) / 2, win.Row, win.Title);
}

void DrawWindowFrame(int w) {
    const WindowRecord& win = Windows[w];
    int x = 8 * win.Column, y = 16 * win.Row;
    DrawPanel(x - 2, y - 2, x + 458, y + 258, 15, true);
    bgi::setcolor(0);
    bgi::rectangle(x - 3, y - 3, x + 459, y + 259);
    set_fg_han(14);
    set_bg_han(9);
    // Numbers on screen start at 1: index 9 shows as 10 and is reached with key 0.
    xyprintf_han(win.Column, win.Row, "%2d", w + 1);
    DrawWindowTitle(w);
}

void DrawIcon(const char* iconFile, int x, int y) {
    if (iconFile[0] == 0) return;
    char path[kPathSize];
    MakeResourcePath(path, iconFile);
    // IconBuffer is overwritten by each icon read; a picture that cannot be read leaves the
    // background as it is.
    if (ReadIconFile(path) == 0) bgi::putimage(x, y, IconBuffer, bgi::COPY_PUT);
}

void DrawWindow(int w) {
    DrawWindowFrame(w);
    const WindowRecord& win = Windows[w];
    for (int r = 0; r < kSlotRows; ++r)
        for (int c = 0; c < kSlotColumns; ++c) {
            // A 64 pixel icon is 8 cells wide, centred in a slot of 12. In a window at column 10,
            // row 3, slot column 1 of the top row puts it at pixel (224, 80), with the caption in
            // text row 10.
            DrawIcon(win.Entries[r][c].IconFile, 8 * (win.Column + 14 * c + 4), 16 * (win.Row + 7 * r + 2));
            DrawCaption(w, c, r);
        }
}

void DrawCaptions() {
    MouseHide();
    for (int r = 0; r < kSlotRows; ++r)
        for (int c = 0; c < kSlotColumns; ++c) DrawCaption(WindowOrder[0], c, r);
    // The pointer is shown afterwards even if it was hidden before the call.
    MouseShow();
}

bool InWindowArea(int w, int x, int y) {
    int left = 8 * Windows[w].Column, top = 16 * Windows[w].Row;
    return x >= left && x <= left + 456 && y >= top && y <= top + 256;
}

void DrawScreen() {
    set_fg_han(9);
    set_bg_han(0);
    for (int y = 0; y <= 28; ++y)
        for (int x = 0; x <= 79; ++x) xyputch_han(x, y, 177);

    clear_box_han(0, 29, 79, 29, 9);
    set_fg_han(15);
    set_bg_han(9);
    xyprintf_han(50, 29, J<"<Talvine> 프로그램 실행기 %4.2f">, LauncherVersion);
    bgi::putimage(384, 464, LogoPicture, bgi::COPY_PUT);
    set_fg_han(14);
    xyputs_han(0, 29, J<"창문 번호를 누르면 창문이 바뀝니다.">);

    // The buttons are drawn before the windows, which may cover them; Click likewise tests windows
    // first.
    DrawButtons(KeyBar, 0, 7);
    // Back to front, so that nearer windows cover farther ones. Only the front window then gets
    // icons and captions.
    for (int i = kWindows - 1; i >= 0; --i) DrawWindowFrame(WindowOrder[i]);
    DrawWindow(WindowOrder[0]);
}
