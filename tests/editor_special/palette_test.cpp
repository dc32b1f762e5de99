// The colour arrangements, the palette chooser, palette files and the RGB editor.
#include <cstdio>

#include "tests/editor_special/special_fixture.h"

namespace zq2 {
namespace {

// The two arrangements: the register of each entry and its starting colour.
struct Arrangement {
    // The DAC register each palette entry points to, so checking a colour takes two steps: entry
    // to register, then register to colour.
    int reg[16];
    uint8_t rgb[16][3];
    // The entry number each colour variable must hold under this arrangement, in the order
    // ColourVariables() lists them.
    int16_t colours[16];  // BLACK ... WHITE
};
// Turbo-C's: the 16 colours at the registers the BIOS gives them.
constexpr Arrangement TurboC() {
    // Entries 0 to 5 and 7 use the register of their own number, entry 6 uses register 20, and
    // entries 8 to 15 use 56 to 63. A test that looks at a register directly must go through this
    // table: entry 12 is register 60, for instance.
    Arrangement a = {{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}, {}, {}};
    for (int i = 0; i < 16; ++i) {
        const zqtest::Dac& c = zqtest::kTurboC[size_t(i)];
        a.rgb[i][0] = uint8_t(c.r);
        a.rgb[i][1] = uint8_t(c.g);
        a.rgb[i][2] = uint8_t(c.b);
        // Here each colour variable simply equals its entry number; the other arrangement permutes
        // them.
        a.colours[i] = int16_t(i);
    }
    return a;
}
// Indexed by E.PalMode. The two arrangements share no register, so a switch has to repoint the
// entries as well as load colours. In the second one the variables follow the colour, not the
// position: BLUE is 4 because entry 4 holds (0, 0, 32), and LIGHTGRAY is 8 because entry 8 holds
// (48, 48, 48).
const Arrangement kArrangements[2] = {
    TurboC(),
    {{30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45},
     {{0, 0, 0},
      {32, 0, 0},
      {0, 32, 0},
      {32, 32, 0},
      {0, 0, 32},
      {32, 0, 32},
      {0, 32, 32},
      {32, 32, 32},
      {48, 48, 48},
      {63, 0, 0},
      {0, 63, 0},
      {63, 63, 0},
      {0, 0, 63},
      {63, 0, 63},
      {0, 63, 63},
      {63, 63, 63}},
     {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15}},
};

// A palette whose entry i is (i, 2i, 63 - i).
struct Ramp {
    uint8_t rgb[16][3];
    // The largest values are 15, 30 and 63, so each component fits the DAC's six bits and reads
    // back unchanged. No two entries are alike, so a swapped entry or component shows up.
    Ramp() {
        for (int i = 0; i < 16; ++i) {
            rgb[i][0] = uint8_t(i);
            rgb[i][1] = uint8_t(2 * i);
            rgb[i][2] = uint8_t(63 - i);
        }
    }
};

class Palettes : public SpecialScreen {
protected:
    // Reads the entries back from the graphics library, so the tests compare what is in force on
    // the screen and not the editor's own variables.
    static std::vector<int> Entries() {
        bgi::palettetype p;
        bgi::getpalette(&p);
        return std::vector<int>(p.colors, p.colors + 16);
    }
    // Whether arrangement `mode`'s registers hold these colours and the entries point to them.
    static ::testing::AssertionResult Holds(int mode, const uint8_t rgb[16][3]) {
        const Arrangement& a = kArrangements[mode];
        const std::vector<int> entries = Entries();
        for (int i = 0; i < 16; ++i) {
            // The pointer is checked before the colour: the right colour in a register the entry
            // does not use would not be seen on screen.
            if (entries[i] != a.reg[i])
                return ::testing::AssertionFailure() << "entry " << i << " points to " << entries[i];
            const Rgb want{rgb[i][0], rgb[i][1], rgb[i][2]};
            if (Dac(a.reg[i]) != want)
                return ::testing::AssertionFailure() << "entry " << i << " shows " << Dac(a.reg[i]);
        }
        return ::testing::AssertionSuccess();
    }
    // Same order as Arrangement::colours, so the two can be compared as whole vectors.
    static std::vector<int16_t> ColourVariables() {
        return {BLACK,    BLUE,      GREEN,      CYAN,      RED,      MAGENTA,      BROWN,  LIGHTGRAY,
                DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE};
    }
};

TEST_F(Palettes, ASwitchSetsRegistersEntriesAndColourVariables) {
    // All four pairs are tried, including a switch to the arrangement already in use, which must
    // still reset the colours and forget the palette file.
    for (const int from : {0, 1})
        for (const int to : {0, 1}) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
            Start("");
            ChangePalette(from);
            // A name left from before, so that the empty name expected below proves the switch
            // cleared it.
            std::strcpy(E.PalFile, "OLD.PAL");
            ChangePalette(to);
            EXPECT_EQ(E.PalMode, to);
            EXPECT_STREQ(E.PalFile, "");
            EXPECT_TRUE(Holds(to, kArrangements[to].rgb));
            const auto& colours = kArrangements[to].colours;
            EXPECT_EQ(ColourVariables(), std::vector<int16_t>(colours, colours + 16));
            // The expected pixel depends on the arrangement: LIGHTGRAY is 7 in the first and 8 in
            // the second, so a desktop left from the earlier one fails when the two differ.
            EXPECT_EQ(bgi::getpixel(0, 479), unsigned(LIGHTGRAY)) << "the desktop is drawn again";
        }
}

TEST_F(Palettes, ASwitchReadsTheShownPicturesAgainFromTheirFile) {
    Start("");
    ShowSet("A.ZQ2", 20, 20, 3, 2, [](int) { return 2; });
    ASSERT_EQ(SaveToFile(2), 0);
    // Painted straight onto the first box after the save, so only the screen has colour 5 while
    // the file still has 2.
    bgi::setfillstyle(bgi::SOLID_FILL, 5);
    bgi::bar(kBoxLeft, kBoxTop, kBoxLeft + 19, kBoxTop + 19);
    ChangePalette(1);
    EXPECT_EQ(bgi::getpixel(kBoxLeft + 3, kBoxTop + 7), 2u) << "the unsaved change is gone";
}

TEST_F(Palettes, TheChooserSwitchesArrangements) {
    // Either case of the letter works, and the last row shows that other keys, Esc and Enter among
    // them, do not close the chooser.
    const struct {
        int from;
        const char* keys;
        int to;
    } cases[] = {{1, "T", 0}, {1, "t", 0}, {0, "W", 1}, {0, "w", 1}, {0, "x Esc Enter w", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(c.keys);
        ChangePalette(c.from);
        ASSERT_TRUE(Returns(TWPrgbSW));
        EXPECT_EQ(E.PalMode, c.to);
        EXPECT_TRUE(Holds(c.to, kArrangements[c.to].rgb));
    }
}

TEST_F(Palettes, TheChooserLoadsAPaletteFileIntoTheArrangementInUse) {
    const Ramp ramp;
    // The first key string types the name itself; the second gives a pattern and takes the file
    // from the list that follows.
    for (const int mode : {0, 1})
        for (const char* keys : {"P \"RAMP.PAL\" Enter", "p \"*.PAL\" Enter Enter"}) {
            SCOPED_TRACE(keys);
            Start(keys);
            Write("RAMP.PAL", PaletteBytes(ramp.rgb));
            ChangePalette(mode);
            // A palette file changes only what the registers hold, so the colour variables must
            // come through the load unchanged.
            const std::vector<int16_t> colours = ColourVariables();
            const std::vector<uint8_t> desktop = WholeScreen();
            ASSERT_TRUE(Returns(TWPrgbSW));
            EXPECT_STREQ(E.PalFile, "RAMP.PAL");
            EXPECT_EQ(E.PalMode, mode);
            EXPECT_TRUE(Holds(mode, ramp.rgb));
            EXPECT_EQ(ColourVariables(), colours);
            // The chooser's own window is gone again; the file prompt is left for the menu to cover.
            std::vector<uint8_t> area(bgi::imagesize(0, 250, 639, 479)), before(area.size());
            bgi::getimage(0, 250, 639, 479, area.data());
            // The saved desktop is put back on the screen so that the same part can be cut out of
            // it in the same image format. This overwrites the result, so it must come after
            // `area` is taken. Rows above 250 are left out because the file prompt may still stand
            // there.
            bgi::putimage(0, 0, desktop.data(), bgi::COPY_PUT);
            bgi::getimage(0, 250, 639, 479, before.data());
            EXPECT_TRUE(area == before);
        }
}

TEST_F(Palettes, OnlyAWholePaletteFileIsAccepted) {
    const Ramp ramp;
    // 61 bytes: the 12 characters of the header, a zero, and 16 entries of 3 bytes. Hence 60 bytes
    // is one short and 13 is the header alone. The two altered headers keep the full length, so
    // only their content can get them refused.
    const std::string good = PaletteBytes(ramp.rgb);
    const struct {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"a whole file", good, true},
        {"a longer one", good + "more", true},
        {"one byte short", good.substr(0, 60), false},
        {"the header alone", good.substr(0, 13), false},
        {"empty", "", false},
        {"another header", "ZQ20 PALETTE" + good.substr(12), false},
        {"the header without its zero", "ZQ20 Palette " + good.substr(13), false},
    };
    for (const auto& c : cases)
        for (const char* keys : {"\"TRY.PAL\" Enter", "\"*.PAL\" Enter Enter"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + keys);
            Start(keys);
            Write("TRY.PAL", c.bytes);
            std::strcpy(E.PalFile, "BEFORE.PAL");
            // In capitals, unlike the "*.zq2" the next test finds without setting it, so a pattern
            // that is merely reset to the default does not pass for one given back.
            std::strcpy(FilePath, "*.ZQ2");
            EXPECT_EQ(PalFileLoader(), c.accepted ? 0 : -1);
            EXPECT_STREQ(E.PalFile, c.accepted ? "TRY.PAL" : "BEFORE.PAL");
            EXPECT_EQ(Beeped(), !c.accepted);
            EXPECT_STREQ(FilePath, "*.ZQ2") << "the picture pattern comes back";
            EXPECT_TRUE(Holds(0, kArrangements[0].rgb)) << "the loader itself sets no colour";
        }
}

TEST_F(Palettes, EscInTheLoaderChangesNothing) {
    // Esc is tried both at the name prompt and in the file list. The result is -1, the same as for
    // a refused file.
    for (const char* keys : {"Esc", "\"*.PAL\" Enter Esc"}) {
        SCOPED_TRACE(keys);
        Start(keys);
        Write("TRY.PAL", PaletteBytes(Ramp().rgb));
        std::strcpy(E.PalFile, "BEFORE.PAL");
        EXPECT_EQ(PalFileLoader(), -1);
        EXPECT_STREQ(E.PalFile, "BEFORE.PAL");
        EXPECT_STREQ(FilePath, "*.zq2");
    }
}

TEST_F(Palettes, AFileWrittenInOneArrangementGivesItsColoursToTheOther) {
    // One key string serves two calls: RGB_Set takes the keys up to Esc, and the chooser takes the
    // rest from P on.
    Start("F2 \"WIN.PAL\" Enter Esc P \"WIN.PAL\" Enter");
    ChangePalette(1);
    ASSERT_TRUE(Returns(RGB_Set));
    ASSERT_EQ(ReadFile(Path("WIN.PAL")), PaletteBytes(kArrangements[1].rgb));
    // Brings back the Turbo-C colours first, so the ones found afterwards can only have come from
    // the file.
    ChangePalette(0);
    ASSERT_TRUE(Returns(TWPrgbSW));
    EXPECT_TRUE(Holds(0, kArrangements[1].rgb));
    // Colours travel by entry number, not by name: entry 1, blue in Turbo-C, now shows the other
    // arrangement's dark red.
    EXPECT_EQ(Dac(1), (Rgb{32, 0, 0}));
}

TEST_F(Palettes, ChangeRgbStepsAndWraps) {
    // Each component wraps between 0 and 63, and Left and Right wrap over the three components.
    // Esc returns -1 and sets the register to the colour passed in, (10, 20, 30), not to what it
    // held before. With no change made, as in the "x Enter" row, the register is never written and
    // keeps (63, 21, 21).
    const struct {
        const char* keys;
        int16_t rgb[3];
        int result;
        int16_t out[3];
        Rgb reg;  // the register afterwards (it starts as light red)
    } cases[] = {
        {"Up Enter", {10, 20, 30}, 0, {11, 20, 30}, {11, 20, 30}},
        {"Up Esc", {10, 20, 30}, -1, {10, 20, 30}, {10, 20, 30}},
        {"Up Enter", {63, 0, 0}, 0, {0, 0, 0}, {0, 0, 0}},
        {"Down Enter", {0, 5, 5}, 0, {63, 5, 5}, {63, 5, 5}},
        {"Right Up Right Down Enter", {1, 1, 1}, 0, {1, 2, 0}, {1, 2, 0}},
        {"Right Right Right Up Enter", {1, 1, 1}, 0, {2, 1, 1}, {2, 1, 1}},
        {"Left Up Enter", {1, 1, 1}, 0, {1, 1, 2}, {1, 1, 2}},
        {"x Enter", {7, 8, 9}, 0, {7, 8, 9}, {63, 21, 21}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(c.keys);
        // Passed by address as both input and result, so they are copies and the table row stays
        // intact.
        int16_t r = c.rgb[0], g = c.rgb[1], b = c.rgb[2];
        EXPECT_EQ(ChangeRGB(60, &r, &g, &b), c.result);
        EXPECT_EQ(std::vector<int16_t>({r, g, b}), std::vector<int16_t>(c.out, c.out + 3));
        EXPECT_EQ(Dac(60), c.reg);
    }
}

// In the RGB editor the entries' bars show the colours as they change.
TEST_F(Palettes, TheRgbEditorMovesOverTheEntries) {
    // The screenshot comes before the closing Enter and Esc because leaving the editor undoes the
    // change. Left from entry 0 wraps to 15, whose red goes from 63 to 0 on Up. In the last row,
    // Left within the colour goes from red to blue, so (0, 42, 0) becomes (0, 42, 1).
    const struct {
        const char* keys;
        int entry;
        Rgb colour;
    } cases[] = {
        {"Enter Up shot:bars.png Enter Esc", 0, Shown(1, 0, 0)},
        {"Left Enter Up shot:bars.png Enter Esc", 15, Shown(0, 63, 63)},
        {"Left Right Enter Down shot:bars.png Enter Esc", 0, Shown(63, 0, 0)},
        {"Right Right Enter Left Up shot:bars.png Enter Esc", 2, Shown(0, 42, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(c.keys);
        ASSERT_TRUE(Returns(RGB_Set));
        const Screen shot(Path("bars.png"));
        // The bars stand 20 pixels apart, so entry 2 is looked at in column 69 and entry 15 in
        // column 329.
        EXPECT_EQ(shot.At(29 + 20 * c.entry, 110), c.colour);
    }
}

TEST_F(Palettes, LeavingTheRgbEditorUndoesWhatWasNotWritten) {
    const Ramp ramp;
    const struct {
        const char* name;
        int mode;
        bool file;
    } cases[] = {{"Turbo-C", 0, false}, {"MS-Windows", 1, false}, {"a palette file", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Raises the red of entry 3 by two and accepts it, so the colour is really changed when
        // the final Esc leaves the editor.
        Start("Right Right Right Enter Up Up Enter Esc");
        ChangePalette(c.mode);
        if (c.file) {
            // The file, its name in E.PalFile and the registers are set up together, as after a
            // load. The undo must then give the file's colours and not the arrangement's built-in
            // ones.
            Write("RAMP.PAL", PaletteBytes(ramp.rgb));
            std::strcpy(E.PalFile, "RAMP.PAL");
            ApplyColours(c.mode, ramp.rgb);
        }
        ASSERT_TRUE(Returns(RGB_Set));
        EXPECT_TRUE(Holds(c.mode, c.file ? ramp.rgb : kArrangements[c.mode].rgb));
        EXPECT_STREQ(E.PalFile, c.file ? "RAMP.PAL" : "");
    }
}

TEST_F(Palettes, F2KeepsTheColoursAndNamesTheFile) {
    // The first call ends at Esc; the three Rights after it are for the second call, which then
    // runs out of keys with the editor still open on entry 3.
    Start("Right Right Right Enter Up Up Enter F2 \"NEW.PAL\" Enter Esc Right Right Right");
    ASSERT_TRUE(Returns(RGB_Set));
    uint8_t written[16][3];
    std::memcpy(written, kArrangements[0].rgb, sizeof written);
    // Entry 3 starts as (0, 42, 42), and two Ups on its red give (2, 42, 42), the numbers looked
    // for on the screen below.
    written[3][0] = 2;
    EXPECT_EQ(ReadFile(Path("NEW.PAL")), PaletteBytes(written));
    EXPECT_STREQ(E.PalFile, "NEW.PAL");
    EXPECT_TRUE(Holds(0, written));
    // The next time the editor names the file and starts from its colours.
    EXPECT_FALSE(Returns(RGB_Set));
    EXPECT_TRUE(ShowsText(3, 200, BLACK, WHITE, J<"화일 이름 : NEW.PAL">));
    EXPECT_TRUE(ShowsText(28, 150, WHITE, BLACK, " 02   42   42"));
}

TEST_F(Palettes, F2CancelledIsNoSave) {
    // The first Esc leaves the file name prompt and the second leaves the editor.
    Start("Enter Up Enter F2 Esc Esc");
    ASSERT_TRUE(Returns(RGB_Set));
    EXPECT_STREQ(E.PalFile, "");
    EXPECT_TRUE(Holds(0, kArrangements[0].rgb)) << "the change is undone";
}

TEST_F(Palettes, ColoursAreSixBits) {
    Start("F2 \"OUT.PAL\" Enter Esc");
    uint8_t colours[16][3];
    std::memcpy(colours, kArrangements[0].rgb, sizeof colours);
    // 0x45 is 69, or 64 + 5: with only the low six bits kept, the editor must write 5.
    colours[0][0] = 0x45;
    Write("HIGH.PAL", PaletteBytes(colours));
    std::strcpy(E.PalFile, "HIGH.PAL");
    ASSERT_TRUE(Returns(RGB_Set));
    colours[0][0] = 5;
    EXPECT_EQ(ReadFile(Path("OUT.PAL")), PaletteBytes(colours));
}

TEST_F(Palettes, APaletteFileThatCannotBeWrittenIsReported) {
    Start("Enter Up Enter F2 \"SUB.PAL\" Enter x Esc");
    // A directory of that name makes opening the file for writing fail.
    fs::create_directory(Path("SUB.PAL"));
    ASSERT_TRUE(Returns(RGB_Set));
    EXPECT_TRUE(Beeped());
    EXPECT_STREQ(E.PalFile, "");
    EXPECT_TRUE(Holds(0, kArrangements[0].rgb)) << "nothing was kept";
}

TEST_F(Palettes, AFailedSaveLeavesThePicturesAndTakesTheColoursBack) {
    Start("Enter Up Enter Esc y x");
    ShowSet("A.ZQ2", 20, 20, 3, 2, [](int) { return 2; });
    // The directory in the file's place makes the save asked for with y fail. The pictures must
    // then not be read again, or the pixel drawn below would be lost.
    fs::create_directory(Path("A.ZQ2"));
    bgi::putpixel(kBoxLeft, kBoxTop, 5);
    // Marks the pictures as changed, so that leaving the editor asks about saving; it must still
    // be 0 after the failed save.
    E.Saved = 0;
    ASSERT_TRUE(Returns(RGB_Set));
    EXPECT_EQ(bgi::getpixel(kBoxLeft, kBoxTop), 5u);
    EXPECT_EQ(E.Saved, 0);
    EXPECT_TRUE(Holds(0, kArrangements[0].rgb));
}

TEST_F(Palettes, LeavingTheRgbEditorOffersToSaveBeforeThePicturesAreReadAgain) {
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(answer);
        Start(std::string("Enter Up Enter Esc ") + answer);
        // Clears what an earlier pass may have written, so that a file found at the end comes from
        // this answer alone.
        fs::remove(Path("A.ZQ2"));
        ShowSet("A.ZQ2", 20, 20, 3, 2, [](int) { return 2; });
        E.Saved = 0;
        ASSERT_TRUE(Returns(RGB_Set));
        EXPECT_EQ(fs::exists(Path("A.ZQ2")), answer[0] == 'y');
    }
}

}  // namespace
}  // namespace zq2
