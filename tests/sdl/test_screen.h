// The picture the tests put on the screen: sixteen bars of the sixteen colours in the top half,
// black below with one white pixel, each colour a DAC value of its own.
#pragma once
#include <cstdint>

#include "pc/hardware/vga.h"
#include "tests/support/palette.h"

namespace sdltest {

using zqtest::Rgb;

inline constexpr int kDotX = 41, kDotY = 300;

inline void DacOf(int k, uint8_t* r, uint8_t* g, uint8_t* b) {
    *r = static_cast<uint8_t>(k * 4);
    *g = static_cast<uint8_t>(63 - k * 4);
    *b = static_cast<uint8_t>((k * 23) % 64);
}

// What the screen shows in colour k: the 6-bit DAC values scaled to 8 bits.
inline Rgb ShownColour(int k) {
    uint8_t r, g, b;
    DacOf(k, &r, &g, &b);
    return zqtest::Shown(r, g, b);
}

inline int PaintedIndex(int x, int y) {
    if (y < 240) return x / 40;
    return x == kDotX && y == kDotY ? 15 : 0;
}

// Sets one pixel of the screen in the planes, as a program drawing straight into them would.
inline void PaintPixel(int x, int y, int colour) {
    const int offset = y * pc::Vga::kBytesPerRow + x / 8;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int p = 0; p < 4; ++p) {
        uint8_t& byte = pc::TheVga().Plane(p)[offset];
        byte = static_cast<uint8_t>((colour >> p) & 1 ? byte | bit : byte & ~bit);
    }
}

inline void PaintTestScreen() {
    pc::Vga& vga = pc::TheVga();
    vga.SetMode(0x12);
    for (int k = 0; k < 16; ++k) {
        uint8_t r, g, b;
        DacOf(k, &r, &g, &b);
        vga.SetPaletteEntry(k, static_cast<uint8_t>(k));
        vga.SetDacRgb(k, r, g, b);
    }
    for (int y = 0; y < pc::Vga::kHeight; ++y)
        for (int x = 0; x < pc::Vga::kWidth; ++x) PaintPixel(x, y, PaintedIndex(x, y));
    vga.Touch();
}

}  // namespace sdltest
