/*
 * Drives pc::Vga through its ports, its Read and Write and its direct plane access, and checks the
 * plane bytes, register values and rendered pixels that come out. The fixture starts each test
 * from a fresh device set to mode 0x12, and many tests rely on the defaults of that mode: zeroed
 * planes, all planes writable, a full bit mask. The usual course is to put bytes into the planes
 * with Fill, load the latches with a Read, set registers through Gc and Seq, write, and compare
 * with At. The full-screen render test takes PixelIndex as its reference.
 */
#include "pc/hardware/vga.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "pc/hardware/vga_render.h"
#include "tests/support/palette.h"

namespace {

using Planes = std::array<uint8_t, 4>;

class VgaTest : public ::testing::Test {
protected:
    void SetUp() override { vga->SetMode(0x12); }
    void Gc(uint8_t index, uint8_t value) {
        vga->Out(0x3CE, index);
        vga->Out(0x3CF, value);
    }
    void Seq(uint8_t index, uint8_t value) {
        vga->Out(0x3C4, index);
        vga->Out(0x3C5, value);
    }
    void Fill(uint16_t offset, Planes bytes) {
        for (int p = 0; p < 4; ++p) vga->Plane(p)[offset] = bytes[p];
    }
    Planes At(uint16_t offset) const {
        Planes bytes{};
        for (int p = 0; p < 4; ++p) bytes[p] = vga->Plane(p)[offset];
        return bytes;
    }
    std::unique_ptr<pc::Vga> vga = std::make_unique<pc::Vga>();
};

// Latches come from offset 0; the write goes to offset 1, which holds other bytes, so a
// pipeline that combined with the destination instead of the latches shows.
constexpr Planes kLatched = {0x0F, 0x33, 0x55, 0xF0};
// 0x99 is in none of the latched bytes, so a plane that the map mask keeps from the write can be
// told from one that got its latch back.
constexpr Planes kUntouched = {0x99, 0x99, 0x99, 0x99};

struct WriteCase {
    const char* name;
    uint8_t writeMode, function, rotate, setReset, enable, bitMask, mapMask, cpu;
    Planes expected;
};

// function is 0 for replace, 1 for AND, 2 for OR and 3 for XOR with the latch. In
// mode0_bitmask_keeps_latch, plane 0 takes the high half of 0xA5 and the low half of its latch
// 0x0F: 0xAF. In mode3_rotated_and_bitmask, 0xF0 rotated right by 2 is 0x3C, and the bit mask 0x3C
// leaves it so; set/reset 0x05 puts ones there in plane 0, so the latch 0x0F becomes 0x03 | 0x3C =
// 0x3F, while plane 1 gets zeros there and 0x33 becomes 0x03.
const WriteCase kWriteCases[] = {
    {"mode0_replace", 0, 0, 0, 0, 0, 0xFF, 0x0F, 0xA5, {0xA5, 0xA5, 0xA5, 0xA5}},
    {"mode0_bitmask_keeps_latch", 0, 0, 0, 0, 0, 0xF0, 0x0F, 0xA5, {0xAF, 0xA3, 0xA5, 0xA0}},
    {"mode0_and", 0, 1, 0, 0, 0, 0xFF, 0x0F, 0x3C, {0x0C, 0x30, 0x14, 0x30}},
    {"mode0_or", 0, 2, 0, 0, 0, 0xFF, 0x0F, 0x3C, {0x3F, 0x3F, 0x7D, 0xFC}},
    {"mode0_xor", 0, 3, 0, 0, 0, 0xFF, 0x0F, 0xFF, {0xF0, 0xCC, 0xAA, 0x0F}},
    {"mode0_xor_masked", 0, 3, 0, 0, 0, 0x81, 0x0F, 0xFF, {0x8E, 0xB2, 0xD4, 0x71}},
    {"mode0_rotate4", 0, 0, 4, 0, 0, 0xFF, 0x0F, 0x12, {0x21, 0x21, 0x21, 0x21}},
    {"mode0_rotate1", 0, 0, 1, 0, 0, 0xFF, 0x0F, 0x01, {0x80, 0x80, 0x80, 0x80}},
    {"mode0_set_reset_all", 0, 0, 0, 0x05, 0x0F, 0xFF, 0x0F, 0x00, {0xFF, 0x00, 0xFF, 0x00}},
    {"mode0_set_reset_some", 0, 0, 0, 0x01, 0x03, 0xFF, 0x0F, 0x5A, {0xFF, 0x00, 0x5A, 0x5A}},
    {"mode0_set_reset_masked", 0, 0, 0, 0x0A, 0x0F, 0x3C, 0x0F, 0xFF, {0x03, 0x3F, 0x41, 0xFC}},
    {"mode0_set_reset_xor", 0, 3, 0, 0x03, 0x0F, 0xFF, 0x0F, 0x00, {0xF0, 0xCC, 0x55, 0xF0}},
    {"mode0_map_mask", 0, 0, 0, 0, 0, 0xFF, 0x05, 0xA5, {0xA5, 0x99, 0xA5, 0x99}},
    {"mode1_copies_latches", 1, 3, 2, 0x0F, 0x0F, 0x0F, 0x0F, 0x00, {0x0F, 0x33, 0x55, 0xF0}},
    {"mode1_map_mask", 1, 0, 0, 0, 0, 0xFF, 0x0A, 0x00, {0x99, 0x33, 0x99, 0xF0}},
    {"mode2_colour", 2, 0, 0, 0, 0, 0xFF, 0x0F, 0x06, {0x00, 0xFF, 0xFF, 0x00}},
    {"mode2_masked", 2, 0, 0, 0, 0, 0x18, 0x0F, 0x09, {0x1F, 0x23, 0x45, 0xF8}},
    {"mode2_xor", 2, 3, 0, 0, 0, 0xFF, 0x0F, 0x0F, {0xF0, 0xCC, 0xAA, 0x0F}},
    {"mode2_ignores_rotate_and_set_reset", 2, 0, 3, 0x00, 0x0F, 0xFF, 0x0F, 0x01, {0xFF, 0x00, 0x00, 0x00}},
    {"mode3_cpu_is_mask", 3, 0, 0, 0x0C, 0x00, 0xFF, 0x0F, 0xF0, {0x0F, 0x03, 0xF5, 0xF0}},
    {"mode3_rotated_and_bitmask", 3, 0, 2, 0x05, 0x00, 0x3C, 0x0F, 0xF0, {0x3F, 0x03, 0x7D, 0xC0}},
    {"mode3_xor", 3, 3, 0, 0x0F, 0x00, 0xFF, 0x0F, 0xFF, {0xF0, 0xCC, 0xAA, 0x0F}},
    {"mode3_map_mask", 3, 0, 0, 0x0F, 0x00, 0xFF, 0x03, 0xFF, {0xFF, 0xFF, 0x99, 0x99}},
    {"mode0_set_reset_and", 0, 1, 0, 0x0C, 0x0F, 0xFF, 0x0F, 0x00, {0x00, 0x00, 0x55, 0xF0}},
    {"mode0_set_reset_some_or_rotated", 0, 2, 1, 0x01, 0x05, 0xFF, 0x0F, 0x81, {0xFF, 0xF3, 0x55, 0xF0}},
    {"mode1_ignores_function_and_bit_mask", 1, 2, 0, 0x00, 0x00, 0x00, 0x0F, 0xFF, {0x0F, 0x33, 0x55, 0xF0}},
    {"mode2_and", 2, 1, 0, 0x00, 0x00, 0xFF, 0x0F, 0x05, {0x0F, 0x00, 0x55, 0x00}},
    {"mode2_or_masked", 2, 2, 0, 0x00, 0x00, 0x3C, 0x0F, 0x0A, {0x0F, 0x3F, 0x55, 0xFC}},
    {"mode2_map_mask", 2, 0, 0, 0x00, 0x00, 0xFF, 0x06, 0x0F, {0x99, 0xFF, 0xFF, 0x99}},
    {"mode3_and", 3, 1, 0, 0x06, 0x00, 0xFF, 0x0F, 0x3C, {0x03, 0x33, 0x55, 0xC0}},
    {"mode3_or_rotated", 3, 2, 4, 0x09, 0x00, 0xFF, 0x0F, 0xF0, {0x0F, 0x33, 0x55, 0xFF}},
    {"mode3_xor_ignores_enable", 3, 3, 0, 0x05, 0x0F, 0x81, 0x0F, 0xFF, {0x8E, 0x33, 0xD4, 0xF0}},
    {"map_mask_none", 0, 0, 0, 0x00, 0x00, 0xFF, 0x00, 0xA5, {0x99, 0x99, 0x99, 0x99}},
};

// Lets a failed case print its name instead of the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class VgaWrite : public VgaTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(VgaWrite, Pipeline) {
    const WriteCase& c = GetParam();
    Fill(0, kLatched);
    Fill(1, kUntouched);
    vga->Read(0);
    Gc(5, c.writeMode);
    // The rotate count is in bits 0 to 2 and the function in bits 3 and 4: function 2 with rotate
    // 1 gives 0x11.
    Gc(3, static_cast<uint8_t>(c.function << 3 | c.rotate));
    Gc(0, c.setReset);
    Gc(1, c.enable);
    Gc(8, c.bitMask);
    Seq(2, c.mapMask);
    vga->Write(1, c.cpu);
    EXPECT_EQ(At(1), c.expected);
    EXPECT_EQ(At(0), kLatched);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be
// different.
INSTANTIATE_TEST_SUITE_P(Cases, VgaWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VgaTest, ReadModeZeroPicksThePlaneAndLatchesAll) {
    Fill(7, {0x11, 0x22, 0x44, 0x88});
    for (uint8_t p = 0; p < 4; ++p) {
        Gc(4, p);
        EXPECT_EQ(vga->Read(7), 0x11 << p);
    }
    // Latches also come from reads in read mode 1; a write does not load them.
    Fill(9, {0xAB, 0xCD, 0xEF, 0x01});
    // Bit 3 of register 5 selects read mode 1 and the low two bits the write mode, so 0x01 below
    // switches to write mode 1, which stores the latches.
    Gc(5, 0x08);
    vga->Read(9);
    Gc(5, 0x01);
    vga->Write(10, 0);
    // Had the write to 10 reloaded the latches, it would have taken the zeros that were there, and
    // 11 would get those.
    vga->Write(11, 0);
    EXPECT_EQ(At(10), (Planes{0xAB, 0xCD, 0xEF, 0x01}));
    EXPECT_EQ(At(11), (Planes{0xAB, 0xCD, 0xEF, 0x01}));
}

struct CompareCase {
    // A set bit in dontCare makes its plane count; a clear one leaves it out. With 0x0B plane 2 is
    // out, so compare 5 (0101) matches colour 1 as well: pixel 1 is bit 6 and pixel 5 is bit 2,
    // giving 0x44.
    uint8_t compare, dontCare, expected;
};

TEST_F(VgaTest, ReadModeOneComparesColours) {
    // Pixel i of the byte has colour i (0..7).
    Fill(3, {0x55, 0x33, 0x0F, 0x00});
    const CompareCase cases[] = {
        {0x05, 0x0F, 0x04},  // only pixel 5
        {0x05, 0x0B, 0x44},  // plane 2 ignored: colours 1 and 5
        {0x00, 0x00, 0xFF},  // nothing compared: all match
        {0x08, 0x0F, 0x00},  // colour 8 is nowhere
        {0x00, 0x08, 0xFF},  // plane 3 only, all zero
    };
    Gc(5, 0x08);
    for (const CompareCase& c : cases) {
        Gc(2, c.compare);
        Gc(7, c.dontCare);
        EXPECT_EQ(vga->Read(3), c.expected) << int(c.compare) << " " << int(c.dontCare);
    }
}

// The text engines paint a run of bytes by reading each and writing it back under a bit mask:
// every write combines with the latches of the read before it, whichever address that read.
TEST_F(VgaTest, LatchesHoldFromOneReadToTheNext) {
    Fill(20, {0xF0, 0xF0, 0x00, 0x00});  // colour 3 on the left, 0 on the right
    Fill(21, {0x00, 0x00, 0xF0, 0xF0});  // colour 12 on the left
    Gc(0, 0x05);
    Gc(1, 0x0F);
    Gc(8, 0x0F);
    vga->Read(20);
    vga->Write(20, 0xFF);
    // The bit mask 0x0F gives the right half the set/reset colour 5 (planes 0 and 2), and the left
    // half keeps colour 3 from the latches.
    EXPECT_EQ(At(20), (Planes{0xFF, 0xF0, 0x0F, 0x00}));
    vga->Read(21);
    Gc(0, 0x0A);  // register changes between the read and the write leave the latches alone
    Gc(8, 0x03);
    vga->Write(21, 0xFF);
    // The two rightmost pixels take colour 10 (planes 1 and 3), the other six come from the
    // latches: plane 3 is 0xF0 | 0x03 = 0xF3.
    EXPECT_EQ(At(21), (Planes{0x00, 0x03, 0xF0, 0xF3}));
    vga->Write(22, 0xFF);  // no read: still the latches of 21
    EXPECT_EQ(At(22), (Planes{0x00, 0x03, 0xF0, 0xF3}));
}

// A mode set puts the whole pipeline back, not only the registers that read back.
TEST_F(VgaTest, ModeSetResetsThePipeline) {
    Fill(0, {0xFF, 0xFF, 0xFF, 0xFF});
    vga->Read(0);
    Gc(0, 0x0F);
    Gc(1, 0x0F);
    Gc(2, 0x0F);
    Gc(3, 0x18);
    Gc(4, 0x02);
    Gc(8, 0x00);
    Seq(2, 0x01);
    vga->SetMode(0x12);
    vga->Write(5, 0xA5);
    // A setting left over would show: the bit mask 0x00 would store the latches, set/reset would
    // ignore the 0xA5, and the map mask 0x01 would reach plane 0 alone.
    EXPECT_EQ(At(5), (Planes{0xA5, 0xA5, 0xA5, 0xA5}));
    Gc(5, 0x01);
    vga->Write(6, 0xFF);  // the latches are cleared too
    EXPECT_EQ(At(6), (Planes{0x00, 0x00, 0x00, 0x00}));
    Gc(5, 0x08);
    Gc(7, 0x0F);
    EXPECT_EQ(vga->Read(5), 0x5A);  // colour 0, the default compare colour, where the byte is 0
}

// Indices past the last register reach nothing: neither the registers nor the pipeline.
TEST_F(VgaTest, RegisterIndicesPastTheLastAreIgnored) {
    // 0x18 and 0x12 share their low four bits with the bit mask (8) and the map mask (2), so a
    // decoder that cut the index short would clear those.
    Gc(9, 0x00);
    Gc(0x18, 0x00);
    Seq(5, 0x00);
    Seq(0x12, 0x00);
    vga->Write(3, 0x3C);
    EXPECT_EQ(At(3), (Planes{0x3C, 0x3C, 0x3C, 0x3C}));
    vga->Out(0x3CE, 8);
    EXPECT_EQ(vga->In(0x3CF), 0xFF);
    vga->Out(0x3C4, 2);
    EXPECT_EQ(vga->In(0x3C5), 0x0F);
}

TEST_F(VgaTest, WriteToNoPlaneLeavesTheVersion) {
    Seq(2, 0x00);
    const uint64_t before = vga->Version();
    vga->Write(0, 0xFF);
    EXPECT_EQ(vga->Version(), before);
    Seq(2, 0x08);
    vga->Write(0, 0xFF);
    EXPECT_GT(vga->Version(), before);
    EXPECT_EQ(At(0), (Planes{0x00, 0x00, 0x00, 0xFF}));
}

TEST_F(VgaTest, ModeSetLoadsBiosDefaults) {
    // Each of these changes something the mode set must put back. DAC entry 20 is 0x14, the one
    // palette entry 6 shows through, so leaving it changed would spoil colour 6 below.
    vga->Plane(2)[100] = 0x5A;
    Gc(5, 0x03);
    Gc(8, 0x0F);
    Seq(2, 0x01);
    vga->SetPaletteEntry(3, 9);
    vga->SetDacRgb(20, 1, 2, 3);
    vga->SetMode(0x12);
    EXPECT_EQ(vga->Mode(), 0x12);
    EXPECT_TRUE(vga->Graphics());
    EXPECT_EQ(vga->Plane(2)[100], 0);
    const uint8_t expectedPalette[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(vga->PaletteEntry(k), expectedPalette[k]) << k;
    vga->Out(0x3CE, 5);
    EXPECT_EQ(vga->In(0x3CF), 0x00);
    vga->Out(0x3CE, 3);
    EXPECT_EQ(vga->In(0x3CF), 0x00);
    vga->Out(0x3CE, 8);
    EXPECT_EQ(vga->In(0x3CF), 0xFF);
    vga->Out(0x3C4, 2);
    EXPECT_EQ(vga->In(0x3C5), 0x0F);

    // The 16 entries show the programs' 16 colours.
    for (int k = 0; k < 16; ++k) {
        uint8_t r, g, b;
        vga->DacRgb(expectedPalette[k], &r, &g, &b);
        const zqtest::Dac& want = zqtest::kTurboC[size_t(k)];
        EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{want.r, want.g, want.b})) << k;
    }
    const std::array<uint32_t, 16> colours = vga->Colours();
    // The words are 0xAARRGGBB with the 6-bit components widened to 8: (42, 21, 0) becomes AA, 55,
    // 00.
    EXPECT_EQ(colours[6], 0xFFAA5500u);
    EXPECT_EQ(colours[8], 0xFF555555u);
    EXPECT_EQ(colours[15], 0xFFFFFFFFu);
}

TEST_F(VgaTest, DacPortsAutoIncrementAndWrap) {
    vga->Out(0x3C8, 5);
    // Three writes make one entry and the index then steps on, so this fills 5 and 6. The last
    // byte 0xFF is kept as 6 bits, 0x3F.
    for (uint8_t v : {10, 11, 12, 13, 14, 0xFF}) vga->Out(0x3C9, v);
    // The second triple goes to entry 0, as the index wraps after 255.
    vga->Out(0x3C8, 255);
    for (uint8_t v : {1, 2, 3, 4, 5, 6}) vga->Out(0x3C9, v);
    // A triple left unfinished is dropped when a new index is set.
    vga->Out(0x3C8, 7);
    vga->Out(0x3C9, 40);
    vga->Out(0x3C8, 8);
    EXPECT_EQ(vga->In(0x3C8), 8);

    vga->Out(0x3C7, 5);
    EXPECT_EQ(vga->In(0x3C7), 0x03);
    std::vector<int> read;
    for (int i = 0; i < 6; ++i) read.push_back(vga->In(0x3C9));
    EXPECT_EQ(read, (std::vector<int>{10, 11, 12, 13, 14, 0x3F}));
    vga->Out(0x3C7, 255);
    read.clear();
    for (int i = 0; i < 6; ++i) read.push_back(vga->In(0x3C9));
    EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    uint8_t r, g, b;
    vga->DacRgb(7, &r, &g, &b);
    // Entry 7 still has the grey of the mode set; the lone 40 did not reach it.
    EXPECT_EQ((std::array<uint8_t, 3>{r, g, b}), (std::array<uint8_t, 3>{42, 42, 42}));
}

TEST_F(VgaTest, AttributeFlipFlopResetByInputStatus) {
    vga->Out(0x3C0, 0x06);
    vga->Out(0x3C0, 0x3A);
    EXPECT_EQ(vga->PaletteEntry(6), 0x3A);
    vga->Out(0x3C0, 0x02);  // an index, then the flip-flop goes back to index
    vga->In(0x3DA);
    // The read of 0x3DA makes this an index again: 0x21 is entry 1 with bit 5 set, which keeps the
    // display on. Without the reset it would be taken as the value of entry 2.
    vga->Out(0x3C0, 0x21);
    vga->Out(0x3C0, 0x2A);
    EXPECT_EQ(vga->PaletteEntry(1), 0x2A);
    EXPECT_EQ(vga->PaletteEntry(2), 0x02);
    vga->In(0x3DA);
    vga->Out(0x3C0, 0x21);
    EXPECT_EQ(vga->In(0x3C1), 0x2A);
}

TEST_F(VgaTest, RetraceBitChangesSoWaitsEnd) {
    const uint8_t first = vga->In(0x3DA) & 0x08;
    // Two reads in a row must differ, so a program's loop that waits for the bit to be set or
    // cleared comes to an end.
    EXPECT_NE(vga->In(0x3DA) & 0x08, first);
}

TEST_F(VgaTest, VisibleChangesGrowTheVersion) {
    uint64_t v = vga->Version();
    auto grew = [&] {
        const bool g = vga->Version() > v;
        // Moves the mark on, so each check covers only the step since the last one.
        v = vga->Version();
        return g;
    };
    vga->Write(0, 1);
    EXPECT_TRUE(grew());
    vga->SetPaletteEntry(1, 2);
    EXPECT_TRUE(grew());
    vga->SetDacRgb(1, 2, 3, 4);
    EXPECT_TRUE(grew());
    vga->Out(0x3C8, 0);
    for (int i = 0; i < 3; ++i) vga->Out(0x3C9, 1);
    EXPECT_TRUE(grew());
    vga->In(0x3DA);
    vga->Out(0x3C0, 3);
    vga->Out(0x3C0, 9);
    EXPECT_TRUE(grew());
    vga->Touch();
    EXPECT_TRUE(grew());
}

TEST_F(VgaTest, RenderShowsEveryPixelThroughPaletteAndDac) {
    // 38400 bytes are 80 a row for 480 rows. The factors 37, 53, 69 and 85 give the planes
    // different patterns, so swapped planes show.
    for (size_t i = 0; i < 38400; ++i)
        for (int p = 0; p < 4; ++p) vga->Plane(p)[i] = static_cast<uint8_t>(i * (37 + 16 * p) + p * 11);
    vga->SetPaletteEntry(3, 0x14);
    vga->SetDacRgb(0x14, 63, 0, 21);
    const std::array<uint32_t, 16> colours = vga->Colours();
    EXPECT_EQ(colours[3], 0xFFFF0055u);

    const pc::render::Planes planes = {vga->Plane(0), vga->Plane(1), vga->Plane(2), vga->Plane(3)};
    using Converter = std::function<void(uint32_t*, size_t)>;
    const std::pair<const char*, Converter> converters[] = {
        {"Render", [&](uint32_t* out, size_t pitch) { vga->Render(out, pitch); }},
        {"Portable", [&](uint32_t* out, size_t pitch) { pc::render::Portable(planes, colours, out, pitch, 480); }},
        {"Avx2",
         [&](uint32_t* out, size_t pitch) {
             // When Avx2 returns false, Portable fills the buffer, so the comparison below still
             // has pixels to check.
             if (!pc::render::Avx2(planes, colours, out, pitch, 480))
                 pc::render::Portable(planes, colours, out, pitch, 480);
         }},
    };
    // Ten pixels wider than a row: the filler there must survive, which catches a converter
    // writing past 640.
    const size_t pitch = 650;
    for (const auto& [name, convert] : converters) {
        std::vector<uint32_t> out(pitch * 480, 0x12345678u);
        convert(out.data(), pitch);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(out[y * pitch + x], colours[vga->PixelIndex(x, y)]) << name << " " << x << "," << y;
            for (size_t x = 640; x < pitch; ++x) ASSERT_EQ(out[y * pitch + x], 0x12345678u) << name;
        }
    }
}

// A window that sends only the rows that changed renders only those.
TEST_F(VgaTest, RenderOfSomeRowsIsThoseRowsOfTheWholeScreen) {
    for (size_t i = 0; i < 38400; ++i)
        for (int p = 0; p < 4; ++p) vga->Plane(p)[i] = static_cast<uint8_t>(i * (41 + 8 * p) + p * 7);
    std::vector<uint32_t> whole(640 * 480);
    vga->Render(whole.data(), 640);
    const struct { int first, rows; } bands[] = {{0, 1}, {93, 42}, {200, 1}, {479, 1}, {0, 480}};
    const size_t pitch = 650;
    for (const auto& band : bands) {
        std::vector<uint32_t> out(pitch * band.rows + 1, 0x12345678u);
        vga->Render(out.data(), pitch, band.first, band.rows);
        // Output starts at row 0 of the buffer whatever the band: for {93, 42}, row 0 holds screen
        // row 93 and row 41 holds 134.
        for (int y = 0; y < band.rows; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(out[y * pitch + x], whole[(band.first + y) * 640 + x]) << band.first << "+" << y << " " << x;
        EXPECT_EQ(out.back(), 0x12345678u) << "past the rows asked for, from " << band.first;
    }
}

TEST_F(VgaTest, PixelIndexReadsThePlaneBits) {
    // Byte 1 of row 2 covers pixels 8 to 15, the top bit being the leftmost. Pixel 8 has planes 0
    // and 2 set, 1 + 4 = 5; pixel 15 has only plane 3, which is 8.
    Fill(80 * 2 + 1, {0x80, 0x00, 0x80, 0x01});
    EXPECT_EQ(vga->PixelIndex(8, 2), 5);
    EXPECT_EQ(vga->PixelIndex(15, 2), 8);
    EXPECT_EQ(vga->PixelIndex(9, 2), 0);
    EXPECT_EQ(vga->PixelIndex(-1, 2), 0);
    EXPECT_EQ(vga->PixelIndex(640, 479), 0);
}

}  // namespace
