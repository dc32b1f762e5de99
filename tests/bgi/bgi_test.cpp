/*
 * Checks the BGI graphics library on a headless VGA: opening and detection, lines, bars, images,
 * palette, text and refused arguments. The tests draw through the library and read back with
 * getpixel or straight from the VGA's planes, where writes outside the picture show too. The
 * machine, its VGA and the library's state belong to the whole process, so they are reset in that
 * order before the screen is opened. The XOR checks rest on a pixel drawn twice vanishing again.
 */
#include "bgi/graphics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bgi/testing.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"
#include "pc/services/dos.h"
#include "pc/testing.h"
#include "tests/support/workdir.h"

namespace {

using namespace bgi;

// The screen's colour indices from (x1, y) to (x2, y) as hex digits.
std::string Pixels(int x1, int x2, int y) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += "0123456789ABCDEF"[getpixel(x, y)];
    return s;
}

// Plane p starts at p * 65536 in the result. Only the first 480 * 80 = 38400 bytes of a plane are
// visible, so comparing two of these snapshots also finds writes below the picture, which getpixel
// can't reach.
std::vector<uint8_t> AllPlanes() {
    std::vector<uint8_t> bytes;
    for (int p = 0; p < 4; ++p)
        bytes.insert(bytes.end(), pc::TheVga().Plane(p), pc::TheVga().Plane(p) + pc::Vga::kPlaneSize);
    return bytes;
}

// Registering the driver first spares the test an EGAVGA.BGI file. It has to be repeated after
// each bgi::testing::Reset, which forgets it. A failed ASSERT leaves only this helper; the calling
// test runs on.
void Open() {
    registerbgidriver(EGAVGA_driver);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
}

// Gives each test an open 640x480 screen, all index 0, with colour 15, solid lines and solid fill
// as the defaults. The machine is reset first because that replaces the VGA the library then
// opens.
class Bgi : public ::testing::Test {
protected:
    void SetUp() override {
        pc::testing::Reset();
        bgi::testing::Reset();
        Open();
    }
    void TearDown() override { closegraph(); }
};

TEST(BgiOpen, InitgraphClearsAndLoadsPowerOnPaletteClosegraphReturnsToText) {
    pc::testing::Reset();
    bgi::testing::Reset();
    pc::TheVga().Plane(1)[500] = 0xFF;
    Open();
    EXPECT_EQ(pc::bios::VideoMode(), 0x12);
    EXPECT_EQ(pc::TheVga().Plane(1)[500], 0);
    EXPECT_EQ(getmaxx(), 639);
    EXPECT_EQ(getmaxy(), 479);
    palettetype palette{};
    getpalette(&palette);
    // Entries 0-7 name DAC registers 0-7 but for brown, 6, which names 20; entries 8-15 name
    // 56-63.
    const signed char powerOn[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    EXPECT_EQ(palette.size, 16);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(palette.colors[k], powerOn[k]) << k;
    setcolor(3);
    closegraph();
    EXPECT_EQ(pc::bios::VideoMode(), 3);
    Open();
    EXPECT_EQ(getcolor(), 15);  // opening again starts from the defaults
    closegraph();
}

struct OpenCase {
    const char* name;
    int driver, mode;
    bool registered;
    bool driverFile;
    int expected;
};

TEST(BgiOpen, InitgraphChecksDriverModeAndDriverFile) {
    const zqtest::WorkDir dir;
    const OpenCase cases[] = {
        {"registered", VGA, VGAHI, true, false, grOk},
        {"detected", DETECT, 0, true, false, grOk},
        {"low_mode", VGA, VGALO, true, false, grInvalidMode},
        {"ega_driver", EGA, EGAHI, true, false, grInvalidDriver},
        {"no_driver_file", VGA, VGAHI, false, false, grFileNotFound},
        {"driver_file", VGA, VGAHI, false, true, grOk},
    };
    for (const OpenCase& c : cases) {
        // A case must not inherit the driver registration of the one before: no_driver_file
        // follows cases that registered the driver and still expects grFileNotFound.
        pc::testing::Reset();
        pc::dos::Reset();
        bgi::testing::Reset();
        std::filesystem::remove(dir / "EGAVGA.BGI");
        if (c.driverFile) std::fclose(std::fopen((dir / "EGAVGA.BGI").c_str(), "wb"));
        if (c.registered) {
            EXPECT_EQ(registerbgidriver(EGAVGA_driver), VGA);
        }
        int driver = c.driver, mode = c.mode;
        const std::string path = pc::dos::DosPath(dir.Path().string());
        initgraph(&driver, &mode, path.c_str());
        EXPECT_EQ(graphresult(), c.expected) << c.name;
        EXPECT_EQ(graphresult(), grOk) << c.name;  // reading the result clears it
        EXPECT_EQ(pc::bios::VideoMode(), c.expected == grOk ? 0x12 : 3) << c.name;
        if (c.expected == grOk) {
            EXPECT_EQ(driver, VGA) << c.name;
        }
        closegraph();
    }
    int dummy = 0;
    EXPECT_EQ(registerbgidriver(&dummy), grInvalidDriver);
}

struct DetectCase {
    pc::Adapter adapter;
    int driver, mode;
};

TEST(BgiOpen, DetectgraphFollowsTheAdapter) {
    const DetectCase cases[] = {
        {pc::Adapter::kVga, VGA, VGAHI},
        {pc::Adapter::kMono, VGA, VGAHI},
        {pc::Adapter::kEga, EGA, EGAHI},
        {pc::Adapter::kNone, grNotDetected, 0},
    };
    for (const DetectCase& c : cases) {
        pc::testing::Options options;
        options.adapter = c.adapter;
        pc::testing::Reset("", options);
        bgi::testing::Reset();
        int driver = -1, mode = -1;
        detectgraph(&driver, &mode);
        EXPECT_EQ(driver, c.driver) << static_cast<int>(c.adapter);
        EXPECT_EQ(mode, c.mode) << static_cast<int>(c.adapter);
        // Reading the result clears what detectgraph may have left, so that the check below sees
        // the result of initgraph alone.
        graphresult();
        registerbgidriver(EGAVGA_driver);
        driver = DETECT;
        initgraph(&driver, &mode, "");
        // An EGA is detected but can't be opened: for it, as for no adapter, initgraph with DETECT
        // gives grNotDetected.
        EXPECT_EQ(graphresult(), c.driver == VGA ? grOk : grNotDetected) << static_cast<int>(c.adapter);
        closegraph();
    }
}

struct LineCase {
    const char* name;
    int style;
    // Bit 15 belongs to the first pixel drawn, and the 16 bits repeat from the 17th pixel on; the
    // styles other than USERBIT_LINE ignore it.
    unsigned pattern;
    int x1, y1, x2, y2;
    const char* expected;  // the pixels of the line's bounding row or column, first to last
};

// 0x4444 is 0100 four times over, so from x 0 the pixels 1, 5, 9, 13 and 17 light; drawn from 19
// down to 0 the same mask lights 18, 14, 10, 6 and 2. The dotted row matches the mask 0xCCCC and
// the dashed one 0xF8F8.
TEST_F(Bgi, LinePatternsStartAtTheFirstEndPoint) {
    const LineCase cases[] = {
        {"solid", SOLID_LINE, 0, 2, 10, 9, 10, "FFFFFFFF"},
        {"user_4444", USERBIT_LINE, 0x4444, 0, 10, 19, 10, "0F000F000F000F000F00"},
        {"user_1111", USERBIT_LINE, 0x1111, 0, 10, 19, 10, "000F000F000F000F000F"},
        {"user_5555", USERBIT_LINE, 0x5555, 0, 10, 19, 10, "0F0F0F0F0F0F0F0F0F0F"},
        {"user_backwards", USERBIT_LINE, 0x4444, 19, 10, 0, 10, "00F000F000F000F000F0"},
        {"user_wraps", USERBIT_LINE, 0x8001, 0, 10, 19, 10, "F00000000000000FF000"},
        {"dotted", DOTTED_LINE, 0, 0, 10, 19, 10, "FF00FF00FF00FF00FF00"},
        {"dashed", DASHED_LINE, 0, 0, 10, 19, 10, "FFFFF000FFFFF000FFFF"},
        {"one_pixel", USERBIT_LINE, 0x8000, 7, 10, 7, 10, "F"},
    };
    for (const LineCase& c : cases) {
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, 639, 479);
        setlinestyle(c.style, c.pattern, NORM_WIDTH);
        line(c.x1, c.y1, c.x2, c.y2);
        const int from = std::min(c.x1, c.x2), to = std::max(c.x1, c.x2);
        EXPECT_EQ(Pixels(from, to, c.y1), c.expected) << c.name;
        EXPECT_EQ(Pixels(0, 639, c.y1 - 1), std::string(640, '0')) << c.name;
    }
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, 639, 479);
    setlinestyle(USERBIT_LINE, 0x1111, NORM_WIDTH);
    line(30, 5, 30, 24);
    std::string column;
    for (int y = 5; y <= 24; ++y) column += "0123456789ABCDEF"[getpixel(30, y)];
    EXPECT_EQ(column, "000F000F000F000F000F");
}

TEST_F(Bgi, DiagonalLineIncludesBothEndPoints) {
    setcolor(9);
    line(100, 200, 105, 203);
    const std::set<std::pair<int, int>> expected = {{100, 200}, {101, 201}, {102, 201},
                                                    {103, 202}, {104, 202}, {105, 203}};
    std::set<std::pair<int, int>> drawn;
    for (int y = 195; y <= 210; ++y)
        for (int x = 95; x <= 110; ++x)
            if (getpixel(x, y) == 9) drawn.insert({x, y});
    EXPECT_EQ(drawn, expected);
}

TEST_F(Bgi, XorFiguresDrawnTwiceRestoreTheScreen) {
    for (int i = 0; i < 16; ++i) {
        setfillstyle(SOLID_FILL, i);
        bar(i * 40, 0, i * 40 + 39, 479);
    }
    const std::vector<uint8_t> before = AllPlanes();
    setwritemode(XOR_PUT);
    setcolor(13);
    for (unsigned pattern : {0xFFFFu, 0x4444u, 0x5555u}) {
        setlinestyle(USERBIT_LINE, pattern, NORM_WIDTH);
        rectangle(35, 20, 300, 400);
        line(0, 479, 639, 3);
        line(5, 5, 5, 300);
        // Without this a library that draws nothing would pass.
        EXPECT_NE(AllPlanes(), before);
        rectangle(35, 20, 300, 400);
        line(0, 479, 639, 3);
        line(5, 5, 5, 300);
        EXPECT_EQ(AllPlanes(), before) << pattern;
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    // A line of one point must draw it just once: 0110 ^ 1101 = 1011, which is 11, while a second
    // stroke would bring back 6.
    line(240, 50, 240, 50);  // colour 6 under it
    EXPECT_EQ(getpixel(240, 50), 6 ^ 13);
}

// In XOR a corner drawn by both a horizontal and a vertical side would go dark again. The figure
// is 11 by 6 pixels: two rows of 11 and two columns of the 4 between them make 30.
TEST_F(Bgi, RectangleDrawsEachOutlinePixelOnce) {
    setwritemode(XOR_PUT);
    setcolor(15);
    rectangle(20, 15, 10, 10);  // corners in any order
    int lit = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edge = (x == 10 || x == 20) && y >= 10 && y <= 15;
            const bool side = (y == 10 || y == 15) && x >= 10 && x <= 20;
            EXPECT_EQ(getpixel(x, y), edge || side ? 15u : 0u) << x << "," << y;
            lit += getpixel(x, y) != 0;
        }
    EXPECT_EQ(lit, 2 * 11 + 2 * 4);
    rectangle(50, 50, 50, 50);
    rectangle(60, 50, 64, 50);
    EXPECT_EQ(Pixels(49, 65, 50), "0F000000000FFFFF0");
}

struct BarCase {
    int left, top, right, bottom;
};

TEST_F(Bgi, BarFillsBothCornersInAnyOrderWithoutOutline) {
    const BarCase cases[] = {{3, 2, 17, 4}, {17, 4, 3, 2}, {17, 2, 3, 4}, {3, 4, 17, 2}};
    for (const BarCase& c : cases) {
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, 40, 10);
        setcolor(4);
        setfillstyle(SOLID_FILL, 12);
        bar(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(Pixels(0, 20, 1), "000000000000000000000");
        for (int y = 2; y <= 4; ++y) EXPECT_EQ(Pixels(0, 20, y), "000CCCCCCCCCCCCCCC000") << y;
        EXPECT_EQ(Pixels(0, 20, 5), "000000000000000000000");
    }
    // The write mode is for lines only; EMPTY_FILL fills with index 0.
    setwritemode(XOR_PUT);
    setfillstyle(SOLID_FILL, 9);
    // XOR over the C at x 3-7 would give 9 ^ 12 = 5; the fill replaces it with 9, and x 8 keeps
    // its C.
    bar(0, 3, 7, 3);
    EXPECT_EQ(Pixels(0, 8, 3), "99999999C");
    setfillstyle(EMPTY_FILL, 9);
    bar(1, 3, 6, 3);
    EXPECT_EQ(Pixels(0, 8, 3), "90000009C");
}

TEST_F(Bgi, PixelsOffTheScreenChangeNothing) {
    putpixel(0, 0, 5);
    putpixel(639, 479, 10);
    EXPECT_EQ(getpixel(0, 0), 5u);
    EXPECT_EQ(getpixel(639, 479), 10u);
    const std::vector<uint8_t> before = AllPlanes();
    putpixel(-1, 0, 15);
    putpixel(640, 0, 15);
    putpixel(0, 480, 15);
    putpixel(0, -1, 15);
    setfillstyle(SOLID_FILL, 15);
    bar(-50, 480, 700, 900);
    bar(640, -5, 900, 500);
    line(-100, -1, 700, -1);
    line(-3, 485, 2000, 485);
    outtextxy(636, 479 + 1, "W");
    EXPECT_EQ(AllPlanes(), before);
    EXPECT_EQ(getpixel(-1, 5), 0u);
    bar(-10, -10, 2, 1);
    EXPECT_EQ(Pixels(0, 4, 0), "FFF00");
    EXPECT_EQ(Pixels(0, 4, 2), "00000");
}

struct SizeCase {
    int width, height;
    unsigned bytes;
};

// A record is 4 bytes of size, the rows and 2 spare bytes; a row is four planes of width / 8 bytes
// rounded up. So 20x20 takes 6 + 20 * 4 * 3 = 246, and 9x1 takes 6 + 8 = 14. The corners may come
// in either order. The full screen needs more than 16 bits.
TEST(BgiImage, ImagesizeIsTheRecordSize) {
    const SizeCase cases[] = {{2, 2, 14},    {16, 16, 134}, {20, 20, 246},     {16, 32, 262},
                              {32, 32, 518}, {40, 40, 806}, {100, 100, 5206},  {201, 201, 20910},
                              {1, 1, 10},    {9, 1, 14},    {640, 480, 153606}};
    for (const SizeCase& c : cases) {
        EXPECT_EQ(imagesize(10, 20, 10 + c.width - 1, 20 + c.height - 1), c.bytes) << c.width << "x" << c.height;
        EXPECT_EQ(imagesize(10 + c.width - 1, 20 + c.height - 1, 10, 20), c.bytes) << c.width << "x" << c.height;
    }
}

TEST_F(Bgi, GetimageWritesPlanesThreeToZeroPerRow) {
    // Row 0: pixel i has colour i; row 1: all 15 but the last, 8. Neighbours outside are 15.
    for (int i = 0; i < 10; ++i) {
        putpixel(13 + i, 40, i);
        putpixel(13 + i, 41, i == 9 ? 8 : 15);
    }
    for (int y : {40, 41}) {
        putpixel(12, y, 15);
        putpixel(23, y, 15);
    }
    // imagesize gives 6 + 2 * 4 * 2 = 22; two bytes more, and 0xEE throughout, show how far
    // getimage writes: 20 bytes.
    std::vector<uint8_t> record(imagesize(13, 40, 22, 41) + 2, 0xEE);
    ASSERT_EQ(record.size(), 24u);
    getimage(13, 40, 22, 41, record.data());
    // Plane 3 of row 0 has the bits of colours 8 and 9 alone, 00 C0. The six bits after the tenth
    // pixel stay 0 although the neighbour on the right is 15.
    const std::vector<uint8_t> expected = {
        0x09, 0x00, 0x01, 0x00,                          // width - 1, height - 1
        0x00, 0xC0, 0x0F, 0x00, 0x33, 0x00, 0x55, 0x40,  // row 0: planes 3, 2, 1, 0
        0xFF, 0xC0, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80,  // row 1
        0xEE, 0xEE,                                      // the spare bytes are left alone
        0xEE, 0xEE,
    };
    EXPECT_EQ(record, expected);
}

struct PutCase {
    int op;
    const char* expected;
};

// For the first pixel, 3 over 6: COPY 3, XOR 5, OR 7, AND 2 and NOT 12, which is 15 - 3 and
// ignores the screen. Put at x 37, the picture crosses the byte boundary at 40, and the 7s beside
// it must survive.
TEST_F(Bgi, PutimageCombinesByEachOperation) {
    // The picture 3 C 5 9 at (0, 100); the screen under it 6 A F 0 between neighbours of 7.
    const int picture[] = {0x3, 0xC, 0x5, 0x9};
    for (int i = 0; i < 4; ++i) putpixel(i, 100, picture[i]);
    std::vector<uint8_t> record(imagesize(0, 100, 3, 100));
    getimage(0, 100, 3, 100, record.data());
    const PutCase cases[] = {
        {COPY_PUT, "73C597"}, {XOR_PUT, "756A97"}, {OR_PUT, "77EF97"}, {AND_PUT, "728507"}, {NOT_PUT, "7C3A67"},
    };
    for (const PutCase& c : cases) {
        const int screen[] = {7, 0x6, 0xA, 0xF, 0x0, 7};
        for (int i = 0; i < 6; ++i) putpixel(36 + i, 200, screen[i]);
        putimage(37, 200, record.data(), c.op);
        EXPECT_EQ(Pixels(36, 41, 200), c.expected) << c.op;
        EXPECT_EQ(Pixels(36, 41, 199), "000000") << c.op;
        EXPECT_EQ(Pixels(36, 41, 201), "000000") << c.op;
    }
}

// The copy goes to x 301, the same bit position as its source at 5, then to 299 and 400, which
// need the rows shifted to other bits; at 21 pixels a row ends within a byte.
TEST_F(Bgi, PutimageRoundTripsAndXorTwiceRestores) {
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 21; ++x) putpixel(5 + x, 7 + y, (x * 3 + y * 5) % 16);
    std::vector<uint8_t> record(imagesize(5, 7, 25, 36));
    getimage(5, 7, 25, 36, record.data());
    putimage(301, 150, record.data(), COPY_PUT);
    for (int y = 0; y < 30; ++y) ASSERT_EQ(Pixels(301, 321, 150 + y), Pixels(5, 25, 7 + y)) << y;

    const std::vector<uint8_t> before = AllPlanes();
    putimage(299, 149, record.data(), XOR_PUT);
    EXPECT_NE(AllPlanes(), before);
    putimage(299, 149, record.data(), XOR_PUT);
    EXPECT_EQ(AllPlanes(), before);

    putimage(400, 10, record.data(), NOT_PUT);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 21; ++x) ASSERT_EQ(getpixel(400 + x, 10 + y), 15 - getpixel(5 + x, 7 + y));
}

TEST_F(Bgi, ImagesAcrossTheScreenEdgeAreClipped) {
    setfillstyle(SOLID_FILL, 11);
    bar(630, 470, 639, 479);
    std::vector<uint8_t> record(imagesize(630, 470, 649, 489));
    getimage(630, 470, 649, 489, record.data());
    EXPECT_EQ(record[0], 19);
    // Row 0, plane 0 (the last of the four): ten pixels of 11 then ten off the screen.
    EXPECT_EQ(record[4 + 3 * 3 + 0], 0xFF);
    EXPECT_EQ(record[4 + 3 * 3 + 1], 0xC0);
    EXPECT_EQ(record[4 + 3 * 3 + 2], 0x00);
    EXPECT_EQ(record[4 + 12 * 10 + 0], 0x00);  // row 10 lies below the screen

    std::vector<uint8_t> before = AllPlanes();
    putimage(-5, -5, record.data(), COPY_PUT);
    putimage(635, 475, record.data(), COPY_PUT);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(Pixels(0, 5, y), "BBBBB0") << y;
    EXPECT_EQ(Pixels(634, 639, 476), "BBBBBB");
    const std::vector<uint8_t> after = AllPlanes();
    // Bytes from 38400 on lie below the picture and were cleared by initgraph; a put at y 475
    // without clipping would run into them.
    for (int p = 0; p < 4; ++p)
        for (size_t i = 38400; i < pc::Vga::kPlaneSize; ++i) ASSERT_EQ(after[p * pc::Vga::kPlaneSize + i], 0);
}

TEST_F(Bgi, PaletteOperations) {
    palettetype palette{};
    palette.size = 16;
    for (int k = 0; k < 16; ++k) palette.colors[k] = static_cast<signed char>(k % 2 ? -1 : 30 + k);
    setallpalette(&palette);
    palettetype read{};
    getpalette(&read);
    const signed char expected[16] = {30, 1, 32, 3, 34, 5, 36, 7, 38, 57, 40, 59, 42, 61, 44, 63};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(read.colors[k], expected[k]) << k;

    setpalette(3, 45);
    EXPECT_EQ(pc::TheVga().PaletteEntry(3), 45);
    // DAC registers named by a palette entry have 6 bits, so 64 is refused and the entry keeps 45.
    setpalette(3, 64);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(pc::TheVga().PaletteEntry(3), 45);

    // Entry 0 names register 30 since setallpalette, so the change shows as colour 0: 32 * 255 /
    // 63 is 129, 0x81.
    setrgbpalette(30, 32, 0, 63);
    uint8_t r, g, b;
    pc::TheVga().DacRgb(30, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{32, 0, 63}));
    EXPECT_EQ(pc::TheVga().Colours()[0], 0xFF8100FFu);

    // The background is entry 0, given the power-on value of the colour asked for, such as 20 for
    // 6, and not that colour's present entry.
    const std::pair<int, int> backgrounds[] = {{0, 0}, {1, 1}, {6, 20}, {7, 7}, {8, 56}, {14, 62}, {15, 63}};
    for (const auto& [colour, dac] : backgrounds) {
        setbkcolor(colour);
        EXPECT_EQ(pc::TheVga().PaletteEntry(0), dac) << colour;
    }
}

TEST_F(Bgi, OuttextxyDrawsInkOnlyInTheCurrentColour) {
    setfillstyle(SOLID_FILL, 2);
    bar(0, 40, 100, 70);
    setcolor(14);
    // The escape ends at i, which is no hex digit, so the text is three characters with cells at x
    // 16, 24 and 32.
    outtextxy(16, 50, "H\x01i");  // a byte without a glyph takes its cell and draws nothing
    for (int y = 40; y <= 70; ++y)
        for (int x = 0; x <= 100; ++x) {
            const unsigned c = getpixel(x, y);
            const bool inCell = y >= 50 && y < 58 && ((x >= 16 && x < 24) || (x >= 32 && x < 40));
            EXPECT_TRUE(c == 2 || (inCell && c == 14)) << x << "," << y;
        }
    auto ink = [](int x0) {
        int n = 0;
        for (int y = 50; y < 58; ++y)
            for (int x = x0; x < x0 + 8; ++x) n += getpixel(x, y) == 14;
        return n;
    };
    EXPECT_GT(ink(16), 0);
    EXPECT_EQ(ink(24), 0);
    EXPECT_GT(ink(32), 0);
}

// Characters 0x20-0x7E are drawn one at a time in the same cleared 8x8 cell and read back as 64
// bits. The set refuses a pattern it already has, which finds two equal glyphs, and only the space
// may be blank.
TEST_F(Bgi, FontHasADistinctGlyphForEveryPrintableCharacter) {
    setcolor(15);
    std::set<std::vector<int>> glyphs;
    for (int c = 0x20; c < 0x7F; ++c) {
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, 7, 7);
        const char text[2] = {static_cast<char>(c), 0};
        outtextxy(0, 0, text);
        std::vector<int> bits;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) bits.push_back(getpixel(x, y) != 0);
        const int lit = static_cast<int>(std::count(bits.begin(), bits.end(), 1));
        EXPECT_EQ(lit > 0, c != ' ') << char(c);
        EXPECT_TRUE(glyphs.insert(bits).second) << "glyph of " << char(c) << " repeats another";
    }
}

// Each graphresult clears the error, so the next check speaks of its own call. The line still has
// the 0x8888 mask and the bar the default solid 15, which shows that the refused styles changed
// nothing.
TEST_F(Bgi, BadStylesAreRefusedAndKeepTheOldOnes) {
    setlinestyle(USERBIT_LINE, 0x8888, NORM_WIDTH);
    setlinestyle(7, 0, NORM_WIDTH);
    EXPECT_EQ(graphresult(), grError);
    setwritemode(5);
    EXPECT_EQ(graphresult(), grError);
    setfillstyle(9, 3);
    EXPECT_EQ(graphresult(), grError);
    line(0, 0, 7, 0);
    EXPECT_EQ(Pixels(0, 7, 0), "F000F000");
    bar(0, 1, 3, 1);
    EXPECT_EQ(Pixels(0, 3, 1), "FFFF");
    uint8_t record[6] = {1, 0, 0, 0, 0xFF, 0};
    putimage(0, 2, record, 9);
    EXPECT_EQ(graphresult(), grError);
}

// The line adds one pixel on either side across its direction and none at its ends: y 9-11 for the
// first, x 29-31 for the second.
TEST_F(Bgi, ThickLinesAreThreePixelsAcross) {
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(10, 10, 14, 10);
    line(30, 10, 30, 12);
    EXPECT_EQ(Pixels(9, 15, 9), "0FFFFF0");
    EXPECT_EQ(Pixels(9, 15, 10), "0FFFFF0");
    EXPECT_EQ(Pixels(9, 15, 11), "0FFFFF0");
    EXPECT_EQ(Pixels(9, 15, 12), "0000000");
    EXPECT_EQ(Pixels(28, 32, 12), "0FFF0");
}

}  // namespace
