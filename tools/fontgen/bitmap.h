// Glyph bitmaps as the fonts store them: 16 rows, top to bottom, 1 = ink.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace fontgen {

// A 16x16 glyph; bit 15 of a row is its leftmost pixel.
struct Glyph {
    std::array<uint16_t, 16> rows{};

    bool At(int x, int y) const { return rows[y] >> (15 - x) & 1; }
    void Set(int x, int y, bool ink) {
        const uint16_t bit = uint16_t(0x8000 >> x);
        rows[y] = ink ? uint16_t(rows[y] | bit) : uint16_t(rows[y] & ~bit);
    }
    bool Empty() const;
    int Ink() const;
    Glyph operator|(const Glyph& o) const;
    Glyph operator&(const Glyph& o) const;
    Glyph operator~() const;
    bool operator==(const Glyph&) const = default;
};

// Pixels that differ between two glyphs.
int Distance(const Glyph& a, const Glyph& b);
// The glyph with every ink pixel spread to its eight neighbours.
Glyph Grown(const Glyph& g);
// Ink pixels none of whose eight neighbours has ink.
Glyph Isolated(const Glyph& g);

// Appends the 32 bytes of a 16x16 glyph: per row the left byte, then the right byte.
void Append16(std::vector<uint8_t>& out, const Glyph& g);
// Appends the 16 bytes of an 8x16 glyph: the left half of each row.
void Append8(std::vector<uint8_t>& out, const Glyph& g);
// Reads a 16x16 glyph from 32 bytes in the same layout.
Glyph Read16(const uint8_t* bytes);

}  // namespace fontgen
