// TEMPORARY until pc/vga.cpp lands: just enough VGA for the window tests.
#include "pc/vga.h"
namespace pc {
Vga::Vga() {}
void Vga::SetMode(uint8_t mode) {
    mode_ = mode;
    for (auto& p : planes_) p.fill(0);
    static const uint8_t pal[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int k = 0; k < 16; ++k) palette_[k] = pal[k];
    for (int r = 0; r < 64; ++r) {
        // Two bits of the register number make one component: the first weighs 42, the second 21.
        // Register 0x14 has bits 2 and 4 set, so it becomes (42, 21, 0), the brown of colour 6.
        auto bit = [&](int hi, int lo) { return uint8_t(((r >> hi) & 1) * 42 + ((r >> lo) & 1) * 21); };
        dac_[r] = {bit(2, 5), bit(1, 4), bit(0, 3)};
    }
    ++version_;
}
void Vga::SetPaletteEntry(int k, uint8_t d) { palette_[k] = d; ++version_; }
void Vga::DacRgb(int reg, uint8_t* r, uint8_t* g, uint8_t* b) const { *r = dac_[reg][0]; *g = dac_[reg][1]; *b = dac_[reg][2]; }
void Vga::SetDacRgb(int reg, uint8_t r, uint8_t g, uint8_t b) { dac_[reg] = {r, g, b}; ++version_; }
uint8_t Vga::PixelIndex(int x, int y) const {
    // The leftmost pixel is the byte's top bit: x = 10 reads bit 5 of the row's second byte.
    int off = y * 80 + x / 8, bit = 7 - x % 8; uint8_t c = 0;
    for (int p = 0; p < 4; ++p) c |= ((planes_[p][off] >> bit) & 1) << p;
    return c;
}
std::array<uint32_t, 16> Vga::Colours() const {
    std::array<uint32_t, 16> out{};
    for (int k = 0; k < 16; ++k) {
        auto& d = dac_[palette_[k]];
        // Scaling 6 bits to 8 keeps both ends exact: 0 stays 0, 63 gives 255, and 42 gives 170.
        out[k] = 0xFF000000u | (d[0] * 255 / 63) << 16 | (d[1] * 255 / 63) << 8 | (d[2] * 255 / 63);
    }
    return out;
}
// The pitch counts pixels, not bytes, because it indexes 32-bit elements.
void Vga::Render(uint32_t* out, size_t pitch) const {
    auto c = Colours();
    for (int y = 0; y < 480; ++y) for (int x = 0; x < 640; ++x) out[y * pitch + x] = c[PixelIndex(x, y)];
}
Vga& TheVga() { static Vga v; return v; }
}  // namespace pc
