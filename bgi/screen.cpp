// The planes as the library draws into them, clipped to the 640x480 screen.
#include <algorithm>
#include <cstring>

#include "bgi/internal.h"
#include "pc/hardware/vga.h"

namespace bgi::detail {
namespace {

using pc::Vga;

constexpr uint8_t Expand(int bit) { return bit ? 0xFF : 0x00; }

// Does no clipping: callers check y with OnScreenRow first, or the pointer would lie outside the
// plane.
uint8_t* Row(int plane, int y) { return pc::TheVga().Plane(plane) + y * Vga::kBytesPerRow; }

bool OnScreenRow(int y) { return y >= 0 && y < Vga::kHeight; }

// Clips by byte column and keeps the old bits wherever the mask is 0. With old 0xF0, bits 0xFF,
// mask 0x3C and Xor, the result is 0x0F and the byte becomes 0x0C | 0xC0 = 0xCC.
void Combine(uint8_t* row, int column, uint8_t bits, uint8_t mask, Op op) {
    if (column < 0 || column >= Vga::kBytesPerRow || !mask) return;
    const uint8_t old = row[column];
    uint8_t result = bits;
    switch (op) {
    case Op::Copy: break;
    case Op::Xor: result = old ^ bits; break;
    case Op::Or: result = old | bits; break;
    case Op::And: result = old & bits; break;
    }
    row[column] = static_cast<uint8_t>((result & mask) | (old & ~mask));
}

}  // namespace

uint8_t GetBits(int plane, int x, int y) {
    if (!OnScreenRow(y)) return 0;
    const uint8_t* row = Row(plane, y);
    // The shift rounds down for negative x too: x = -3 gives column -1 and shift 5, so three
    // pixels read as 0 and five come from byte 0.
    const int column = x >> 3, shift = x & 7;
    auto at = [row](int c) -> unsigned { return c >= 0 && c < Vga::kBytesPerRow ? row[c] : 0; };
    return static_cast<uint8_t>(at(column) << shift | at(column + 1) >> (8 - shift));
}

void PutBits(int plane, int x, int y, uint8_t bits, uint8_t mask, Op op) {
    if (!OnScreenRow(y)) return;
    uint8_t* row = Row(plane, y);
    const int column = x >> 3, shift = x & 7;
    // The mask moves with the bits. At x = 5 a full mask splits into 0x07 for this byte and 0xF8
    // for the next.
    Combine(row, column, static_cast<uint8_t>(bits >> shift), static_cast<uint8_t>(mask >> shift), op);
    if (shift)
        Combine(row, column + 1, static_cast<uint8_t>(bits << (8 - shift)), static_cast<uint8_t>(mask << (8 - shift)),
                op);
}

void PutPixel(int x, int y, int colour, Op op) {
    if (x < 0 || x >= Vga::kWidth || !OnScreenRow(y)) return;
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int p = 0; p < 4; ++p) Combine(Row(p, y), x >> 3, Expand((colour >> p) & 1), mask, op);
}

void FillSpan(int x1, int x2, int y, int colour) {
    x1 = std::max(x1, 0);
    x2 = std::min(x2, Vga::kWidth - 1);
    if (x1 > x2 || !OnScreenRow(y)) return;
    // The bytes between the two ends take the colour whole; a bar is mostly such bytes.
    const int first = x1 >> 3, last = x2 >> 3;
    // For x1 = 3 and x2 = 12 the masks are 0x1F in byte 0 and 0xF8 in byte 1, with nothing between
    // them to fill.
    const uint8_t left = static_cast<uint8_t>(0xFF >> (x1 & 7)), right = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
    for (int p = 0; p < 4; ++p) {
        uint8_t* row = Row(p, y);
        const uint8_t bits = Expand((colour >> p) & 1);
        // Both ends in one byte need the intersection of the masks: pixels 2..4 give 0x3F & 0xF8 =
        // 0x38. Without this case the memset length would be -1, a huge size_t.
        if (first == last) {
            Combine(row, first, bits, left & right, Op::Copy);
            continue;
        }
        Combine(row, first, bits, left, Op::Copy);
        std::memset(row + first + 1, bits, static_cast<size_t>(last - first - 1));
        Combine(row, last, bits, right, Op::Copy);
    }
}

void Changed() { pc::TheVga().Touch(); }

}  // namespace bgi::detail
