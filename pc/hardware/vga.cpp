// The VGA's memory pipeline, registers, palette and DAC, as the hardware behaves.
#include "pc/hardware/vga.h"

#include "pc/hardware/vga_render.h"

namespace pc {

using namespace vga;

namespace {

// What the BIOS leaves in the registers after a mode set.
constexpr std::array<uint8_t, 5> kSequencerDefaults = {0x03, 0x01, 0x0F, 0x00, 0x06};
constexpr std::array<uint8_t, 9> kGraphicsDefaults = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
// Entries 0 to 15 name DAC registers. Entry 6 names 0x14, which EgaColour turns into 42, 21, 0:
// brown rather than dark yellow.
constexpr std::array<uint8_t, 21> kAttributeDefaults = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x01, 0x00, 0x0F, 0x00, 0x00,
};

// The EGA-compatible colours of DAC registers 0..63: register bits rgbRGB, the capital bit worth
// 42 and the small one 21 of the 6-bit level.
constexpr std::array<uint8_t, 3> EgaColour(int reg) {
    auto level = [reg](int major, int minor) {
        return static_cast<uint8_t>(((reg >> major) & 1) * 42 + ((reg >> minor) & 1) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

// Takes 6-bit levels: 21 gives 85, 42 gives 170 and 63 gives 255.
constexpr uint32_t Scale(uint8_t v) { return v * 255u / 63u; }

}  // namespace

Vga detail::gVga;

Vga::Vga() { SetMode(3); }

void Vga::SetMode(uint8_t mode) {
    mode_ = mode;
    for (auto& plane : planes_) plane.fill(0);
    seq_ = kSequencerDefaults;
    gc_ = kGraphicsDefaults;
    // Clears the latches too. The plane words mirror seq_ and gc_, so they are derived again from
    // the defaults just set; otherwise writes would go by the old masks.
    words_ = PlaneWords{};
    words_.mapMask = PlaneWord(seq_[kMapMask]);
    for (uint8_t index = 0; index < gc_.size(); ++index) DeriveWord(index);
    attr_ = kAttributeDefaults;
    seqIndex_ = gcIndex_ = attrIndex_ = 0;
    attrFlipFlop_ = false;
    for (int reg = 0; reg < 256; ++reg) dac_[reg] = reg < 64 ? EgaColour(reg) : std::array<uint8_t, 3>{};
    pelMask_ = 0xFF;
    dacRead_ = dacWrite_ = dacReadPhase_ = dacWritePhase_ = 0;
    dacReading_ = false;
    // The version counts on over a mode set instead of starting again, so whoever compares it with
    // an earlier value sees the change.
    ++version_;
}

// One port takes index and data in turn. The flip-flop turns at every write, even one whose
// register does not exist, and a read of the input status makes the next write an index again.
void Vga::WriteAttribute(uint8_t value) {
    attrFlipFlop_ = !attrFlipFlop_;
    if (attrFlipFlop_) {
        attrIndex_ = value & 0x3F;
        return;
    }
    const int index = attrIndex_ & 0x1F;
    if (index >= static_cast<int>(attr_.size())) return;
    // Palette entries keep six bits, so they reach DAC registers 0 to 63 only.
    attr_[index] = index < 16 ? value & 0x3F : value;
    if (index < 16) ++version_;
}

// A colour is stored with its third byte, so the picture shows no half-written triple. The uint8_t
// index then moves on and wraps from 255 to 0, which lets a program load the whole DAC with one
// index and 768 data bytes.
void Vga::WriteDac(uint8_t value) {
    dacPending_[dacWritePhase_] = value & 0x3F;
    if (++dacWritePhase_ < 3) return;
    dacWritePhase_ = 0;
    dac_[dacWrite_++] = dacPending_;
    ++version_;
}

// Reading has its own index and phase, apart from those of WriteDac, and steps to the next
// register after blue.
uint8_t Vga::ReadDac() {
    const uint8_t v = dac_[dacRead_][dacReadPhase_];
    if (++dacReadPhase_ == 3) {
        dacReadPhase_ = 0;
        ++dacRead_;
    }
    return v;
}

// Takes the ports that the inline Out does not handle itself. Setting either DAC index also
// restarts its triple at red, which drops a triple begun but not finished.
void Vga::OutColours(uint16_t port, uint8_t value) {
    switch (port) {
    case kAttributeController: WriteAttribute(value); break;
    case kPelMask:
        pelMask_ = value;
        ++version_;
        break;
    case kDacReadIndex:
        dacRead_ = value;
        dacReadPhase_ = 0;
        dacReading_ = true;
        break;
    case kDacWriteIndex:
        dacWrite_ = value;
        dacWritePhase_ = 0;
        dacReading_ = false;
        break;
    case kDacData: WriteDac(value); break;
    default: break;
    }
}

uint8_t Vga::In(uint16_t port) {
    switch (port) {
    case kAttributeController: return attrIndex_;
    // Only the low five bits choose the register; indexes 21 to 31 have none and read as 0.
    case kAttributeData: return (attrIndex_ & 0x1F) < attr_.size() ? attr_[attrIndex_ & 0x1F] : 0;
    case kSequencer: return seqIndex_;
    case kSequencerData: return seqIndex_ < seq_.size() ? seq_[seqIndex_] : 0;
    case kPelMask: return pelMask_;
    case kDacReadIndex: return dacReading_ ? 0x03 : 0x00;
    case kDacWriteIndex: return dacWrite_;
    case kDacData: return ReadDac();
    case kGraphicsController: return gcIndex_;
    case kGraphicsData: return gcIndex_ < gc_.size() ? gc_[gcIndex_] : 0;
    case kInputStatus:
        // Display enable and vertical retrace change at every look, so that a program
        // waiting for the retrace to begin or end goes on at once.
        attrFlipFlop_ = false;
        inputStatus_ ^= 0x09;
        return inputStatus_;
    default: return 0xFF;
    }
}

void Vga::SetPaletteEntry(int k, uint8_t dacIndex) {
    attr_[k & 15] = dacIndex & 0x3F;
    ++version_;
}

void Vga::DacRgb(int reg, uint8_t* r, uint8_t* g, uint8_t* b) const {
    const auto& rgb = dac_[reg & 0xFF];
    *r = rgb[0];
    *g = rgb[1];
    *b = rgb[2];
}

void Vga::SetDacRgb(int reg, uint8_t r, uint8_t g, uint8_t b) {
    // The mask keeps each level within 0 to 63, the range that Scale needs.
    dac_[reg & 0xFF] = {static_cast<uint8_t>(r & 0x3F), static_cast<uint8_t>(g & 0x3F), static_cast<uint8_t>(b & 0x3F)};
    ++version_;
}

uint8_t Vga::PixelIndex(int x, int y) const {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
    // Eight pixels share a byte, the leftmost in bit 7: pixel (10, 2) is bit 5 of byte 161. Plane
    // p supplies bit p of the index.
    const size_t offset = static_cast<size_t>(y) * kBytesPerRow + x / 8;
    const int bit = 7 - x % 8;
    uint8_t index = 0;
    for (int p = 0; p < 4; ++p) index |= ((planes_[p][offset] >> bit) & 1) << p;
    return index;
}

std::array<uint32_t, 16> Vga::Colours() const {
    std::array<uint32_t, 16> colours{};
    for (int k = 0; k < 16; ++k) {
        // A colour goes from palette entry through the PEL mask to the DAC register. After a mode
        // set, colour 6 comes out as 0xFFAA5500.
        const auto& rgb = dac_[attr_[k] & pelMask_];
        colours[k] = 0xFF000000u | Scale(rgb[0]) << 16 | Scale(rgb[1]) << 8 | Scale(rgb[2]);
    }
    return colours;
}

// The plane pointers are moved to row `first` but `out` is not, so `out` begins with that row.
// Nothing is clipped here: the caller keeps the rows within the screen.
void Vga::Render(uint32_t* out, size_t pitch, int first, int rows) const {
    const size_t at = static_cast<size_t>(first) * kBytesPerRow;
    const render::Planes planes = {planes_[0].data() + at, planes_[1].data() + at, planes_[2].data() + at,
                                   planes_[3].data() + at};
    const std::array<uint32_t, 16> colours = Colours();
    // When the AVX2 renderer returns false, the portable one draws all the rows asked for.
    if (!render::Avx2(planes, colours, out, pitch, rows)) render::Portable(planes, colours, out, pitch, rows);
}

}  // namespace pc
