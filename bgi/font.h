// The 8x8 font of outtextxy.
#pragma once
#include <array>
#include <cstdint>

namespace bgi::detail {

inline constexpr int kFontFirst = 0x20, kFontCount = 95;
// Eight rows, top first; the leftmost pixel is bit 7.
using Glyph = std::array<uint8_t, 8>;
// The glyph of a printable ASCII character, nullptr for any other byte.
const Glyph* FontGlyph(unsigned char c);

}  // namespace bgi::detail
