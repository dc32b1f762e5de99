// The programs' 16 colours (the Turbo-C palette) and how a screenshot shows a colour.
#pragma once
#include <array>
#include <ostream>

namespace zqtest {

// A colour as a screenshot shows it: 8 bits a component.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A DAC colour of 6 bits a component as a screenshot shows it (v * 255 / 63).
constexpr Rgb Shown(int r, int g, int b) { return {r * 255 / 63, g * 255 / 63, b * 255 / 63}; }

// The 16 colours BLACK ... WHITE as the DAC holds them.
struct Dac {
    int r, g, b;
};
inline constexpr std::array<Dac, 16> kTurboC = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// Colour k of the 16 as a screenshot shows it.
constexpr Rgb ShownColour(int k) { return Shown(kTurboC[k].r, kTurboC[k].g, kTurboC[k].b); }

// Which of the 16 colours this is; -1 for any other colour.
constexpr int ColourIndex(const Rgb& c) {
    for (int k = 0; k < 16; ++k)
        if (ShownColour(k) == c) return k;
    return -1;
}

}  // namespace zqtest
