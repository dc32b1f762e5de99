// The VGA/EGA primitives, through the graphics controller's Set/Reset and Bit Mask: whole bytes
// of video memory, the latches keeping the pixels a mask leaves out. They rely on write mode 0
// and the replace function, as the graphics library leaves them.
#include <cstdint>

#include "hangul/han_engine.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"

using namespace pc::vga;

namespace {

constexpr int kBytesPerRow = 80;

void SetRegister(uint8_t index, uint8_t value) { pc::OutW(kGraphicsController, Register(index, value)); }

void BeginColour(uint8_t colour) {
    SetRegister(kSetReset, colour);
    SetRegister(kEnableSetReset, kAllPlanes);
}

void EndColour() {
    SetRegister(kBitMask, 0xFF);
    SetRegister(kEnableSetReset, 0);
}

// Reading loads the latches, so the write changes only the bits of the mask.
void PaintMasked(uint16_t offset, uint8_t mask) {
    SetRegister(kBitMask, mask);
    pc::PokeB(kVideoSegment, offset, pc::PeekB(kVideoSegment, offset));
}

uint16_t Address(int byteX, int y) { return static_cast<uint16_t>(y * kBytesPerRow + byteX); }

}  // namespace

void VGAPutImage(int x, int y, int size) {
    const int width = size == 16 ? 1 : 2;
    const uint16_t base = Address(x, y);
    BeginColour(ForColor);
    for (int row = 0; row < 16; ++row) {
        for (int k = 0; k < width; ++k) {
            SetRegister(kBitMask, FontBuffer[row * width + k]);
            pc::PokeB(kVideoSegment, static_cast<uint16_t>(base + row * kBytesPerRow + k), 0xFF);
        }
    }
    SetRegister(kSetReset, BkColor);
    for (int row = 0; row < 16; ++row) {
        for (int k = 0; k < width; ++k) {
            PaintMasked(static_cast<uint16_t>(base + row * kBytesPerRow + k),
                        static_cast<uint8_t>(~FontBuffer[row * width + k]));
        }
    }
    EndColour();
}

void VGADrawVertLine(int x, int y, int n) {
    BeginColour(LineColor);
    const uint8_t mask = 0x80 >> (x & 7);
    for (int row = 0; row < n; ++row) PaintMasked(Address(x >> 3, y + row), mask);
    EndColour();
}

void VGADrawHorizLine(int x, int y, int n) {
    if (n <= 0) return;
    BeginColour(LineColor);
    uint16_t offset = Address(x >> 3, y);
    const int skip = x & 7;
    uint8_t first = 0xFF >> skip;
    if (skip + n < 8) first &= static_cast<uint8_t>(0xFF << (8 - skip - n));
    PaintMasked(offset++, first);
    int left = n - (8 - skip);
    for (; left >= 8; left -= 8) PaintMasked(offset++, 0xFF);
    if (left > 0) PaintMasked(offset, static_cast<uint8_t>(0xFF << (8 - left)));
    EndColour();
}
