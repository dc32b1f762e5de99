/*
 * Works on glyphs a whole row at a time, sixteen pixels to a word: set operations, pixel counts,
 * neighbour tests and conversion to and from font bytes. Grown and Isolated both build on Spread
 * and treat everything outside the square as blank.
 */
#include "tools/fontgen/bitmap.h"

#include <bit>

namespace fontgen {

bool Glyph::Empty() const {
    for (uint16_t r : rows)
        if (r) return false;
    return true;
}

int Glyph::Ink() const {
    int n = 0;
    for (uint16_t r : rows) n += std::popcount(r);
    return n;
}

Glyph Glyph::operator|(const Glyph& o) const {
    Glyph g;
    for (int y = 0; y < 16; ++y) g.rows[y] = rows[y] | o.rows[y];
    return g;
}

Glyph Glyph::operator&(const Glyph& o) const {
    Glyph g;
    for (int y = 0; y < 16; ++y) g.rows[y] = rows[y] & o.rows[y];
    return g;
}

Glyph Glyph::operator~() const {
    Glyph g;
    for (int y = 0; y < 16; ++y) g.rows[y] = uint16_t(~rows[y]);
    return g;
}

int Distance(const Glyph& a, const Glyph& b) {
    int n = 0;
    // The XOR promotes to a signed int, which std::popcount does not accept, hence the cast.
    for (int y = 0; y < 16; ++y) n += std::popcount(uint16_t(a.rows[y] ^ b.rows[y]));
    return n;
}

// The cast drops the bit shifted out on the left, so ink at one edge never wraps to the other:
// 0x8001 gives 0xC003.
static uint16_t Spread(uint16_t r) { return uint16_t(r | r << 1 | r >> 1); }

Glyph Grown(const Glyph& g) {
    Glyph out;
    for (int y = 0; y < 16; ++y) {
        uint16_t r = Spread(g.rows[y]);
        if (y > 0) r |= Spread(g.rows[y - 1]);
        if (y < 15) r |= Spread(g.rows[y + 1]);
        out.rows[y] = r;
    }
    return out;
}

Glyph Isolated(const Glyph& g) {
    Glyph out;
    for (int y = 0; y < 16; ++y) {
        // The glyph's own row is shifted but not ORed in unshifted, as Spread would do; otherwise
        // each pixel would count as its own neighbour.
        uint16_t neighbours = uint16_t(g.rows[y] << 1 | g.rows[y] >> 1);
        if (y > 0) neighbours |= Spread(g.rows[y - 1]);
        if (y < 15) neighbours |= Spread(g.rows[y + 1]);
        out.rows[y] = uint16_t(g.rows[y] & ~neighbours);
    }
    return out;
}

void Append16(std::vector<uint8_t>& out, const Glyph& g) {
    for (uint16_t r : g.rows) {
        out.push_back(uint8_t(r >> 8));
        out.push_back(uint8_t(r));
    }
}

void Append8(std::vector<uint8_t>& out, const Glyph& g) {
    for (uint16_t r : g.rows) out.push_back(uint8_t(r >> 8));
}

Glyph Read16(const uint8_t* bytes) {
    Glyph g;
    for (int y = 0; y < 16; ++y) g.rows[y] = uint16_t(bytes[2 * y] << 8 | bytes[2 * y + 1]);
    return g;
}

}  // namespace fontgen
