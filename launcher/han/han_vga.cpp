// Painting straight into video memory through the graphics controller: set/reset supplies the
// colour, the bit mask picks the pixels, one write per byte.
#include "launcher/han/han_internal.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"

using namespace pc::vga;

namespace {

constexpr int kBytesPerLine = 80;
constexpr int kWidth = 640, kHeight = 480;

// Write mode 0 with the replace function on every plane, whatever the graphics library left.
void BeginPainting() {
    pc::OutW(kGraphicsController, Register(kGraphicsMode, kWriteMode0));
    pc::OutW(kGraphicsController, Register(kDataRotate, kReplace));
    pc::OutW(kSequencer, Register(kMapMask, kAllPlanes));
}

void SetColour(int colour) {
    pc::OutW(kGraphicsController, Register(kSetReset, uint8_t(colour)));
    pc::OutW(kGraphicsController, Register(kEnableSetReset, kAllPlanes));
}

void SetBitMask(uint8_t mask) { pc::OutW(kGraphicsController, Register(kBitMask, mask)); }

void Restore() {
    pc::OutW(kGraphicsController, Register(kEnableSetReset, 0));
    SetBitMask(0xFF);
}

// The latches must hold the byte first so that the pixels outside the mask keep their colour.
void MaskedWrite(unsigned offset, uint8_t mask) {
    SetBitMask(mask);
    pc::PeekB(kVideoSegment, uint16_t(offset));
    pc::PokeB(kVideoSegment, uint16_t(offset), 0xFF);
}

}  // namespace

void PaintCell(int x, int y, const uint8_t* glyph, int bytesPerRow, int fg, int bg) {
    BeginPainting();
    unsigned base = unsigned(y) * 16 * kBytesPerLine + unsigned(x);
    SetColour(bg);
    SetBitMask(0xFF);
    for (int row = 0; row < 16; ++row)
        for (int b = 0; b < bytesPerRow; ++b) pc::PokeB(kVideoSegment, uint16_t(base + row * kBytesPerLine + b), 0xFF);
    SetColour(fg);
    for (int row = 0; row < 16; ++row)
        for (int b = 0; b < bytesPerRow; ++b) {
            uint8_t bits = glyph[row * bytesPerRow + b];
            if (bits != 0) MaskedWrite(base + row * kBytesPerLine + b, bits);
        }
    Restore();
}

void FillPixels(int x, int y, int length, int colour, bool vertical) {
    if (length <= 0 || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    BeginPainting();
    SetColour(colour);
    if (vertical) {
        int last = y + length - 1 < kHeight ? y + length - 1 : kHeight - 1;
        const auto mask = uint8_t(0x80 >> (x & 7));
        for (int row = y; row <= last; ++row) MaskedWrite(unsigned(row) * kBytesPerLine + x / 8, mask);
    } else {
        int last = x + length - 1 < kWidth ? x + length - 1 : kWidth - 1;
        for (int byte = x / 8; byte <= last / 8; ++byte) {
            int from = byte * 8 > x ? 0 : x & 7;
            int to = byte * 8 + 7 < last ? 7 : last & 7;
            auto mask = uint8_t((0xFF >> from) & (0xFF << (7 - to)));
            MaskedWrite(unsigned(y) * kBytesPerLine + byte, mask);
        }
    }
    Restore();
}

void CopyCellRow(int left, int right, int from, int to) {
    // Write mode 1: each write stores the latches that the read before it loaded.
    pc::OutW(kGraphicsController, Register(kGraphicsMode, kWriteMode1));
    pc::OutW(kSequencer, Register(kMapMask, kAllPlanes));
    for (int line = 0; line < 16; ++line) {
        unsigned src = unsigned(from * 16 + line) * kBytesPerLine;
        unsigned dst = unsigned(to * 16 + line) * kBytesPerLine;
        for (int b = left; b <= right; ++b) {
            pc::PeekB(kVideoSegment, uint16_t(src + b));
            pc::PokeB(kVideoSegment, uint16_t(dst + b), 0);
        }
    }
    pc::OutW(kGraphicsController, Register(kGraphicsMode, kWriteMode0));
}
