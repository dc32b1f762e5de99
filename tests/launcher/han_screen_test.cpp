// HAN and the kernel's screen routines on the machine: fonts, the grid, output, line input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "bgi/graphics.h"
#include "launcher/han/han.h"
#include "launcher/han/han_internal.h"
#include "launcher/han/han_text.h"
#include "launcher/kernel/screen.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"
#include "pc/services/dos.h"
#include "pc/testing.h"
#include "tests/launcher/fixtures.h"
#include "tests/support/screen.h"

namespace launcher_test {
namespace {

using zqtest::Screen;

// The members above "protected" are public because the lambdas of InitCase reach them through a
// Han pointer from outside the class.
class Han : public testing::Test {
public:
    const FontDir fonts{"HT"};
    const fs::path dir = fonts.Path();
    // Also lengthens a file, since resize_file fills the added part with zeros.
    void Truncate(const char* name, size_t size) { fs::resize_file(dir / name, size); }

protected:
    // HAN keeps its window and colours in globals that outlive the fixture, so they are put back
    // here for the next test.
    void TearDown() override {
        close_han();
        reset_window_han();
        set_fg_han(15);
        set_bg_han(0);
    }
    // A fresh machine with the fonts' directory given to HAN.
    void Start(const char* script = "", const pc::testing::Options& options = {}) {
        // The reset comes first, so that the DOS path is made and handed to HAN on the new
        // machine.
        pc::testing::Reset(script, options);
        std::string dos = pc::dos::DosPath(dir.string());
        set_path_han(dos.c_str(), dos.c_str());
    }
    static int Pixel(int x, int y) { return pc::TheVga().PixelIndex(x, y); }
    // Takes columns and rows of the whole grid, not of the current window, unlike gotoxy_han.
    static const HanCell& CellAt(int x, int y) { return HanGrid[y * kGridStride + x]; }
};

struct InitCase {
    const char* name;
    std::function<void(Han*)> spoil;
    int expected;
};

class InitHan : public Han, public testing::WithParamInterface<InitCase> {};

TEST_P(InitHan, ReportsWhatIsMissing) {
    // The files are spoiled before init_han reads them; afterwards the damage would go unnoticed.
    GetParam().spoil(this);
    Start();
    EXPECT_EQ(init_han(), GetParam().expected);
    // A failed start must leave the machine in text mode 3; 0x12 is the 640 by 480 graphics mode.
    EXPECT_EQ(pc::bios::VideoMode(), GetParam().expected == 0 ? 0x12 : 3);
}

// The short files are one byte below 11520, 4096 and 8192, so a size check that is off by one
// fails here. The expected codes also tell a missing file (2 to 4) from a short one (5 to 7).
INSTANTIATE_TEST_SUITE_P(Cases, InitHan,
                         testing::Values(InitCase{"ready", [](Han*) {}, 0},
                                         InitCase{"no_hangul", [](Han* t) { fs::remove(t->dir / "hangul.fnt"); }, 2},
                                         InitCase{"no_english", [](Han* t) { fs::remove(t->dir / "english.fnt"); }, 3},
                                         InitCase{"no_special", [](Han* t) { fs::remove(t->dir / "special.fnt"); }, 4},
                                         InitCase{"short_hangul", [](Han* t) { t->Truncate("hangul.fnt", 11519); }, 5},
                                         InitCase{"short_english", [](Han* t) { t->Truncate("english.fnt", 4095); }, 6},
                                         InitCase{"short_special", [](Han* t) { t->Truncate("special.fnt", 8191); }, 7},
                                         InitCase{"longer_files_accepted",
                                                  [](Han* t) { t->Truncate("english.fnt", 9000); }, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Han, RefusesAnAdapterItDoesNotKnow) {
    pc::testing::Options ega;
    ega.adapter = pc::Adapter::kEga;
    Start("", ega);
    EXPECT_EQ(init_han(), 8);
    EXPECT_EQ(pc::bios::VideoMode(), 3);
}

TEST_F(Han, GridIsEightyByThirty) {
    Start();
    ASSERT_EQ(init_han(), 0);
    // The results are the last column and row, not counts: 640 / 8 = 80 columns and 480 / 16 = 30
    // rows.
    EXPECT_EQ(max_x_han(), 79);
    EXPECT_EQ(max_y_han(), 29);
}

TEST_F(Han, CellsAreOpaqueAndRecorded) {
    Start();
    ASSERT_EQ(init_han(), 0);
    set_fg_han(14);
    set_bg_han(1);
    // From cell 3 the text takes one cell for 'a', cells 4 and 5 for the syllable, 6 for the blank
    // and 7 for 'b'. Cell 3 of row 2 starts at pixel (24, 32).
    xyputs_han(3, 2, J<"a한 b">);
    EXPECT_EQ(Pixel(24, 32), 14);            // 'a' is a solid test glyph
    EXPECT_EQ(Pixel(32 + 15, 32 + 15), 14);  // the syllable's two cells
    EXPECT_EQ(Pixel(48, 32), 1);             // the blank in its background
    EXPECT_EQ(CellAt(4, 2).kind, kFirstHalf);
    EXPECT_EQ(CellAt(5, 2).kind, kSecondHalf);
    EXPECT_EQ(CellAt(6, 2).ch, ' ');
    EXPECT_EQ(CellAt(7, 2).ch, 'b');
    // The background is in the high four bits and the ink in the low four: 1 and 14 make 0x1E.
    EXPECT_EQ(CellAt(7, 2).colour, 0x1E);
    // Nothing is drawn or recorded outside the grid, nor half a character at its edge.
    xyputs_han(79, 0, J<"한">);
    xyputs_han(100, 40, "x");
    EXPECT_EQ(CellAt(79, 0).ch, ' ');
    EXPECT_EQ(Pixel(639, 0), 0);
}

TEST_F(Han, PutsWrapsATwoByteCharacterThatDoesNotFit) {
    Start();
    ASSERT_EQ(init_han(), 0);
    // The window spans columns 2 to 11 and rows 3 to 5, and gotoxy_han counts from its corner, so
    // (9, 0) is cell (11, 3). The syllable would need column 12 too, so it moves to (2, 4). The
    // end of the line then leaves the cursor at (2, 5), in grid coordinates.
    window_han(2, 3, 11, 5);
    gotoxy_han(9, 0);
    puts_han(J<"한">);
    EXPECT_EQ(CellAt(11, 3).ch, ' ');
    EXPECT_EQ(Pixel(88, 48), 0);  // the right column stays unpainted
    EXPECT_EQ(CellAt(2, 4).kind, kFirstHalf);
    EXPECT_EQ(Pixel(16, 64), 15);
    EXPECT_EQ(HanCurX, 2);
    EXPECT_EQ(HanCurY, 5);
}

TEST_F(Han, PutsOnTheBottomRowScrollsTheWindow) {
    Start();
    ASSERT_EQ(init_han(), 0);
    window_han(2, 3, 11, 5);
    gotoxy_han(0, 0);
    // Three lines fill the three rows, and the end of the third scrolls the window up by one: 'a'
    // is gone, 'b' and 'c' move to rows 3 and 4, and row 5 is blank. A colour for each letter
    // shows that the pixels moved along with the cells.
    for (auto [text, colour] : {std::pair{"a", 1}, {"b", 2}, {"c", 4}}) {
        set_fg_han(colour);
        puts_han(text);
    }
    EXPECT_EQ(CellAt(2, 3).ch, 'b');
    EXPECT_EQ(CellAt(2, 4).ch, 'c');
    EXPECT_EQ(CellAt(2, 5).ch, ' ');
    EXPECT_EQ(Pixel(16 + 3, 48 + 5), 2);
    EXPECT_EQ(Pixel(16 + 3, 64 + 5), 4);
    EXPECT_EQ(Pixel(16 + 3, 80 + 5), 0);
    EXPECT_EQ(HanCurY, 5);
}

TEST_F(Han, PutsControlCodes) {
    Start();
    ASSERT_EQ(init_han(), 0);
    window_han(0, 0, 39, 5);
    gotoxy_han(0, 0);
    // The literal is split after \x08 because 'd' and 'e' are hex digits and would otherwise be
    // read as part of the escape.
    puts_han(
        "ab\tc\x08"
        "d\xD0\x65\x08"
        "e");                         // \xD0\x65 is 한
    EXPECT_EQ(CellAt(8, 0).ch, 'd');  // the tab ran to column 8, 'c' was erased
    EXPECT_EQ(CellAt(9, 0).ch, 'e');  // the syllable was erased whole
    // The syllable stood on cells 9 and 10, and 'e' covers just the first, so a half left behind
    // would show here.
    EXPECT_EQ(CellAt(10, 0).ch, ' ');
    EXPECT_EQ(HanCurY, 1);
}

TEST_F(Han, GotoOutsideTheGridEndsThroughTheErrorBox) {
    Start("Space");
    ASSERT_EQ(init_han(), 0);
    try {
        // Row 30 is one past the last. The end of the program arrives as an exception, so the test
        // can still look at the machine afterwards.
        gotoxy_han(0, 30);
        FAIL() << "no end";
    } catch (const pc::testing::Ended& e) {
        EXPECT_EQ(e.status, 1);
    }
    EXPECT_EQ(pc::testing::StepsLeft(), 0u);  // the box waited for the key
    EXPECT_EQ(pc::bios::VideoMode(), 3);
}

TEST_F(Han, FormattedOutputIsCutWhole) {
    char text[128];
    std::string t = std::string("ab") + std::string(60, 'x');
    // The text is now 62 single bytes and 20 syllables, 102 bytes. A cut to 90 keeps 14 whole
    // syllables (62 + 28); one byte more would be half of the fifteenth.
    for (int i = 0; i < 20; ++i) t += J<"가">;
    std::strcpy(text, t.c_str());
    CutWhole(text, 91);
    EXPECT_EQ(std::strlen(text), 90u);
    std::strcpy(text, std::string(J<"a">).c_str());
    CutWhole(text, 91);
    EXPECT_STREQ(text, "a");
    // A first byte with no second is dropped even where the text is far below the limit.
    const char lone[] = "ab\xB0";
    std::strcpy(text, lone);
    CutWhole(text, 91);
    EXPECT_STREQ(text, "ab");
}

TEST_F(Han, HanjaGlyphsAreCachedFromTheirFile) {
    // Of 190 glyphs of 32 bytes, number 188 alone is solid. It belongs to code 0xE131, while
    // 0xE031 is glyph 0 and stays blank.
    std::vector<uint8_t> hanja(190 * 32, 0);
    std::memset(&hanja[188 * 32], 0xFF, 32);
    std::ofstream(dir / "hanja.fnt", std::ios::binary).write(reinterpret_cast<const char*>(hanja.data()), hanja.size());
    Start();
    ASSERT_EQ(init_han(), 0);
    xyputs_han(0, 0, "\xE1\x31\xE0\x31");
    EXPECT_EQ(Pixel(5, 5), 15);
    EXPECT_EQ(Pixel(16 + 5, 5), 0);
    fs::remove(dir / "hanja.fnt");
    // Glyph 188 was drawn before the file went and must still appear. Code 0xE132, glyph 189, was
    // not asked for until now, so it would have to come from the file.
    xyputs_han(0, 1, "\xE1\x31\xE1\x32");
    EXPECT_EQ(Pixel(5, 16 + 5), 15);      // from the cache
    EXPECT_EQ(Pixel(16 + 5, 16 + 5), 0);  // no file: blank
}

TEST_F(Han, LineInputShowsTheOldTextSelectedAndReturnsTheNew) {
    fs::path shot = dir / "field.png";
    // The screenshot precedes the typing, so it shows the old text still selected; the first
    // letter typed then replaces it.
    std::string script = "shot:" + shot.string() + " \"xyz\" Enter";
    Start(script.c_str());
    ASSERT_EQ(init_han(), 0);
    // Room for the 20 bytes of the field and the closing zero.
    char text[21] = "old";
    han_start_cursor = 0;
    english_mode_han();
    EXPECT_EQ(getln_han(10, 5, text, 20, 0, ""), 28);
    EXPECT_STREQ(text, "xyz");
    // The field hands back its last cursor position here, after the three letters.
    EXPECT_EQ(han_start_cursor, 3);
    Screen field(shot);
    ASSERT_FALSE(field.Empty());
    EXPECT_EQ(field.Index(80 + 3, 80 + 3), 0);    // 'o' inverted
    // Cell 10 + 3 starts at pixel 104. There is no character there, so the cursor appears as a
    // block of ink.
    EXPECT_EQ(field.Index(104 + 3, 80 + 3), 15);  // the block cursor after the text
    EXPECT_EQ(Pixel(80 + 3, 80 + 3), 15);         // drawn plain at the end
    EXPECT_EQ(Pixel(104 + 3, 80 + 3), 0);
}

TEST_F(Han, LineInputRefusesBadArguments) {
    Start("Enter");
    ASSERT_EQ(init_han(), 0);
    char text[100] = "abc";
    // The refusals are for a field wider than the 80 columns, one too narrow for the three bytes
    // already in the text, and a last argument of 51 characters. The checks below show that
    // nothing was drawn and that the Enter was not taken.
    EXPECT_EQ(getln_han(0, 0, text, 81, 0, ""), 1);
    EXPECT_EQ(getln_han(0, 0, text, 2, 0, ""), 1);
    EXPECT_EQ(getln_han(0, 0, text, 10, 0, std::string(51, 'H').c_str()), 1);
    EXPECT_EQ(Pixel(3, 3), 0);
    EXPECT_EQ(pc::testing::StepsLeft(), 1u);
}

TEST(KernelScreen, FallingBeepFallsAndEndsSilent) {
    pc::testing::Reset();
    FallingBeep();
    std::vector<pc::testing::Tone> tones = pc::testing::Tones();
    // Six tones from 1500 down to 1000 Hz in steps of 100, then an entry of 0 Hz where the speaker
    // goes silent.
    ASSERT_EQ(tones.size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(tones[i].hz, 1500 - 100 * i, 2.0);
    EXPECT_EQ(tones[6].hz, 0);
    EXPECT_GE(tones[6].ms - tones[0].ms, 5u);
}

TEST(KernelScreen, SaveAndRestoreBringBackEveryPixel) {
    pc::testing::Reset();
    int driver = bgi::VGA, mode = bgi::VGAHI;
    // Registering the linked driver first lets initgraph use it from memory instead of loading a
    // driver file.
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    bgi::initgraph(&driver, &mode, "");
    // Points on every third column of every seventh row, in changing colours, so that a shifted
    // line or a lost colour plane shows up in the comparison below.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 3) bgi::putpixel(x, y, (x + y) % 16);
    ASSERT_TRUE(AllocScreenBuffers());
    SaveScreen();
    // Painting the whole screen in colour 5 makes sure that what is read after RestoreScreen comes
    // from the buffers.
    bgi::setfillstyle(bgi::SOLID_FILL, 5);
    bgi::bar(0, 0, 639, 479);
    RestoreScreen();
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            wrong += pc::TheVga().PixelIndex(x, y) != ((y % 7 == 0 && x % 3 == 0) ? (x + y) % 16 : 0);
    EXPECT_EQ(wrong, 0);
    bgi::putpixel(1, 1, 12);  // the registers are left for the graphics library
    EXPECT_EQ(bgi::getpixel(1, 1), 12u);
    FreeScreenBuffers();
    bgi::closegraph();
}

}  // namespace
}  // namespace launcher_test
