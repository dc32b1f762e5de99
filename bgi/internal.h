// What the library's modules share: its settings and the plane-level drawing every operation
// goes through. Drawing writes the planes directly, as the driver's register work would leave
// them, and clips to the screen so that no coordinate can reach outside it.
#pragma once
#include <cstdint>

#include "bgi/graphics.h"

namespace bgi::detail {

struct Settings {
    int colour = 15;
    int writeMode = COPY_PUT;
    unsigned linePattern = 0xFFFF;
    int lineThickness = NORM_WIDTH;
    int fillStyle = SOLID_FILL;
    int fillColour = 15;
};
Settings& Current();
// Records an error for graphresult.
void Fail(int code);

// How new bits meet the screen's.
enum class Op { Copy, Xor, Or, And };

// Eight pixels of one plane from (x, y) to the right, the leftmost in bit 7; 0 off the screen.
uint8_t GetBits(int plane, int x, int y);
// Combines `bits` into one plane at the eight pixels from (x, y), only where `mask` has a 1.
void PutBits(int plane, int x, int y, uint8_t bits, uint8_t mask, Op op);
// One pixel of colour index `colour` (all four planes).
void PutPixel(int x, int y, int colour, Op op);
// Pixels x1..x2 (x1 <= x2) of row y in one colour.
void FillSpan(int x1, int x2, int y, int colour);
// The window shows the planes anew.
void Changed();

}  // namespace bgi::detail
