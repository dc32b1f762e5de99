// HAN's text output: cells drawn opaque, recorded in the shadow grid, and the text window that
// puts_han writes into.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "launcher/han/han.h"
#include "launcher/han/han_internal.h"
#include "launcher/han/han_text.h"
#include "pc/hardware/ports.h"
#include "pc/pc.h"

// Draws text as cells and keeps the shadow grid in step with the screen. PutCharAt is the common
// path: it records the cell, fetches the glyph and paints it. The xy routines give it absolute
// positions and do not move the cursor, while puts_han works at the cursor inside the window,
// wrapping and scrolling through NewLine. The colours, attribute, window and cursor are shared
// globals, so a change affects whatever is drawn next, and the grid must exist before puts_han
// runs.
char han_error_message[80];

namespace {

// Does no range check; x and y must already lie in the grid.
HanCell& Cell(int x, int y) { return HanGrid[y * kGridStride + x]; }

bool InGrid(int x, int y) { return HanGrid != nullptr && x >= 0 && y >= 0 && x <= HanMaxX && y <= HanMaxY; }

void Blank(int x, int y) { PutCharAt(x, y, ' ', 0, false); }

// A two-byte character needs its second byte; a lone lead byte ends the text.
bool IsTwoByte(const char* s) { return uint8_t(s[0]) >= 0x80 && s[1] != 0; }

// The cursor has gone past the window's right column, or a newline was written.
void NewLine() {
    HanCurX = HanWinLeft;
    if (HanCurY < HanWinBottom) {
        ++HanCurY;
        return;
    }
    // Goes from the top down so that each row is copied before it is overwritten. Pixels and
    // shadow cells move together, or BackSpace would later find the wrong kind of cell.
    for (int row = HanWinTop; row < HanWinBottom; ++row) {
        CopyCellRow(HanWinLeft, HanWinRight, row + 1, row);
        std::memcpy(&Cell(HanWinLeft, row), &Cell(HanWinLeft, row + 1),
                    sizeof(HanCell) * size_t(HanWinRight - HanWinLeft + 1));
    }
    for (int x = HanWinLeft; x <= HanWinRight; ++x) Blank(x, HanWinBottom);
}

void Bell() {
    sound_han(890);
    pc::Delay(70);
    nosound_han();
}

void BackSpace() {
    if (HanCurX <= HanWinLeft) return;
    int x = HanCurX - 1;
    // On the second half of a character both cells are cleared and the cursor goes back two
    // columns. It does not go left of the window or up to the previous row.
    if (Cell(x, HanCurY).kind == kSecondHalf && x - 1 >= HanWinLeft) {
        --x;
        Blank(x + 1, HanCurY);
    }
    Blank(x, HanCurY);
    HanCurX = x;
}

void Tab() {
    // Stops are counted from screen column 0, not from the window: column 3 goes to 8, and 8 to
    // 16. A stop beyond the right edge ends just past it, and puts_han then wraps.
    int stop = (HanCurX / 8 + 1) * 8;
    while (HanCurX < stop && HanCurX <= HanWinRight) Blank(HanCurX++, HanCurY);
}

}  // namespace

// Counts from the start, as a byte seen alone does not show which half it is. One single and one
// two-byte character with limit 2 leave 1 byte, with limit 3 all 3. A lead byte left alone at the
// end is dropped too.
void CutWhole(char* text, size_t limit) {
    size_t i = 0;
    while (text[i] != 0 && i < limit) {
        size_t n = IsTwoByte(text + i) ? 2 : 1;
        if (uint8_t(text[i]) >= 0x80 && n == 1) break;
        if (i + n > limit) break;
        i += n;
    }
    text[i] = 0;
}

void PutCharAt(int x, int y, uint8_t first, uint8_t second, bool twoByte) {
    // A two-byte character with its right half outside the grid is skipped altogether, neither
    // drawn nor recorded.
    if (!InGrid(x, y) || (twoByte && !InGrid(x + 1, y))) return;
    auto colour = uint8_t(HanBg << 4 | HanFg);
    auto attr = uint8_t(HanAttr);
    if (twoByte) {
        Cell(x, y) = {first, kFirstHalf, attr, colour};
        Cell(x + 1, y) = {second, kSecondHalf, attr, colour};
    } else {
        Cell(x, y) = {first, kSingle, attr, colour};
    }
    uint8_t glyph[32];
    GlyphOf(first, second, twoByte, glyph);
    int size = twoByte ? 32 : 16;
    // Inverse flips the glyph's bits and leaves the colours alone, so the grid records the
    // unswapped pair and the attribute tells them apart.
    if (attr & kAttrInverse)
        for (int i = 0; i < size; ++i) glyph[i] = uint8_t(~glyph[i]);
    PaintCell(x, y, glyph, twoByte ? 2 : 1, HanFg, HanBg);
}

void set_fg_han(int colour) { HanFg = colour & 0x0F; }
void set_bg_han(int colour) { HanBg = colour & 0x0F; }
int get_fg_han() { return HanFg; }
int get_bg_han() { return HanBg; }
int max_x_han() { return HanMaxX; }
int max_y_han() { return HanMaxY; }

void xyputch_han(int x, int y, int code) { PutCharAt(x, y, uint8_t(code), 0, false); }

void xyputs_han(int x, int y, const char* text) {
    // The wide attribute doubles the advance, to 2 columns for a single byte and 4 for a two-byte
    // character. There is no wrapping here; PutCharAt ignores what runs off the grid.
    int step = (HanAttr & kAttrWide) ? 2 : 1;
    while (*text != 0) {
        if (uint8_t(*text) >= 0x80) {
            if (text[1] == 0) return;
            PutCharAt(x, y, uint8_t(text[0]), uint8_t(text[1]), true);
            text += 2;
            x += 2 * step;
        } else {
            PutCharAt(x, y, uint8_t(*text++), 0, false);
            x += step;
        }
    }
}

void xyprintf_han(int x, int y, const char* format, ...) {
    char buffer[92];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf cuts by bytes and may part a character, so this removes a lead byte left at the
    // end.
    CutWhole(buffer, sizeof buffer - 1);
    xyputs_han(x, y, buffer);
}

void window_han(int left, int top, int right, int bottom) {
    // A rectangle that is reversed or leaves the grid is ignored, and the old window and cursor
    // stay.
    if (!InGrid(left, top) || !InGrid(right, bottom) || left > right || top > bottom) return;
    HanWinLeft = left;
    HanWinTop = top;
    HanWinRight = right;
    HanWinBottom = bottom;
    HanCurX = left;
    HanCurY = top;
}

void reset_window_han() {
    HanWinLeft = 0;
    HanWinTop = 0;
    HanWinRight = HanMaxX;
    HanWinBottom = HanMaxY;
    HanCurX = 0;
    HanCurY = 0;
}

void gotoxy_han(int x, int y) {
    int cx = HanWinLeft + x, cy = HanWinTop + y;
    // Checked against the grid, not the window, so the cursor may be placed outside the window.
    // The message must be stored first because error_exit_han shows it and does not return.
    if (cx < 0 || cy < 0 || cx > HanMaxX || cy > HanMaxY) {
        std::strcpy(han_error_message, "out of range error");
        error_exit_han("gotoxy_han", 1);
    }
    HanCurX = cx;
    HanCurY = cy;
}

void puts_han(const char* text) {
    while (*text != 0) {
        auto c = uint8_t(*text);
        if (c >= 0x80) {
            if (text[1] == 0) break;
            if (HanCurX == HanWinRight) {
                // Half a character does not fit: the last cell stays empty.
                Cell(HanCurX, HanCurY) = {' ', kSingle, uint8_t(HanAttr), uint8_t(HanBg << 4 | HanFg)};
                NewLine();
            }
            PutCharAt(HanCurX, HanCurY, c, uint8_t(text[1]), true);
            HanCurX += 2;
            text += 2;
        } else {
            ++text;
            switch (c) {
            case 7: Bell(); break;
            case 8: BackSpace(); break;
            case 9: Tab(); break;
            case 10: NewLine(); break;
            case 13: HanCurX = 0; break;
            default: PutCharAt(HanCurX++, HanCurY, c, 0, false); break;
            }
        }
        // Wraps as soon as the last column is filled, not when the next character comes. Since a
        // newline also follows the text, a string exactly as wide as the window leaves an empty
        // line below it.
        if (HanCurX > HanWinRight) NewLine();
    }
    NewLine();
}

void clear_box_han(int left, int top, int right, int bottom, int background) {
    // Blank paints in the current background, so that is swapped for the loop and then put back.
    int saved = HanBg;
    HanBg = background & 0x0F;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) Blank(x, y);
    HanBg = saved;
}

void hline_han(int x, int y, int length, int colour) { FillPixels(x, y, length, colour, false); }
void vline_han(int x, int y, int length, int colour) { FillPixels(x, y, length, colour, true); }

void sound_han(int hz) {
    // hz must not be 0, as it divides the timer clock. The divisor then goes out low byte first,
    // after the command that selects the channel.
    unsigned divisor = pc::timer::kClockHz / unsigned(hz);
    pc::Out(pc::timer::kCommand, pc::timer::kChannel2SquareWave);
    pc::Out(pc::timer::kChannel2, uint8_t(divisor & 0xFF));
    pc::Out(pc::timer::kChannel2, uint8_t(divisor >> 8));
    pc::Out(pc::speaker::kControl, uint8_t(pc::In(pc::speaker::kControl) | pc::speaker::kOn));
}

void nosound_han() { pc::Out(pc::speaker::kControl, uint8_t(pc::In(pc::speaker::kControl) & ~pc::speaker::kOn)); }

void error_exit_han(const char* name, int status) {
    static constexpr const char* kHeading = J<"함수에서 다음과 같은 에러가 발생했습니다">;
    int width = int(std::strlen(name) + std::strlen(kHeading) + 1);
    int messageLength = int(std::strlen(han_error_message));
    if (messageLength > width) width = messageLength;
    // The box needs four more columns than its text. When it cannot fit, graphics mode is closed
    // first so that the plain message can be read.
    if (width > HanMaxX - 3) {
        close_han();
        std::printf("Too long error message in calling error_exit_han().\n");
        pc::Exit(status);
    }
    // Centres the box. With HanMaxX 79 and width 50, left is 13 and right 63, so the frame stands
    // in columns 13 and 66 and the text fills 15 to 64.
    int left = (HanMaxX - width - 3) / 2;
    int right = left + width;
    for (int y = 11; y <= 14; ++y)
        for (int x = left + 1; x <= right + 2; ++x) Blank(x, y);
    xyputch_han(left, 10, 201);
    xyputch_han(right + 3, 10, 187);
    xyputch_han(left, 15, 200);
    xyputch_han(right + 3, 15, 188);
    for (int x = left + 1; x <= right + 2; ++x) {
        xyputch_han(x, 10, 205);
        xyputch_han(x, 15, 205);
        xyputch_han(x, 13, 196);
    }
    for (int y = 11; y <= 14; ++y) {
        xyputch_han(left, y, 186);
        xyputch_han(right + 3, y, 186);
    }
    // Drawn after the side lines, which also pass through row 13 and would overwrite these
    // junctions.
    xyputch_han(left, 13, 199);
    xyputch_han(right + 3, 13, 182);
    xyputs_han(left + 2, 11, name);
    xyputs_han(left + 2 + int(std::strlen(name)) + 1, 11, kHeading);
    xyputs_han(left + 2, 12, han_error_message);
    xyputs_han((HanMaxX - 15) / 2, 14, J<"아무 키나 치세요">);
    // An extended key arrives as 0 followed by its code, so the second read takes the rest of the
    // same key.
    if (pc::con::GetCh() == 0) pc::con::GetCh();
    close_han();
    pc::Exit(status);
}
