// The VGA: four 64 KiB planes behind the graphics controller's pipeline, the sequencer, the
// attribute palette and the DAC.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

// The ports, registers and bits by name, for the programs that program the VGA and for its
// emulation here.
namespace vga {

// Ports. The sequencer and the graphics controller take a register index at their port and the
// value at the next one, so one 16-bit OUT of Register(index, value) sets a register.
inline constexpr uint16_t kAttributeController = 0x3C0;   // index and data in turn
inline constexpr uint16_t kAttributeData = 0x3C1;         // reads the indexed register
inline constexpr uint16_t kSequencer = 0x3C4;
inline constexpr uint16_t kSequencerData = 0x3C5;
inline constexpr uint16_t kPelMask = 0x3C6;
inline constexpr uint16_t kDacReadIndex = 0x3C7;          // reads back whether the DAC is reading
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr uint16_t kGraphicsController = 0x3CE;
inline constexpr uint16_t kGraphicsData = 0x3CF;
inline constexpr uint16_t kInputStatus = 0x3DA;           // reading resets the attribute flip-flop

// Sequencer register: the planes that a CPU write reaches, one bit each.
inline constexpr uint8_t kMapMask = 2;
inline constexpr uint8_t kAllPlanes = 0x0F;

// Graphics controller registers.
enum : uint8_t {
    kSetReset = 0,         // a colour that write modes 0 and 3 put on the planes
    kEnableSetReset = 1,   // the planes that take set/reset in write mode 0
    kColourCompare = 2,
    kDataRotate = 3,       // rotate count and the function with the latches
    kReadMapSelect = 4,    // the plane read mode 0 reads
    kGraphicsMode = 5,     // write mode and read mode
    kMiscellaneous = 6,
    kColourDontCare = 7,
    kBitMask = 8,          // the pixels a write changes; the others keep the latches
};

// Graphics mode register: the write mode in bits 0-1, read mode 1 (colour compare) in bit 3.
enum : uint8_t {
    kWriteMode0 = 0,   // the CPU's byte, or set/reset where enabled
    kWriteMode1 = 1,   // the latches as they were read
    kWriteMode2 = 2,   // the CPU's low four bits as a colour
    kWriteMode3 = 3,   // set/reset through the CPU's byte as a mask
    kWriteModeBits = 0x03,
    kReadMode1 = 0x08,
};

// Data rotate register: the rotate count in bits 0-2, the function with the latches in 3-4.
enum : uint8_t { kReplace = 0x00, kAnd = 0x08, kOr = 0x10, kXor = 0x18, kRotateBits = 0x07, kFunctionBits = 0x18 };

// Video memory of the graphics modes.
inline constexpr uint16_t kVideoSegment = 0xA000;

constexpr uint16_t Register(uint8_t index, uint8_t value) { return static_cast<uint16_t>(value << 8 | index); }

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

    // CPU access at A000:offset through the read and write modes.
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
    // The whole 640x480 screen in those colours, row after row, `pitch` pixels a row.
    void Render(uint32_t* out, size_t pitch) const;

    // Grows with every change of the picture or the colours.
    uint64_t Version() const { return version_; }

private:
    void LoadLatches(uint16_t offset);
    uint8_t ColourCompare() const;
    void WriteData(uint8_t value);
    void WriteAttribute(uint8_t value);
    void WriteDac(uint8_t value);
    uint8_t ReadDac();

    std::array<std::array<uint8_t, kPlaneSize>, 4> planes_{};
    std::array<uint8_t, 4> latch_{};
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

// The one VGA of this process.
Vga& TheVga();

}  // namespace pc
