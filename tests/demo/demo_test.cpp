// The demo's toolkit and slide-show routines on a headless machine: the letter writer, the
// progress bar and its wait, the key reader, the rectangle animation, the window and the reading
// of picture files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bgi/graphics.h"
#include "bgi/testing.h"
#include "demo/mell_utl.h"
#include "demo/zq2demo.h"
#include "hangul/mell_han.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"
#include "pc/services/dos.h"
#include "pc/testing.h"
#include "tools/picture/picture.h"

namespace {

namespace fs = std::filesystem;
using namespace zq2demo;

// Reads the VGA itself and not the library, as a palette index and not a DAC colour; 0 off the
// screen.
int Pixel(int x, int y) { return pc::TheVga().PixelIndex(x, y); }

std::vector<uint8_t> Screen() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels.push_back(uint8_t(Pixel(x, y)));
    return pixels;
}

// Something on the screen that any stray pixel would change.
void DrawPattern() {
    // Dots 11 apart on every seventh row, each row's start shifted: row 7 begins at 7 * 3 % 11 =
    // 10 with colour 17 % 16 = 1.
    for (int y = 0; y < 480; y += 7)
        for (int x = (y * 3) % 11; x < 640; x += 11) bgi::putpixel(x, y, (x + y) % 16);
}

std::vector<uint8_t> Record(int width, int height, uint8_t colour) {
    picture::Picture p{width, height, std::vector<uint8_t>(size_t(width) * height, colour)};
    return picture::Encode(p);
}

// A fresh machine with the graphics screen open, in a DOS current directory of the test's own
// that holds the demo's fonts (every English glyph a pattern of its own code).
class Demo : public testing::Test {
protected:
    // Prepares files only. The machine starts in Open, which a test calls itself, so that it can
    // write its own files first or choose the keys.
    void SetUp() override {
        // At most 8 characters, D and seven digits, so the name fits DOS; the process number keeps
        // tests that run at the same time apart.
        dir_ = fs::path(testing::TempDir()) / ("D" + std::to_string(getpid() % 10000000));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write("MELL_HAN.DFT", std::vector<uint8_t>(11520, 0));
        std::vector<uint8_t> english(1536);
        // Glyph k / 16, row k % 16: row 2 of glyph 1 is 37 + 22 = 59. Since 37 is odd, the 96
        // glyphs can't repeat a first row within 256.
        for (size_t k = 0; k < english.size(); ++k) english[k] = uint8_t(k / 16 * 37 + k % 16 * 11);
        Write("MELL_ENG.DFT", english);
        Write("MELL_ETC.DFT", std::vector<uint8_t>(4096, 0));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The default script holds its key back for 100 seconds of virtual time, so the waits under
    // test run their full length. The directory is changed after pc::dos::Reset and before
    // Initialize, so that the demo starts among the test's own files.
    void Open(const char* keys = "wait:100000 a") {
        pc::testing::Reset(keys);
        bgi::testing::Reset();
        pc::dos::Reset();
        ASSERT_EQ(pc::dos::ChDir(pc::dos::DosPath(dir_.string()).c_str()), 0);
        Initialize();
        SetDemoWindow();
    }

    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the demo opens it; an existing file is replaced.
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    fs::path dir_;
};

// ---- The letter writer ------------------------------------------------------------------------

struct Stroke {
    int file, index, x, y;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

std::ostream& operator<<(std::ostream& out, const Stroke& s) {
    return out << "{" << s.file << ", " << s.index << ", " << s.x << ", " << s.y << "}";
}

struct LetterCase {
    const char* text;
    int x, y;
    std::vector<Stroke> strokes;
    int pen;
};

TEST(LetterWriter, PlacesEveryKindOfCharacter) {
    constexpr int U = kUpperFile, L = kLowerFile;
    const LetterCase cases[] = {
        {"Ij", 40, 85, {{U, 8, 33, 85}, {L, 9, 51, 89}}, 76},
        {"AB", 40, 10, {{U, 0, 40, 10}, {U, 1, 75, 10}}, 110},
        {"J", 3, 0, {{U, 9, -4, 0}}, 24},
        {"frt", 100, 0, {{L, 5, 96, 0}, {L, 17, 118, 0}, {L, 19, 140, 0}}, 166},
        {"il", 2, 0, {{L, 8, 0, 0}, {L, 11, 20, 0}}, 45},
        {"gpqy", 0, 50, {{L, 6, 0, 54}, {L, 15, 30, 59}, {L, 16, 60, 59}, {L, 24, 92, 60}}, 125},
        {"vwm", 0, 0, {{L, 21, 2, 0}, {L, 22, 38, 0}, {L, 12, 76, 0}}, 110},
        {"az", 10, 0, {{L, 0, 10, 0}, {L, 25, 40, 0}}, 70},
        // A small letter after a capital moves 5 back; a space between keeps that rule.
        {"Ab", 40, 0, {{U, 0, 40, 0}, {L, 1, 70, 0}}, 100},
        {"A b", 40, 0, {{U, 0, 40, 0}, {L, 1, 90, 0}}, 120},
        {"ab", 40, 0, {{L, 0, 40, 0}, {L, 1, 70, 0}}, 100},
        {"Ai", 40, 0, {{U, 0, 40, 0}, {L, 8, 65, 0}}, 90},
        {"A", 2, 0, {{U, 0, 2, 0}}, 37},
        // Characters without a picture leave the pen where it is.
        {"1.", 40, 0, {}, 40},
        {" ", 40, 0, {}, 60},
    };
    for (const LetterCase& c : cases) {
        int pen = c.x;
        // PlaceLetter keeps the pen and this flag from one character to the next, so both start
        // afresh with each text.
        bool afterUpper = false;
        std::vector<Stroke> strokes;
        for (const char* p = c.text; *p != 0; ++p) {
            const LetterStroke s = PlaceLetter(*p, c.y, &pen, &afterUpper);
            if (s.file != kNoLetter) strokes.push_back({s.file, s.index, s.x, s.y});
        }
        EXPECT_EQ(strokes, c.strokes) << c.text;
        EXPECT_EQ(pen, c.pen) << c.text;
    }
}

// 5 back from 3 would be -2; the letter stops at 0, and the pen moves 30 on from there and not
// from 3.
TEST(LetterWriter, SmallLetterAfterCapitalStopsAtTheLeftEdge) {
    int pen = 3;
    bool afterUpper = true;
    const LetterStroke s = PlaceLetter('b', 0, &pen, &afterUpper);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(pen, 30);
}

TEST_F(Demo, LettersAreDrawnInXorFromTheirFiles) {
    std::vector<uint8_t> upper, lower;
    for (int k = 0; k < 26; ++k) {
        const auto u = Record(40, 40, uint8_t(1 + k % 15)), l = Record(40, 40, uint8_t(15 - k % 15));
        upper.insert(upper.end(), u.begin(), u.end());
        lower.insert(lower.end(), l.begin(), l.end());
    }
    Write("UPLETTER.ZQ2", upper);
    Write("LWLETTER.ZQ2", lower);
    Open();
    bgi::setfillstyle(bgi::SOLID_FILL, 0);
    bgi::bar(0, 0, 639, 479);
    Zq2Letter(40, 85, "Ij");
    EXPECT_EQ(Pixel(33, 85), 9);  // I, picture 8, from x 33
    EXPECT_EQ(Pixel(50, 85), 9);
    EXPECT_EQ(Pixel(51, 89), 9 ^ 6);  // j, picture 9 of the small letters, over I's right part
    EXPECT_EQ(Pixel(90, 128), 6);
    EXPECT_EQ(Pixel(91, 128), 0);
    EXPECT_EQ(Pixel(60, 88), 9);  // above j's top, only I
    Zq2Letter(40, 85, "Ij");
    EXPECT_EQ(Screen(), std::vector<uint8_t>(640 * 480, 0));
}

TEST_F(Demo, LetterWriterDrawsNothingWithoutBothFilesAndStopsAtAFilesEnd) {
    Write("UPLETTER.ZQ2", Record(40, 40, 12));
    Open();
    const auto before = Screen();
    Zq2Letter(40, 85, "AaB");
    EXPECT_EQ(Screen(), before);

    // One small letter only: b lies past the end of the file and is left out.
    Write("LWLETTER.ZQ2", Record(40, 40, 3));
    bgi::setfillstyle(bgi::SOLID_FILL, 0);
    bgi::bar(0, 0, 639, 479);
    // b would stand at x 30-69, so x 45 is reached by b alone.
    Zq2Letter(0, 0, "ab");
    EXPECT_EQ(Pixel(0, 0), 3);
    EXPECT_EQ(Pixel(39, 39), 3);
    EXPECT_EQ(Pixel(45, 10), 0);
}

// ---- Reading pictures -------------------------------------------------------------------------

TEST_F(Demo, PicturesAreReadOnlyWhenWholeAndTheirHeaderFitsTheRecord) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int index;
        bool readable;
    };
    // Overwrites the size, stored as width - 1 and height - 1 in 16 bits, low byte first, and
    // leaves the rest of the record. A width of -5 is stored as -6, FA FF.
    auto header = [](std::vector<uint8_t> r, int w, int h) {
        r[0] = uint8_t((w - 1) & 0xFF);
        r[1] = uint8_t((w - 1) >> 8 & 0xFF);
        r[2] = uint8_t((h - 1) & 0xFF);
        r[3] = uint8_t((h - 1) >> 8 & 0xFF);
        return r;
    };
    std::vector<uint8_t> two = Record(40, 40, 5);
    two.insert(two.end(), two.begin(), two.end());
    std::vector<uint8_t> cut = Record(40, 40, 5);
    cut.resize(805);
    const Case cases[] = {
        {"whole", Record(40, 40, 5), 0, true},
        {"second of two", two, 1, true},
        {"past the end", two, 2, false},
        {"cut short", cut, 0, false},
        {"empty file", {}, 0, false},
        {"smaller picture", header(Record(40, 40, 5), 30, 30), 0, true},
        {"wider than the record", header(Record(40, 40, 5), 41, 40), 0, false},
        {"taller than the record", header(Record(40, 40, 5), 40, 41), 0, false},
        {"negative size", header(Record(40, 40, 5), -5, 40), 0, false},
    };
    Open();
    for (const Case& c : cases) {
        Write("PICS.ZQ2", c.bytes);
        const int handle = pc::dos::Open("PICS.ZQ2", pc::dos::kRead);
        ASSERT_GE(handle, 0);
        std::vector<uint8_t> record;
        // The index counts records of the 40x40 size asked for, so a smaller picture in such a
        // record is readable and a larger one isn't.
        EXPECT_EQ(ReadPicture(handle, c.index, 40, 40, &record), c.readable) << c.what;
        pc::dos::Close(handle);
    }
}

// ---- Progress bar and wait ----------------------------------------------------------------------

TEST_F(Demo, ProgressBarEndsWhereThePartSays) {
    struct Case {
        int part, right;
    };
    // The ends follow 20 + 592 * (part + 1) / 100 in whole numbers, at most 612: part 49 gives 20
    // + 296 = 316, and 99 is already full.
    const Case cases[] = {{0, 25}, {49, 316}, {98, 606}, {99, 612}, {100, 612}};
    Open();
    const int t = W.ey - 35;
    for (const Case& c : cases) {
        Proceed(0, 100, 0);
        Proceed(1, 100, c.part);
        EXPECT_EQ(Pixel(20, t + 2), 15) << c.part;
        EXPECT_EQ(Pixel(19, t + 2), 0) << c.part;
        EXPECT_EQ(Pixel(c.right, t + 5), 15) << c.part;
        EXPECT_EQ(Pixel(c.right + 1, t + 2), 0) << c.part;
        EXPECT_EQ(Pixel(c.right, t + 6), 0) << c.part;
        EXPECT_EQ(Pixel(18, t), 8);
        EXPECT_EQ(Pixel(W.ex - 18, t + 7), 8);
        EXPECT_EQ(OldSet, c.right);
    }
}

TEST_F(Demo, WaitPhasesLastAsLongAsTheirSteps) {
    struct Case {
        int steps, polls;
        uint64_t least, most;
    };
    // At least 20 ms a step whatever the number of polls: 50 steps with 300 polls are still the
    // shortest wait.
    const Case cases[] = {{100, 100, 2000, 2600}, {200, 100, 4000, 5200}, {50, 300, 1000, 1600}};
    for (const Case& c : cases) {
        Open();
        const uint64_t start = pc::Millis();
        WaitPhase(c.steps, c.polls);
        EXPECT_GE(pc::Millis() - start, c.least) << c.steps;
        EXPECT_LE(pc::Millis() - start, c.most) << c.steps;
        EXPECT_EQ(Pixel(W.ex - 20, W.ey - 33), 15) << "the bar ends full";
    }
}

TEST_F(Demo, AKeyEndsTheWaitAfterTheCurrentStepAndIsConsumed) {
    Open("wait:500 a b");
    const uint64_t start = pc::Millis();
    // The key comes at 500 ms; the wait returns within 100 ms of it, and the bar is still brought
    // to its full length.
    WaitPhase();
    EXPECT_LT(pc::Millis() - start, 600u);
    EXPECT_EQ(pc::testing::StepsLeft(), 1u) << "a was taken, b is still to come";
    EXPECT_EQ(Pixel(W.ex - 20, W.ey - 33), 15);
}

TEST_F(Demo, EscapeOrAltXInAWaitEndsTheProgram) {
    for (const char* keys : {"wait:300 Esc", "Alt-X"}) {
        Open(keys);
        testing::internal::CaptureStdout();
        // pc::Exit throws Ended on a test machine, so a return from WaitPhase is the failure.
        try {
            WaitPhase();
            ADD_FAILURE() << keys << " did not end the program";
        } catch (const pc::testing::Ended& e) {
            EXPECT_EQ(e.status, 0) << keys;
        }
        // The capture has to end before the next pass starts one, since gtest allows one at a
        // time. The text is 13 characters padded with 50 spaces to 63.
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.substr(0, 63), std::string(" - Good bye -") + std::string(50, ' ')) << keys;
        EXPECT_EQ(pc::bios::VideoMode(), 3) << "the text screen is back";
    }
}

TEST_F(Demo, PrologueWaitsALittleOverFourSeconds) {
    Open();
    const uint64_t start = pc::Millis();
    PrologDemo();
    EXPECT_GE(pc::Millis() - start, 4000u);
    EXPECT_LE(pc::Millis() - start, 5200u);
}

// ---- The key reader -----------------------------------------------------------------------------

TEST_F(Demo, GetChGivesKeysByType) {
    struct Case {
        int type;
        const char* keys;
        int key;
        size_t stepsLeft;
    };
    // The listed types drop other keys until one from K.KEY comes, so a, Space and Up are taken
    // and x stays in the script. F1 is its scan code 59 plus 128.
    const Case cases[] = {
        {kAnyKey, "a", 'a', 0},
        {kAnyKey, "Up x", kUp, 1},
        {kAnyKey, "Left", kLeft, 0},
        {kAnyKey, "Right", kRight, 0},
        {kAnyKey, "Down", kDown, 0},
        {kAnyKey, "F1", 187, 0},
        {kAnyKeyBlink, "wait:700 Space", kSpace, 0},
        {kListedKey, "a Space Up Enter x", kEnter, 1},
        {kListedKeyBlink, "a wait:400 Space Enter", kEnter, 0},
    };
    for (const Case& c : cases) {
        Open(c.keys);
        K.KEY[0] = kEnter;
        K.KEY[1] = 0;
        EXPECT_EQ(GetCh(c.type), c.key) << c.keys;
        EXPECT_EQ(pc::testing::StepsLeft(), c.stepsLeft) << c.keys;
    }
}

TEST_F(Demo, GetChKeepsTheShiftFlagsOfTheWaitingKey) {
    Open("Shift-Left");
    EXPECT_EQ(GetCh(kAnyKeyBlink), kLeft);
    EXPECT_TRUE(K.PRESSED & pc::kLeftShift);
}

TEST_F(Demo, EscapeEndsTheProgramEvenWhenOnlyEnterIsListed) {
    for (const char* keys : {"a Esc", "b Alt-X"}) {
        Open(keys);
        // The list says Enter alone, yet Esc and Alt-X get through; a and b before them are
        // dropped.
        K.KEY[0] = kEnter;
        K.KEY[1] = 0;
        testing::internal::CaptureStdout();
        EXPECT_THROW(GetCh(kListedKeyBlink), pc::testing::Ended) << keys;
        // Throws the text away but must be called, or the next CaptureStdout would fail.
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(Demo, BlinkingFrameIsGoneWhenTheKeyComes) {
    Open("wait:1000 a");
    DrawPattern();
    const auto before = Screen();
    // The blinking frame's left, top, right and bottom, laid over the pattern so that a faulty
    // restore would show.
    K.KL[0] = 100, K.KL[1] = 100, K.KL[2] = 200, K.KL[3] = 150;
    EXPECT_EQ(GetCh(kAnyKeyBlink), 'a');
    EXPECT_GE(pc::Millis(), 1000u);
    EXPECT_EQ(Screen(), before);
}

// ---- Drawing ----------------------------------------------------------------------------------

TEST_F(Demo, RectangleHelpersDrawEachOutlinePixelOnce) {
    Open();
    bgi::setfillstyle(bgi::SOLID_FILL, 0);
    bgi::bar(0, 0, 639, 479);
    bgi::setcolor(6);
    bgi::setwritemode(bgi::XOR_PUT);
    // On a blank screen one XOR stroke leaves 6, and a corner drawn twice would be 0 again.
    Grectangle(10, 10, 20, 15);
    bgi::setwritemode(bgi::COPY_PUT);
    GDrawBox(30, 10, 40, 15, 4);
    for (int y = 8; y <= 17; ++y)
        for (int x = 8; x <= 42; ++x) {
            const auto onEdge = [&](int x1, int y1, int x2, int y2) {
                return x >= x1 && x <= x2 && y >= y1 && y <= y2 && (x == x1 || x == x2 || y == y1 || y == y2);
            };
            const int want = onEdge(10, 10, 20, 15) ? 6 : onEdge(30, 10, 40, 15) ? 4 : 0;
            EXPECT_EQ(Pixel(x, y), want) << x << ", " << y;
        }
}

TEST_F(Demo, ZoomSwitchLeavesTheScreenAsItWas) {
    struct Case {
        int mode;
        uint64_t ms;  // 5 ms a frame
    };
    // 55 ms are 11 frames; virtual time makes the exact comparison possible. Mode 2 takes no time
    // at all.
    const Case cases[] = {{0, 55}, {1, 55}, {2, 0}};
    Open();
    DrawPattern();
    const auto before = Screen();
    for (const Case& c : cases) {
        const uint64_t start = pc::Millis();
        ZoomSwitch(0, 0, 639, 479, c.mode);
        ZoomSwitch(204, 260, 436, 400, c.mode);
        EXPECT_EQ(pc::Millis() - start, 2 * c.ms) << c.mode;
        EXPECT_EQ(Screen(), before) << c.mode;
    }
}

TEST_F(Demo, WindowSizeIsKeptOnByteColumns) {
    Open();
    // Both x values are rounded down to a multiple of 8, 83 to 80 and 639 to 632; y is kept as
    // given.
    WSizeSet(83, 40, 639, 439);
    EXPECT_EQ(W.x, 80);
    EXPECT_EQ(W.y, 40);
    EXPECT_EQ(W.ex, 632);
    EXPECT_EQ(W.ey, 439);
    WDefault();
    EXPECT_EQ(W.x, 80);
    EXPECT_EQ(W.ex, 552);
    EXPECT_EQ(W.FillColor, 15);
    EXPECT_EQ(sizeof(Mell_Window), 200u);
    EXPECT_EQ(sizeof(KeyRecord), 32u);
}

TEST_F(Demo, TitlesAreDrawnAsTextCentredOrFromTheLeftWhenTooLong) {
    static const std::string kLong(70, 'W');
    struct Case {
        const char* title;
        int x, ex;  // the window's left and right
        int column;
    };
    // Columns are 8 pixels. The middle of 80-552 is 316, column 39; less half the length, rounded
    // down, AB starts at 38. 70 letters would start at 4, left of the window, so they start at its
    // own column 10. The titles with % must appear as they are and not act as a format.
    const Case cases[] = {
        {"100%d", 0, 639, 37}, {"%s%n", 0, 639, 37},         {"A", 0, 639, 39},
        {"AB", 80, 559, 38},   {kLong.c_str(), 80, 559, 10},
    };
    for (const Case& c : cases) {
        Open();
        WSizeSet(c.x, 40, c.ex, 439);
        std::strcpy(W.Title, c.title);
        WMenuBox();
        const auto shown = Screen();
        // The same text put there directly.
        bgi::setfillstyle(bgi::SOLID_FILL, W.TitBckCol);
        bgi::bar(W.x + 2, W.y + 2, W.ex - 2, W.y + 22);
        ForColor = uint8_t(W.TitForCol);
        BkColor = uint8_t(W.TitBckCol);
        HputsXY(c.column, W.y + 5, W.Title);
        // The button is drawn after the text because a long title starts beneath it.
        bgi::setfillstyle(bgi::SOLID_FILL, 11);
        bgi::bar(W.x + 3, W.y + 3, W.x + 19, W.y + 21);
        GDrawBox(W.x + 2, W.y + 2, W.x + 20, W.y + 22, 0);
        GDrawBox(W.x + 6, W.y + 10, W.x + 16, W.y + 14, 15);
        GDrawBox(W.x + 7, W.y + 11, W.x + 16, W.y + 14, 0);
        bgi::setfillstyle(bgi::SOLID_FILL, 13);
        bgi::bar(W.x + 7, W.y + 11, W.x + 15, W.y + 13);
        EXPECT_EQ(Screen(), shown) << c.title;
    }
}

}  // namespace
