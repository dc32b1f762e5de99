// Lines, rectangles, bars and single pixels in the current colour and styles.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "bgi/internal.h"
#include "pc/hardware/vga.h"

namespace bgi {
namespace {

using detail::Current;
using detail::Op;

// The patterns of the predefined line styles, by style number; the first pixel is bit 15.
constexpr unsigned kLinePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

Op LineOp() { return Current().writeMode == XOR_PUT ? Op::Xor : Op::Copy; }

// One step of a line: the pixel, and for thick lines its neighbours across the line's run.
void PlotLinePixel(int x, int y, bool acrossIsY) {
    const int colour = Current().colour & 15;
    const Op op = LineOp();
    detail::PutPixel(x, y, colour, op);
    if (Current().lineThickness != THICK_WIDTH) return;
    if (acrossIsY) {
        detail::PutPixel(x, y - 1, colour, op);
        detail::PutPixel(x, y + 1, colour, op);
    } else {
        detail::PutPixel(x - 1, y, colour, op);
        detail::PutPixel(x + 1, y, colour, op);
    }
}

// Bresenham from (x1, y1) to (x2, y2), both included, each pixel once; the pattern starts at
// bit 15 and moves on by one bit for every pixel of the line, drawn or not.
void DrawLine(int x1, int y1, int x2, int y2) {
    const unsigned pattern = Current().linePattern;
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool acrossIsY = dx >= -dy;
    int err = dx + dy, bit = 15;
    for (int x = x1, y = y1;;) {
        if ((pattern >> bit) & 1) PlotLinePixel(x, y, acrossIsY);
        bit = (bit + 15) % 16;
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

void setcolor(int colour) { Current().colour = colour; }
int getcolor() { return Current().colour; }

void setwritemode(int mode) {
    if (mode != COPY_PUT && mode != XOR_PUT) {
        detail::Fail(grError);
        return;
    }
    Current().writeMode = mode;
}

void setlinestyle(int style, unsigned pattern, int thickness) {
    if (style < SOLID_LINE || style > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        detail::Fail(grError);
        return;
    }
    Current().linePattern = style == USERBIT_LINE ? pattern & 0xFFFF : kLinePatterns[style];
    Current().lineThickness = thickness;
}

void line(int x1, int y1, int x2, int y2) {
    DrawLine(x1, y1, x2, y2);
    detail::Changed();
}

// Four sides that meet without overlapping, so that a corner is drawn once and XOR mode draws
// every pixel of the outline.
void rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    DrawLine(left, top, right, top);
    if (bottom != top) DrawLine(left, bottom, right, bottom);
    if (bottom - top > 1) {
        DrawLine(left, top + 1, left, bottom - 1);
        if (right != left) DrawLine(right, top + 1, right, bottom - 1);
    }
    detail::Changed();
}

void setfillstyle(int pattern, int colour) {
    if (pattern != EMPTY_FILL && pattern != SOLID_FILL) {
        detail::Fail(grError);
        return;
    }
    Current().fillStyle = pattern;
    Current().fillColour = colour;
}

void bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const int colour = Current().fillStyle == SOLID_FILL ? Current().fillColour & 15 : 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, pc::Vga::kHeight - 1); ++y)
        detail::FillSpan(left, right, y, colour);
    detail::Changed();
}

void putpixel(int x, int y, int colour) {
    detail::PutPixel(x, y, colour & 15, Op::Copy);
    detail::Changed();
}

unsigned getpixel(int x, int y) { return pc::TheVga().PixelIndex(x, y); }

}  // namespace bgi
