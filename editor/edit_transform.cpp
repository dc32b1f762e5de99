// Whole-picture transforms of the working copy and the flood fill. Rows and columns move as
// picture records; the grid follows cell by cell or is redrawn at the end.
#include <utility>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/shell.h"

namespace zq2 {

using namespace bgi;

namespace {

// A block of the working copy in picture coordinates, corners included.
struct Block {
    std::vector<uint8_t> record;
    void Take(int x1, int y1, int x2, int y2) {
        record.resize(imagesize(x1, y1, x2, y2));
        getimage(E.WorkX + x1, E.WorkY + y1, E.WorkX + x2, E.WorkY + y2, record.data());
    }
    void Put(int x, int y) const { putimage(E.WorkX + x, E.WorkY + y, record.data(), COPY_PUT); }
};

void TakeRow(Block* b, int y) { b->Take(0, y, F.X - 1, y); }
void TakeColumn(Block* b, int x) { b->Take(x, 0, x, F.Y - 1); }

int Pixel(int x, int y) { return int(getpixel(E.WorkX + x, E.WorkY + y)); }

}  // namespace

void ShiftUp() {
    if (F.Y < 2) return;
    Block wrapped, rest;
    TakeRow(&wrapped, 0);
    rest.Take(0, 1, F.X - 1, F.Y - 1);
    rest.Put(0, 0);
    wrapped.Put(0, F.Y - 1);
    FieldReset();
}

void ShiftDown() {
    if (F.Y < 2) return;
    Block wrapped, rest;
    TakeRow(&wrapped, F.Y - 1);
    rest.Take(0, 0, F.X - 1, F.Y - 2);
    rest.Put(0, 1);
    wrapped.Put(0, 0);
    FieldReset();
}

void ShiftLeft() {
    if (F.X < 2) return;
    Block wrapped, rest;
    TakeColumn(&wrapped, 0);
    rest.Take(1, 0, F.X - 1, F.Y - 1);
    rest.Put(0, 0);
    wrapped.Put(F.X - 1, 0);
    FieldReset();
}

void ShiftRight() {
    if (F.X < 2) return;
    Block wrapped, rest;
    TakeColumn(&wrapped, F.X - 1);
    rest.Take(0, 0, F.X - 2, F.Y - 1);
    rest.Put(1, 0);
    wrapped.Put(0, 0);
    FieldReset();
}

void HorizInsert(int row) {
    if (row >= F.Y - 1) return;
    Block carried, next;
    TakeRow(&carried, row);
    for (int y = row + 1; y < F.Y; ++y) {
        TakeRow(&next, y);
        carried.Put(0, y);
        std::swap(carried, next);
    }
    FieldReset();
}

void HorizDelete(int row) {
    if (row >= F.Y - 1) return;
    Block following;
    for (int y = row; y < F.Y - 1; ++y) {
        TakeRow(&following, y + 1);
        following.Put(0, y);
    }
    FieldReset();
}

void VertInsert(int column) {
    if (column >= F.X - 1) return;
    Block carried, next;
    TakeColumn(&carried, column);
    for (int x = column + 1; x < F.X; ++x) {
        TakeColumn(&next, x);
        carried.Put(x, 0);
        std::swap(carried, next);
    }
    FieldReset();
}

void VertDelete(int column) {
    if (column >= F.X - 1) return;
    Block following;
    for (int x = column; x < F.X - 1; ++x) {
        TakeColumn(&following, x + 1);
        following.Put(x, 0);
    }
    FieldReset();
}

void VertConvert() {
    Block left, right;
    for (int i = 0; i < F.X / 2; ++i) {
        TakeColumn(&left, i);
        TakeColumn(&right, F.X - 1 - i);
        right.Put(i, 0);
        left.Put(F.X - 1 - i, 0);
    }
    FieldReset();
}

void HorizConvert() {
    Block top, bottom;
    for (int i = 0; i < F.Y / 2; ++i) {
        TakeRow(&top, i);
        TakeRow(&bottom, F.Y - 1 - i);
        bottom.Put(0, i);
        top.Put(0, F.Y - 1 - i);
    }
    FieldReset();
}

// The grid still shows the picture before the turn while the working copy is rewritten, so
// the cells serve as the source.
void Rotation() {
    const int n = F.X < F.Y ? F.X : F.Y;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int colour =
                int(getpixel(E.FieldX + x * E.Scale + E.Scale / 2, E.FieldY + y * E.Scale + E.Scale / 2));
            putpixel(E.WorkX + y, E.WorkY + n - 1 - x, colour);
        }
    FieldReset();
}

void ReverseField() {
    for (int x = 0; x < F.X; ++x)
        for (int y = 0; y < F.Y; ++y) PutPoint(x, y, 15 - Pixel(x, y));
}

void ColorChange(int oldColour, int newColour) {
    for (int x = 0; x < F.X; ++x)
        for (int y = 0; y < F.Y; ++y)
            if (Pixel(x, y) == oldColour) PutPoint(x, y, newColour);
}

void TcToWinColor() {
    static const int kTable[16] = {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15};
    for (int y = 0; y < F.Y; ++y)
        for (int x = 0; x < F.X; ++x) putpixel(E.WorkX + x, E.WorkY + y, kTable[Pixel(x, y)]);
    FieldReset();
}

// Breadth-first from the seed, in the neighbour order right, down, left, up; a pixel is painted
// when it joins the pending list, so it never joins twice. The list holds 500 positions. When
// it is full a neighbour is left for later: once the list runs dry, every pixel this fill has
// painted is looked at again and its unpainted neighbours join, until none is left, so the
// whole region is filled however large it is.
void InitFill(int x, int y) {
    if (E.FillCol == E.OldCol) return;
    constexpr int kRoom = 500;
    struct Pending {
        int16_t x, y;
    };
    Pending list[kRoom];
    int head = 0, count = 0;
    bool deferred = false;
    std::vector<uint8_t> painted(size_t(F.X) * size_t(F.Y), 0);

    auto join = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= F.X || py >= F.Y || Pixel(px, py) != E.OldCol) return;
        if (count == kRoom) {
            deferred = true;
            return;
        }
        list[(head + count) % kRoom] = {int16_t(px), int16_t(py)};
        ++count;
        painted[size_t(py) * F.X + px] = 1;
        PutPoint(px, py, E.FillCol);
    };
    auto neighbours = [&](int px, int py) {
        join(px + 1, py);
        join(px, py + 1);
        join(px - 1, py);
        join(px, py - 1);
    };

    list[0] = {int16_t(x), int16_t(y)};
    count = 1;
    painted[size_t(y) * F.X + x] = 1;
    for (;;) {
        while (count > 0) {
            const Pending p = list[head];
            head = (head + 1) % kRoom;
            --count;
            neighbours(p.x, p.y);
        }
        if (!deferred) return;
        deferred = false;
        for (int py = 0; py < F.Y; ++py)
            for (int px = 0; px < F.X; ++px)
                if (painted[size_t(py) * F.X + px]) neighbours(px, py);
    }
}

}  // namespace zq2
