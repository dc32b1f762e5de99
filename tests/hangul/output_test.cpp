// Text output and the VGA primitives, read back from the screen.
#include <gtest/gtest.h>

#include <string>

#include "bgi/graphics.h"
#include "hangul/han_engine.h"
#include "pc/pc.h"
#include "pc/testing.h"
#include "tests/hangul/screen.h"

namespace {

// Draws text and lines through the engine and reads the pixels back, so both the marks and the
// untouched surroundings are checked. The Output fixture opens the screen and floods it with a
// colour that the tests do not choose for ink, cells or lines; an area still in that colour was
// not drawn on. Line tests lay a finer pattern over it to expose damage to neighbouring pixels.
// The engine takes its colours and modes from globals, which tests set before drawing. Separate
// suites reset the simulated machine to try display adapters and the speaker.
constexpr int kBackground = 9;

class Output : public testing::Test {
protected:
    void SetUp() override {
        OpenScreen();
        // The fill style stays in force after SetUp, and the formatted text test relies on it when
        // it clears its rows with bar.
        bgi::setfillstyle(bgi::SOLID_FILL, kBackground);
        bgi::bar(0, 0, 639, 479);
    }
};

TEST_F(Output, InitHanSetsEveryDefault) {
    // Each variable starts from a value other than its default, so one that InitHan left alone
    // would be noticed.
    ForColor = BkColor = LineColor = Attr = 7;
    HanState = 1;
    InsertMode = 0;
    CursorState = 1;
    EngFont = HanFont1 = HanFont2 = HanFont3 = nullptr;
    InitHan();
    EXPECT_EQ(CardType, 0);
    EXPECT_EQ(ForColor, 15);
    EXPECT_EQ(BkColor, 0);
    EXPECT_EQ(LineColor, 3);
    EXPECT_EQ(Attr, 0);
    EXPECT_EQ(HanState, 0);
    EXPECT_EQ(InsertMode, 1);
    EXPECT_EQ(CursorState, 0);
    EXPECT_EQ(EngFont, EnglishMyungjo);
    EXPECT_EQ(HanFont1, HanBold1);
    EXPECT_EQ(HanFont2, HanBold2);
    EXPECT_EQ(HanFont3, HanBold3);
}

TEST_F(Output, StringColumnsAdvanceByCharacterWidth) {
    ForColor = 14;
    BkColor = 2;
    // A takes column 10, 한 columns 11 and 12, B column 13. The cells cover x 80 to 111 and y 100
    // to 115, and the strips checked below lie directly outside.
    HputsXY(10, 100, Johab("A한B").c_str());
    EXPECT_TRUE(CellShows(10, 100, 'A', 14, 2));
    EXPECT_TRUE(CellShows(11, 100, 0xD065, 14, 2));
    EXPECT_TRUE(CellShows(13, 100, 'B', 14, 2));
    EXPECT_TRUE(AreaIs(72, 100, 8, 16, kBackground));
    EXPECT_TRUE(AreaIs(112, 100, 8, 16, kBackground));
    EXPECT_TRUE(AreaIs(80, 99, 32, 1, kBackground));
    EXPECT_TRUE(AreaIs(80, 116, 32, 1, kBackground));
}

TEST_F(Output, CellsAreOpaqueInInkAndCellColours) {
    struct Case {
        unsigned code;
        int ink, cell;
    } const cases[] = {{0xD065, 14, 2}, {0x8B69, 1, 15}, {0xA6CA, 4, 0}, {'g', 13, 6}, {0xD4FF, 12, 5}};
    int column = 0;
    for (const Case& c : cases) {
        ForColor = static_cast<unsigned char>(c.ink);
        BkColor = static_cast<unsigned char>(c.cell);
        HputchXY(column, 40, c.code);
        EXPECT_TRUE(CellShows(column, 40, c.code, c.ink, c.cell));
        // A Hangul cell is two columns wide, so a step of three leaves a background column between
        // neighbours.
        column += 3;
    }
}

TEST_F(Output, ReverseCellsSwapInkAndCell) {
    // Bit 0 of Attr swaps the two colours. It is a global, so it is put back to 0 after drawing.
    Attr = 0x01;
    HputchXY(20, 200, 0x8441);  // blank syllable: a solid cell in ink
    HputchXY(30, 200, ' ');     // blank English glyph: only its own 8 columns
    Attr = 0;
    EXPECT_TRUE(AreaIs(160, 200, 16, 16, ForColor));
    EXPECT_TRUE(AreaIs(240, 200, 8, 16, ForColor));
    EXPECT_TRUE(AreaIs(248, 200, 8, 16, kBackground));
    EXPECT_TRUE(AreaIs(232, 200, 8, 16, kBackground));
}

TEST_F(Output, CodesThatDrawNothingLeaveTheScreen) {
    // Read as Hangul codes, 0x8012 has initial 0 and 0xD47F and 0xD41F have initial 21, outside
    // the range 1 to 20; 0x001F lies just below the space. The area checked is two columns wide,
    // enough for either cell width.
    for (unsigned code : {0xD47Fu, 0x001Fu, 0x8012u, 0xD41Fu}) HputchXY(5, 5, code);
    HputsXY(5, 5, "\x01\x02");
    HputsXY(5, 5, "\x88");  // a lead byte without its second byte
    EXPECT_TRUE(AreaIs(40, 5, 16, 16, kBackground));
}

TEST_F(Output, PrimitivesLeaveTheGraphicsControllerAsTheyFoundIt) {
    HputchXY(1, 1, 0xD065);
    VGADrawHorizLine(3, 3, 30);
    VGADrawVertLine(3, 3, 30);
    // Register 1 enables set/reset and register 8 is the bit mask. Left changed, they would alter
    // the colour or drop pixels of later writes to video memory. The index goes to port 0x3CE
    // before the value is read at 0x3CF.
    for (auto [index, value] : {std::pair{1, 0x00}, std::pair{8, 0xFF}}) {
        pc::Out(0x3CE, static_cast<uint8_t>(index));
        EXPECT_EQ(pc::In(0x3CF), value) << "register " << index;
    }
}

// Colour of pattern pixels around the lines: different in every column, so a line that
// disturbed its neighbours through the latches would show.
int Pattern(int x, int y) { return (x + y) % 15 + 1 == 3 ? 0 : (x + y) % 15 + 1; }

void PaintPattern(int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) bgi::putpixel(x, y, Pattern(x, y));
}

TEST_F(Output, HorizontalLinesTouchOnlyTheirPixels) {
    // Eight pixels share a byte, so the cases vary how a line meets byte edges: {6, 3} crosses
    // one, {3, 2} stays inside, {8, 16} fills two bytes, and {5, 20} has a partial byte at both
    // ends around two whole ones. A length of 0 must draw nothing.
    struct Case {
        int x, n;
    } const cases[] = {{6, 3}, {0, 8}, {3, 2}, {5, 20}, {8, 16}, {7, 1}, {1, 6}, {9, 0}};
    LineColor = 3;
    for (const Case& c : cases) {
        constexpr int y = 50;
        // Repainted for each case, with a row above and below, so marks of the previous line
        // cannot hide an error.
        PaintPattern(0, y - 1, 48, 3);
        VGADrawHorizLine(c.x, y, c.n);
        for (int x = 0; x < 48; ++x) {
            const bool on = x >= c.x && x < c.x + c.n;
            ASSERT_EQ(Pixel(x, y), on ? 3 : Pattern(x, y)) << "x " << c.x << " n " << c.n << " at " << x;
            ASSERT_EQ(Pixel(x, y - 1), Pattern(x, y - 1));
            ASSERT_EQ(Pixel(x, y + 1), Pattern(x, y + 1));
        }
    }
}

TEST_F(Output, VerticalLinesTouchOnlyTheirPixels) {
    LineColor = 3;
    // The pattern covers x 8 to 23 and y 18 to 26: the line's own byte, the next one, and two
    // spare rows above and below the line at y 20 to 24.
    PaintPattern(8, 18, 16, 9);
    VGADrawVertLine(13, 20, 5);
    for (int y = 18; y < 27; ++y) {
        for (int x = 8; x < 24; ++x) {
            const bool on = x == 13 && y >= 20 && y < 25;
            ASSERT_EQ(Pixel(x, y), on ? 3 : Pattern(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(Output, LinesGoThroughTheDispatchTable) {
    LineColor = 4;
    // The table is grouped by primitive, three entries each, and indexed by CardType: images from
    // 0, vertical lines from 3, horizontal lines from 6. Entries 0 and 1 are the same function, so
    // both cards share it.
    Scr[3 + CardType](100, 300, 4);
    Scr[6 + CardType](200, 300, 4);
    EXPECT_TRUE(AreaIs(100, 300, 1, 4, 4));
    EXPECT_TRUE(AreaIs(200, 300, 4, 1, 4));
    EXPECT_EQ(Scr[0], Scr[1]);
    EXPECT_EQ(Scr[3], &VGADrawVertLine);
    EXPECT_EQ(Scr[7], &VGADrawHorizLine);
}

// The buffer keeps 139 bytes. Columns past 79 run on into the next pixel rows, so a cell at
// column c >= 80 shows at byte c - 80 one row lower: row 16 tells how far the text went.
TEST_F(Output, FormattedTextIsCutAt139BytesWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        // With 139 bytes the last column is 138, so byte 138 - 80 = 58. Seventy 한 need 140 bytes;
        // cutting at 139 would split the last one, so 138 bytes are drawn and the end is byte 57.
        // Sixty-nine 한 and an a fill 139 exactly.
        int lastByte;  // the last byte of row 16 that was drawn
    } const cases[] = {
        {std::string(200, 'a'), 58},
        {[] {
             std::string s;
             for (int k = 0; k < 70; ++k) s += Johab("한");
             return s;
         }(),
         57},
        {[] {
             std::string s;
             for (int k = 0; k < 69; ++k) s += Johab("한");
             return s + "a";
         }(),
         58},
    };
    ForColor = 14;
    BkColor = 2;
    for (const Case& c : cases) {
        bgi::bar(0, 0, 639, 40);
        HprintfXY(0, 0, "%s", c.text.c_str());
        for (int px = 0; px < 8; ++px) ASSERT_NE(Pixel(c.lastByte * 8 + px, 16), kBackground);
        // Anything drawn past the expected end would show here; for last byte 58 the strip runs
        // from x 472 to the right edge.
        EXPECT_TRUE(AreaIs(c.lastByte * 8 + 8, 16, 640 - c.lastByte * 8 - 8, 1, kBackground));
    }
    HprintfXY(3, 60, "%d-%s", 42, "x");
    EXPECT_TRUE(TextShows(3, 60, "42-x", 14, 2));
}

TEST(Adapter, CheckVideoCardAnswersByDisplay) {
    struct Case {
        pc::Adapter adapter;
        int card;
    } const cases[] = {
        {pc::Adapter::kVga, 0}, {pc::Adapter::kEga, 1}, {pc::Adapter::kMono, 255}, {pc::Adapter::kNone, 255}};
    for (const Case& c : cases) {
        pc::testing::Reset("", {.adapter = c.adapter});
        // 77 is not an expected answer, so the check fails if CheckVideoCard leaves the variable
        // alone.
        CardType = 77;
        CheckVideoCard();
        EXPECT_EQ(CardType, c.card) << static_cast<int>(c.adapter);
    }
}

TEST(Adapter, InitHanEndsTheProgramOnAnUnsupportedDisplay) {
    for (pc::Adapter adapter : {pc::Adapter::kMono, pc::Adapter::kNone}) {
        pc::testing::Reset("", {.adapter = adapter});
        testing::internal::CaptureStdout();
        // The simulated exit arrives as an exception carrying the status. Starting from -1 makes
        // the test fail if InitHan simply returns.
        int status = -1;
        try {
            InitHan();
        } catch (const pc::testing::Ended& end) {
            status = end.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nThis program ONLY support VGA, EGA, HGC !!!\n");
        EXPECT_EQ(status, 1);
    }
}

TEST(Speaker, BeepSoundsItsToneForItsTicks) {
    constexpr double kTickMs = 1000 / 18.2065;
    struct Case {
        unsigned divisor, ticks;
    } const cases[] = {{2000, 2}, {3000, 2}, {2000, 3}, {1193, 1}};
    for (const Case& c : cases) {
        pc::testing::Reset();
        Beep(c.divisor, c.ticks);
        const std::vector<pc::testing::Tone> tones = pc::testing::Tones();
        ASSERT_EQ(tones.size(), 2u) << c.divisor;
        // The divisor divides the timer clock of 1193182 Hz, so 2000 gives about 596.6 Hz. The
        // second entry, at 0 Hz, marks the speaker going silent.
        EXPECT_NEAR(tones[0].hz, 1193182.0 / c.divisor, 0.5) << c.divisor;
        EXPECT_EQ(tones[1].hz, 0) << c.divisor;
        const double ms = static_cast<double>(tones[1].ms - tones[0].ms);
        // A beep may start in the middle of a tick, so its first tick can be cut short. Two ticks
        // of about 54.9 ms must last more than 54.9 and at most about 110.9 ms, including 1 ms of
        // tolerance.
        EXPECT_GT(ms, (c.ticks - 1) * kTickMs) << c.divisor;
        EXPECT_LE(ms, c.ticks * kTickMs + 1) << c.divisor;
    }
}

}  // namespace
