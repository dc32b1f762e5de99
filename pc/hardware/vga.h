// The VGA: four 64 KiB planes behind the graphics controller's pipeline, the sequencer, the
// attribute palette and the DAC.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace pc {

// The ports, registers and bits by name, for the programs that program the VGA and for its
// emulation here.
namespace vga {

// Ports. The sequencer and the graphics controller take a register index at their port and the
// value at the next one, so one 16-bit OUT of Register(index, value) sets a register.
inline constexpr uint16_t kAttributeController = 0x3C0;  // index and data in turn
inline constexpr uint16_t kAttributeData = 0x3C1;        // reads the indexed register
inline constexpr uint16_t kSequencer = 0x3C4;
inline constexpr uint16_t kSequencerData = 0x3C5;
inline constexpr uint16_t kPelMask = 0x3C6;
inline constexpr uint16_t kDacReadIndex = 0x3C7;  // reads back whether the DAC is reading
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr uint16_t kGraphicsController = 0x3CE;
inline constexpr uint16_t kGraphicsData = 0x3CF;
inline constexpr uint16_t kInputStatus = 0x3DA;  // reading resets the attribute flip-flop

// Sequencer register: the planes that a CPU write reaches, one bit each.
inline constexpr uint8_t kMapMask = 2;
inline constexpr uint8_t kAllPlanes = 0x0F;

// Graphics controller registers.
enum : uint8_t {
    kSetReset = 0,        // a colour that write modes 0 and 3 put on the planes
    kEnableSetReset = 1,  // the planes that take set/reset in write mode 0
    kColourCompare = 2,
    kDataRotate = 3,     // rotate count and the function with the latches
    kReadMapSelect = 4,  // the plane read mode 0 reads
    kGraphicsMode = 5,   // write mode and read mode
    kMiscellaneous = 6,
    kColourDontCare = 7,
    kBitMask = 8,  // the pixels a write changes; the others keep the latches
};

// Graphics mode register: the write mode in bits 0-1, read mode 1 (colour compare) in bit 3.
enum : uint8_t {
    kWriteMode0 = 0,  // the CPU's byte, or set/reset where enabled
    kWriteMode1 = 1,  // the latches as they were read
    kWriteMode2 = 2,  // the CPU's low four bits as a colour
    kWriteMode3 = 3,  // set/reset through the CPU's byte as a mask
    kWriteModeBits = 0x03,
    kReadMode1 = 0x08,
};

// Data rotate register: the rotate count in bits 0-2, the function with the latches in 3-4.
enum : uint8_t { kReplace = 0x00, kAnd = 0x08, kOr = 0x10, kXor = 0x18, kRotateBits = 0x07, kFunctionBits = 0x18 };

// Video memory of the graphics modes.
inline constexpr uint16_t kVideoSegment = 0xA000;

constexpr uint16_t Register(uint8_t index, uint8_t value) { return static_cast<uint16_t>(value << 8 | index); }

constexpr bool IsPort(uint16_t port) {
    return (port >= kAttributeController && port <= kGraphicsData) || port == kInputStatus;
}

}  // namespace vga

class Vga {
public:
    static constexpr size_t kPlaneSize = 65536;
    static constexpr int kWidth = 640, kHeight = 480, kBytesPerRow = 80;

    Vga();
    // Mode set as the BIOS does it: the planes cleared, the registers, the attribute palette and
    // the DAC at their power-on values. 0x12 is the 640x480 16-colour screen; 3 is the text
    // screen (the process's standard output), nothing to show in the window, so it gets the
    // same register values.
    void SetMode(uint8_t mode);
    uint8_t Mode() const { return mode_; }
    bool Graphics() const { return mode_ == 0x12; }

    // CPU access at A000:offset through the read and write modes. Every byte a program draws
    // comes this way, so these and the register ports below are inline.
    uint8_t Read(uint16_t offset);
    void Write(uint16_t offset, uint8_t value);

    // Ports vga::kAttributeController .. vga::kGraphicsData, and vga::kInputStatus.
    void Out(uint16_t port, uint8_t value);
    uint8_t In(uint16_t port);

    // Direct plane access for the graphics library's fast paths. Callers that write here call
    // Touch() so the window knows the screen changed.
    uint8_t* Plane(int p) { return planes_[p].data(); }
    const uint8_t* Plane(int p) const { return planes_[p].data(); }
    void Touch() { ++version_; }

    // Palette: attribute entry k (0..15) names a DAC register (6 bits); the DAC holds 6-bit RGB
    // triples.
    uint8_t PaletteEntry(int k) const { return attr_[k & 15]; }
    void SetPaletteEntry(int k, uint8_t dacIndex);
    void DacRgb(int reg, uint8_t* r, uint8_t* g, uint8_t* b) const;
    void SetDacRgb(int reg, uint8_t r, uint8_t g, uint8_t b);

    // The colour index (0..15) of a pixel of the 640x480 screen (0 outside it).
    uint8_t PixelIndex(int x, int y) const;
    // The 16 colours the screen shows now, as 0xAARRGGBB with 6-bit values scaled v * 255 / 63.
    std::array<uint32_t, 16> Colours() const;
    // The whole 640x480 screen in those colours, row after row, `pitch` pixels a row; or only
    // the `rows` rows from row `first` on.
    void Render(uint32_t* out, size_t pitch, int first = 0, int rows = kHeight) const;

    // Grows with every change of the picture or the colours.
    uint64_t Version() const { return version_; }

private:
    // The registers of the memory pipeline as plane words: byte p of a word belongs to plane p,
    // so one operation on a word serves the four planes of a byte address. They follow seq_ and
    // gc_, which keep the values the ports read back.
    struct PlaneWords {
        uint32_t latches = 0;
        uint32_t setReset = 0, enableSetReset = 0, bitMask = 0, mapMask = 0;
        uint32_t colourCompare = 0, colourDontCare = 0;
    };
    // A byte in every plane whose bit is set in the low four bits, 0 in the others.
    static constexpr uint32_t PlaneWord(unsigned planeBits) {
        return ((planeBits & 1u) | (planeBits & 2u) << 7 | (planeBits & 4u) << 14 | (planeBits & 8u) << 21) * 0xFFu;
    }
    // The same byte in every plane.
    static constexpr uint32_t Splat(uint8_t byte) { return byte * 0x01010101u; }

    uint32_t Gather(uint16_t offset) const;
    void Scatter(uint16_t offset, uint32_t word);
    uint8_t ColourCompare() const;
    void SetSequencer(uint8_t value);
    void SetGraphics(uint8_t value);
    void DeriveWord(uint8_t graphicsIndex);
    void OutColours(uint16_t port, uint8_t value);
    void WriteAttribute(uint8_t value);
    void WriteDac(uint8_t value);
    uint8_t ReadDac();

    std::array<std::array<uint8_t, kPlaneSize>, 4> planes_{};
    PlaneWords words_;
    uint8_t mode_ = 3;
    uint8_t seqIndex_ = 0;
    std::array<uint8_t, 5> seq_{};
    uint8_t gcIndex_ = 0;
    std::array<uint8_t, 9> gc_{};
    // 0x00-0x0F the palette, 0x10-0x14 mode control, overscan, plane enable, panning, colour
    // select: kept so that they read back as written; the picture shows the palette alone.
    std::array<uint8_t, 21> attr_{};
    uint8_t attrIndex_ = 0;
    bool attrFlipFlop_ = false;
    uint8_t inputStatus_ = 0;
    std::array<std::array<uint8_t, 3>, 256> dac_{};
    uint8_t pelMask_ = 0xFF;
    uint8_t dacRead_ = 0, dacWrite_ = 0, dacReadPhase_ = 0, dacWritePhase_ = 0;
    bool dacReading_ = false;
    std::array<uint8_t, 3> dacPending_{};
    uint64_t version_ = 1;
};

// The one VGA of this process. A plain global, so that reaching it costs no check of whether it
// is made yet: nothing draws before main starts. It has nothing to destroy, so the
// end-of-process work can still show the screen whenever it runs.
namespace detail {
extern Vga gVga;
}
inline Vga& TheVga() { return detail::gVga; }
static_assert(std::is_trivially_destructible_v<Vga>);

// ---- The pipeline ------------------------------------------------------------------------------

inline uint32_t Vga::Gather(uint16_t offset) const {
    return planes_[0][offset] | planes_[1][offset] << 8 | planes_[2][offset] << 16 |
           static_cast<uint32_t>(planes_[3][offset]) << 24;
}

inline void Vga::Scatter(uint16_t offset, uint32_t word) {
    for (int p = 0; p < 4; ++p) planes_[p][offset] = static_cast<uint8_t>(word >> 8 * p);
}

// A pixel matches where every plane that counts holds the compare colour's bit.
inline uint8_t Vga::ColourCompare() const {
    uint32_t match = ~((words_.latches ^ words_.colourCompare) & words_.colourDontCare);
    match &= match >> 16;
    match &= match >> 8;
    return static_cast<uint8_t>(match);
}

inline uint8_t Vga::Read(uint16_t offset) {
    words_.latches = Gather(offset);
    if (gc_[vga::kGraphicsMode] & vga::kReadMode1) return ColourCompare();
    return static_cast<uint8_t>(words_.latches >> 8 * (gc_[vga::kReadMapSelect] & 3));
}

inline void Vga::Write(uint16_t offset, uint8_t value) {
    using namespace vga;
    const int writeMode = gc_[kGraphicsMode] & kWriteModeBits;
    const uint32_t latches = words_.latches;
    uint32_t result = latches;  // write mode 1 stores the latches as they are
    if (writeMode != kWriteMode1) {
        const int count = gc_[kDataRotate] & kRotateBits;
        const uint32_t rotated = Splat(static_cast<uint8_t>(value >> count | value << ((8 - count) & 7)));
        uint32_t data = words_.setReset, mask = words_.bitMask;
        if (writeMode == kWriteMode0)
            data = (rotated & ~words_.enableSetReset) | (data & words_.enableSetReset);
        else if (writeMode == kWriteMode2)
            data = PlaneWord(value);
        else
            mask &= rotated;  // write mode 3: set/reset through the CPU's byte
        switch (gc_[kDataRotate] & kFunctionBits) {
        case kAnd: data &= latches; break;
        case kOr: data |= latches; break;
        case kXor: data ^= latches; break;
        default: break;
        }
        result = (data & mask) | (latches & ~mask);
    }
    const uint32_t keep = ~words_.mapMask;
    if (keep) result = (result & words_.mapMask) | (Gather(offset) & keep);
    Scatter(offset, result);
    if (words_.mapMask) ++version_;
}

// ---- The register ports ------------------------------------------------------------------------

inline void Vga::SetSequencer(uint8_t value) {
    if (seqIndex_ >= seq_.size()) return;
    seq_[seqIndex_] = value;
    if (seqIndex_ == vga::kMapMask) words_.mapMask = PlaneWord(value);
}

inline void Vga::DeriveWord(uint8_t graphicsIndex) {
    using namespace vga;
    const uint8_t value = gc_[graphicsIndex];
    switch (graphicsIndex) {
    case kSetReset: words_.setReset = PlaneWord(value); break;
    case kEnableSetReset: words_.enableSetReset = PlaneWord(value); break;
    case kColourCompare: words_.colourCompare = PlaneWord(value); break;
    case kColourDontCare: words_.colourDontCare = PlaneWord(value); break;
    case kBitMask: words_.bitMask = Splat(value); break;
    default: break;
    }
}

inline void Vga::SetGraphics(uint8_t value) {
    if (gcIndex_ >= gc_.size()) return;
    gc_[gcIndex_] = value;
    DeriveWord(gcIndex_);
}

inline void Vga::Out(uint16_t port, uint8_t value) {
    switch (port) {
    case vga::kSequencer: seqIndex_ = value; break;
    case vga::kSequencerData: SetSequencer(value); break;
    case vga::kGraphicsController: gcIndex_ = value; break;
    case vga::kGraphicsData: SetGraphics(value); break;
    default: OutColours(port, value); break;
    }
}

}  // namespace pc
