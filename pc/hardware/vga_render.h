// Turning the four planes into the colours the screen shows: one portable converter and, on
// processors with AVX2, a faster one. Vga::Render picks; both give the same pixels.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace pc::render {

using Planes = std::array<const uint8_t*, 4>;
using Colours = std::array<uint32_t, 16>;

// `rows` rows of the screen of the planes (80 bytes a row, from where the planes point) into
// `out`, `pitch` pixels a row.
void Portable(const Planes& planes, const Colours& colours, uint32_t* out, size_t pitch, int rows);
// False (and nothing drawn) when this processor has no AVX2.
bool Avx2(const Planes& planes, const Colours& colours, uint32_t* out, size_t pitch, int rows);

}  // namespace pc::render
