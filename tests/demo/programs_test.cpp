// The real zq2demo, headless, in a directory holding copies of the fonts and the nine picture
// files of the build; and those nine files themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/workdir.h"
#include "tools/picture/picture.h"

namespace {

namespace fs = std::filesystem;
using zqtest::Ran;
using zqtest::ReadBytes;
using zqtest::RunProgram;
using zqtest::Screen;
using zqtest::WorkDir;

// Refill copies these next to the program, and the start-failure test removes them one at a time.
const char* const kFonts[] = {"MELL_HAN.DFT", "MELL_ENG.DFT", "MELL_ETC.DFT"};

// The size of one picture and the number of them in a file, whose records follow one another with
// no header of the file's own.
struct PictureFile {
    const char* name;
    int width, height, count;
};
// Pictures finds the record size here by name. A name that is not listed gives an empty vector, so
// a caller that indexes the result must use one of these.
const PictureFile kPictureFiles[] = {
    {"UPLETTER.ZQ2", 40, 40, 26}, {"LWLETTER.ZQ2", 40, 40, 26}, {"DEMO_ZQ2.ZQ2", 200, 100, 1},
    {"GGAMBAGI.ZQ2", 30, 30, 5},  {"GAME_BUB.ZQ2", 40, 40, 18}, {"ARROWGAM.ZQ2", 40, 40, 18},
    {"ICON_ETC.ZQ2", 30, 30, 54}, {"GRAPHICN.ZQ2", 30, 30, 24}, {"MOUSEALL.ZQ2", 16, 16, 21},
};

// The pictures of a file of the build.
std::vector<picture::Picture> Pictures(const char* name) {
    // The reference pictures come from the build's directory, not from the copies in a test's own,
    // so truncating or removing a copy leaves them intact.
    const std::vector<uint8_t> bytes = ReadBytes(fs::path(ZQ_DIST) / name);
    std::vector<picture::Picture> pictures;
    for (const PictureFile& f : kPictureFiles) {
        if (std::strcmp(f.name, name) != 0) continue;
        const size_t size = picture::RecordSize(f.width, f.height);
        // The bound admits whole records only: a file of 5.5 records gives five pictures and its
        // tail is ignored.
        for (size_t at = 0; at + size <= bytes.size(); at += size) {
            const tools::Result<picture::Picture> p = picture::Decode(bytes.data() + at, size);
            EXPECT_TRUE(p) << name << " at " << at;
            // A record that fails to decode still takes a place, so index k goes on meaning the
            // k-th record of the file.
            pictures.push_back(p ? *p : picture::Picture{});
        }
    }
    return pictures;
}

// The picture is on the screen at (x, y); `columns` limits the comparison to its left part.
bool Shows(const Screen& s, const picture::Picture& p, int x, int y, int columns = 1000) {
    // Pixels of colour 0 must match too, so a picture with something else showing through its gaps
    // does not count as shown.
    for (int py = 0; py < p.height; ++py)
        for (int px = 0; px < std::min(p.width, columns); ++px)
            if (s.Index(x + px, y + py) != p.At(px, py)) return false;
    return true;
}
// Count takes both corners inclusively, hence the -1: a width of 40 at x = 60 covers columns 60 to
// 99, and a blank 40 by 40 field has to count 1600 pixels of colour 0.
bool Blank(const Screen& s, int x, int y, int w, int h) { return s.Count(x, y, x + w - 1, y + h - 1, 0) == w * h; }
bool Has(const Screen& s, int colour, int x, int y, int w, int h) {
    return s.Count(x, y, x + w - 1, y + h - 1, colour) > 0;
}

// A directory of its own holding the demo, its fonts and its pictures.
class DemoRun : public testing::Test {
protected:
    void SetUp() override { Refill(); }

    // The directory as at the start: the program, its fonts and its pictures, nothing else.
    void Refill() const {
        // Emptying first matters to the tests that call this once per case: files removed or
        // screenshots taken for the last case must not influence the next.
        for (const auto& entry : fs::directory_iterator(dir_.Path())) fs::remove_all(entry.path());
        dir_.CopyIn(ZQ2DEMO_PROGRAM, "zq2demo");
        for (const char* font : kFonts) dir_.CopyIn(fs::path(ZQ_DIST) / font);
        for (const PictureFile& f : kPictureFiles) dir_.CopyIn(fs::path(ZQ_DIST) / f.name);
    }

    // The program runs inside the directory, so a relative name such as "shot:first.png" ends up
    // where the tests look for it.
    Ran Run(const std::string& keys, const std::map<std::string, std::string>& env = {}) const {
        return RunProgram({.path = dir_ / "zq2demo", .keys = keys, .env = env, .cwd = dir_.Path(), .shot = false});
    }

    // Runs the demo taking a screenshot at each of its next `count` waits and going on with Space,
    // then Escape.
    std::vector<Screen> Waits(int count) const {
        // For a count of 2 the keys are "shot:0.png Space shot:1.png Space Esc". Escape therefore
        // arrives at the wait after the last one photographed.
        std::string keys;
        for (int i = 0; i < count; ++i) keys += "shot:" + std::to_string(i) + ".png Space ";
        const Ran r = Run(keys + "Esc");
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<Screen> shots;
        for (int i = 0; i < count; ++i) {
            shots.emplace_back(dir_ / (std::to_string(i) + ".png"));
            // An empty screenshot is reported but stays in the vector, so that later shots keep
            // the index of their wait.
            EXPECT_FALSE(shots.back().Empty()) << "wait " << i;
        }
        return shots;
    }

    void Truncate(const char* name, size_t size) const { fs::resize_file(dir_ / name, size); }
    void Remove(const char* name) const { fs::remove(dir_ / name); }

    WorkDir dir_;
};

// Pads the message with spaces to 63 columns before the bar. " - Good bye - " has 14 characters
// and gets 49 spaces. The message must be ASCII, for bytes to equal columns, and at most 63 long,
// since the unsigned subtraction would wrap round otherwise.
std::string ExitLine(const std::string& message) {
    return message + std::string(63 - message.size(), ' ') + "\u2502 ZQ2 suite\n";
}

// ---- What each wait of the show looks like ----------------------------------------------------

constexpr int kWx = 0, kWy = 40;  // the window's corner

// Two opposite corners of a 281 by 281 square have to be white, from (299, 89) to (579, 369). The
// pixel diagonally outside the first corner has to be black, which rules out a larger white area.
bool Magnified(const Screen& s) { return s.Index(299, 89) == 15 && s.Index(579, 369) == 15 && s.Index(298, 88) == 0; }
bool FirstSprite(const Screen& s, const char* file) { return Shows(s, Pictures(file)[0], kWx + 60, kWy + 150); }

// The scenes' waits in the order the show has them, each known by what it shows.
const std::map<std::string, std::function<bool(const Screen&)>>& Scenes() {
    // Built once, on the first call. Where two waits share a picture, the plain one also demands
    // that the magnifier is absent, so one cannot pass for the other.
    static const std::map<std::string, std::function<bool(const Screen&)>> scenes = {
        {"prologue",
         [](const Screen& s) { return Has(s, 11, 56, kWy + 35, 120, 16) && Has(s, 9, 56, kWy + 67, 300, 16); }},
        {"logo with lamp",
         [](const Screen& s) {
             // Which frame of the blinking lamp a screenshot catches is not fixed, so a match with
             // one of them is enough. The lamp starts at x = 300, 80 columns into the logo at 220,
             // and the logo is therefore compared only up to there.
             const auto lamp = Pictures("GGAMBAGI.ZQ2");
             bool lit = false;
             for (const auto& frame : lamp) lit = lit || Shows(s, frame, 300, 300);
             return lit && Shows(s, Pictures("DEMO_ZQ2.ZQ2")[0], 220, 280, 80);
         }},
        {"logo slide", [](const Screen& s) { return Shows(s, Pictures("DEMO_ZQ2.ZQ2")[0], 220, 280); }},
        {"letters",
         [](const Screen& s) {
             // The last five of the letter's 40 columns stay out of the comparison, so what is
             // drawn there does not matter.
             return Shows(s, Pictures("UPLETTER.ZQ2")[0], kWx + 40, kWy + 45, 35) && !Magnified(s);
         }},
        {"letters magnified", [](const Screen& s) { return Magnified(s) && Has(s, 11, 56, kWy + 145, 100, 16); }},
        {"letters without pictures",
         [](const Screen& s) { return Blank(s, kWx + 10, kWy + 45, 620, 80) && Has(s, 11, 56, kWy + 145, 100, 16); }},
        {"bubbles", [](const Screen& s) { return FirstSprite(s, "GAME_BUB.ZQ2") && !Magnified(s); }},
        {"bubbles magnified", [](const Screen& s) { return FirstSprite(s, "GAME_BUB.ZQ2") && Magnified(s); }},
        {"arrows", [](const Screen& s) { return FirstSprite(s, "ARROWGAM.ZQ2") && !Magnified(s); }},
        {"arrows magnified", [](const Screen& s) { return FirstSprite(s, "ARROWGAM.ZQ2") && Magnified(s); }},
        {"icons",
         [](const Screen& s) {
             // Checking the first and the last icon covers the whole grid. Icon 53 is expected in
             // column 8 of row 3, at (340, 310), which fits rows of fifteen: 3 * 15 + 8 = 53.
             const auto icons = Pictures("ICON_ETC.ZQ2");
             return Shows(s, icons[0], kWx + 60, kWy + 150) &&
                    Shows(s, icons[53], kWx + 60 + 35 * 8, kWy + 150 + 40 * 3);
         }},
        {"tools and cursors",
         [](const Screen& s) {
             // Tool 23 is expected in column 8 of the second row, again fifteen to a row. Cursor
             // 20 at x = 460 fits a single row with a step of 20 pixels: 60 + 20 * 20.
             const auto tools = Pictures("GRAPHICN.ZQ2"), cursors = Pictures("MOUSEALL.ZQ2");
             return Shows(s, tools[0], kWx + 60, kWy + 130) && Shows(s, tools[23], kWx + 60 + 35 * 8, kWy + 170) &&
                    Shows(s, cursors[0], kWx + 60, kWy + 320) && Shows(s, cursors[20], kWx + 460, kWy + 320);
         }},
    };
    return scenes;
}

// Compares screenshot i with the scene named at i. The sizes are asserted first because the loop
// indexes both vectors. A name that Scenes does not know makes at() throw, which fails the test.
void ExpectScenes(const std::vector<Screen>& shots, const std::vector<std::string>& names) {
    ASSERT_EQ(shots.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(Scenes().at(names[i])(shots[i])) << "wait " << i << ": " << names[i];
}

// One full round and the prologue again, which proves that the show starts over. Other tests rely
// on the positions: index 1 is the lamp, 5 the bubbles and 9 the icons.
const std::vector<std::string> kShow = {
    "prologue",          "logo with lamp", "logo slide",       "letters", "letters magnified", "bubbles",
    "bubbles magnified", "arrows",         "arrows magnified", "icons",   "tools and cursors", "prologue",
};

TEST_F(DemoRun, SpaceGoesThroughTheScenesInOrderAndRoundAgain) { ExpectScenes(Waits(int(kShow.size())), kShow); }

// Samples single pixels of the window's frames, bars and button, then checks the text line by
// line.
TEST_F(DemoRun, FirstSceneHasTheWindowOfTheShow) {
    const Ran r = Run("shot:first.png Esc");
    EXPECT_EQ(r.status, 0);
    const Screen s(dir_ / "first.png");
    ASSERT_FALSE(s.Empty());
    struct Spot {
        const char* what;
        int x, y, colour;
    };
    // Positions are absolute screen coordinates, with the window's top at row 40. The two bar
    // entries belong together: at the first wait the bar is filled at x = 20 but not yet at x =
    // 40.
    const Spot spots[] = {
        {"outer frame", 0, 200, 0},
        {"outer frame right", 632, 200, 0},
        {"inner frame", 1, 41, 15},
        {"inner frame right", 631, 300, 15},
        {"inner frame bottom", 300, 438, 15},
        {"title bar", 40, 50, 1},
        {"title bar right", 629, 61, 1},
        {"client frame", 2, 200, 7},
        {"client frame top", 300, 63, 7},
        {"client frame right", 630, 200, 7},
        {"client frame bottom", 300, 418, 7},
        {"client area", 600, 300, 0},
        {"message bar", 3, 420, 9},
        {"message bar right", 629, 436, 9},
        {"button", 4, 44, 11},
        {"button edge", 2, 42, 0},
        {"button box", 6, 50, 15},
        {"button shade", 16, 54, 0},
        {"button face", 10, 52, 13},
        {"bar frame", 18, kWy + 364, 8},
        {"bar frame right", 614, kWy + 371, 8},
        {"bar start", 20, kWy + 366, 15},
        {"bar not yet", 40, kWy + 366, 0},
        {"above the window", 300, 20, 0},
    };
    for (const Spot& p : spots) EXPECT_EQ(s.Index(p.x, p.y), p.colour) << p.what;
    // The title in yellow and the message in white, each within its bar.
    EXPECT_TRUE(Has(s, 14, 56, 45, 520, 16));
    // Colour 15 is looked for from x = 8 to 627 and rows 421 to 436, inside the message bar, so
    // the white inner frame at x = 1 and 631 cannot satisfy it.
    EXPECT_TRUE(Has(s, 15, 8, 421, 620, 16));
    // Every caption line in its own colour only.
    const int colours[19] = {11, 0, 9, 0, 10, 10, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int line = 0; line < 19; ++line) {
        const int top = kWy + 35 + 16 * line;
        for (int c = 1; c < 16; ++c)
            EXPECT_EQ(Has(s, c, 56, top, 570, 16), c == colours[line]) << "line " << line << " colour " << c;
    }
}

TEST_F(DemoRun, EscapeAndAltXEndWithGoodBye) {
    // Both keys are tried at the first wait and again further into the show, once after a pause of
    // its own.
    for (const char* keys : {"Esc", "Alt-X", "Space wait:2500 Esc", "Space Space Space Alt-X"}) {
        const Ran r = Run(keys);
        EXPECT_EQ(r.status, 0) << keys;
        // The whole output is compared, so a stray line before or after the farewell fails as
        // well.
        EXPECT_EQ(r.out, ExitLine(" - Good bye - ")) << keys;
    }
}

TEST_F(DemoRun, StartFailuresEndWithTheirMessageAndStatusZero) {
    struct Case {
        const char* removed;
        const char* videoMode;
        const char* message;
    };
    // Each case breaks one condition only: the font cases run in mode 3, and the mode cases keep
    // all three fonts, so the message can be traced to its cause.
    const Case cases[] = {
        {"MELL_HAN.DFT", "3", " Font files are not exist !!!!! "},
        {"MELL_ENG.DFT", "3", " Font files are not exist !!!!! "},
        {"MELL_ETC.DFT", "3", " Font files are not exist !!!!! "},
        {nullptr, "0x12", " This Program support 'VGA' only !!!!! "},
        {nullptr, "7", " This Program support 'VGA' only !!!!! "},
    };
    for (const Case& c : cases) {
        // Puts back the font that the case before removed.
        Refill();
        if (c.removed) Remove(c.removed);
        const Ran r = Run("Esc", {{"PC_VIDEO_MODE", c.videoMode}});
        EXPECT_EQ(r.status, 0) << c.message;
        EXPECT_EQ(r.out, ExitLine(c.message));
    }
}

// Removes one file per case and lists the waits that should be left, up to a point past the gap.
TEST_F(DemoRun, AMissingPictureFileSkipsItsScene) {
    struct Case {
        const char* removed;
        std::vector<std::string> waits;
    };
    // The first ten waits, from the prologue to the icons.
    const std::vector<std::string> upToIcons(kShow.begin(), kShow.begin() + 10);
    // The list comes in by value, so appending to it leaves upToIcons unchanged for the next case.
    auto then = [](std::vector<std::string> waits, std::initializer_list<const char*> more) {
        waits.insert(waits.end(), more.begin(), more.end());
        return waits;
    };
    // A scene that draws from two files needs both: without the logo or the lamp both logo waits
    // go, and without the tools or the cursors their common scene goes. The letter scene is the
    // exception, as it still runs without its upper-case pictures.
    const Case cases[] = {
        {"DEMO_ZQ2.ZQ2", {"prologue", "letters", "letters magnified", "bubbles"}},
        {"GGAMBAGI.ZQ2", {"prologue", "letters", "letters magnified", "bubbles"}},
        {"GAME_BUB.ZQ2",
         {"prologue", "logo with lamp", "logo slide", "letters", "letters magnified", "arrows", "arrows magnified",
          "icons"}},
        {"GRAPHICN.ZQ2", then(upToIcons, {"prologue"})},
        {"MOUSEALL.ZQ2", then(upToIcons, {"prologue"})},
        {"UPLETTER.ZQ2", {"prologue", "logo with lamp", "logo slide", "letters without pictures", "letters magnified"}},
    };
    for (const Case& c : cases) {
        Refill();
        Remove(c.removed);
        ExpectScenes(Waits(int(c.waits.size())), c.waits);
    }
}

// Four waits are enough to see the show come round to the prologue again.
TEST_F(DemoRun, WithoutAnyPictureOnlyThePrologueAndTheLetterSceneRemain) {
    for (const PictureFile& f : kPictureFiles) Remove(f.name);
    ExpectScenes(Waits(4), {"prologue", "letters without pictures", "letters magnified", "prologue"});
}

TEST_F(DemoRun, AFileWithTooFewPicturesShowsThoseItHas) {
    const size_t record = picture::RecordSize(40, 40);
    // Five whole records and half of the sixth: pictures 0 to 4 can be shown, and the half must
    // not be.
    Truncate("GAME_BUB.ZQ2", 5 * record + record / 2);
    // The shortened files still exist, so their scenes are not skipped and the waits keep the
    // indexes they have in kShow.
    Truncate("DEMO_ZQ2.ZQ2", 100);
    Truncate("ICON_ETC.ZQ2", 0);
    const std::vector<Screen> shots = Waits(10);
    const auto bubbles = Pictures("GAME_BUB.ZQ2");
    // The bubbles stand 50 pixels apart, so picture 4 is at x = 260 and the field of picture 5
    // starts at 310.
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(Shows(shots[5], bubbles[size_t(k)], kWx + 60 + 50 * k, kWy + 150)) << k;
    EXPECT_TRUE(Blank(shots[5], kWx + 60 + 50 * 5, kWy + 150, 40, 40)) << "picture 5 is cut short";
    EXPECT_TRUE(Blank(shots[5], kWx + 60, kWy + 220, 40, 40)) << "picture 10 is past the end";
    // Only the 80 columns left of the lamp are checked, since the lamp's own file is intact.
    EXPECT_TRUE(Blank(shots[1], 220, 280, 80, 100)) << "no logo";
    EXPECT_TRUE(Blank(shots[9], kWx + 10, kWy + 150, 620, 160)) << "no icons";
    // The heading shows that the icon scene did run, so the blank area above is not a skipped
    // scene.
    EXPECT_TRUE(Has(shots[9], 15, 56, kWy + 45, 300, 16)) << "the icon scene's heading";
}

// ---- The nine files -----------------------------------------------------------------------------

TEST(DemoPictures, EveryFileHoldsItsPicturesWholeAndDistinct) {
    for (const PictureFile& f : kPictureFiles) {
        const std::vector<uint8_t> bytes = ReadBytes(fs::path(ZQ_DIST) / f.name);
        const size_t record = picture::RecordSize(f.width, f.height);
        EXPECT_EQ(bytes.size(), record * size_t(f.count)) << f.name;
        // Each record opens with its width and height, each less one, as 16-bit values with the
        // low byte first: a width of 40 is stored as 39, 0. The bound keeps the four header bytes
        // inside the data.
        for (size_t at = 0; at + 4 <= bytes.size(); at += record) {
            EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, f.width - 1) << f.name << " at " << at;
            EXPECT_EQ(bytes[at + 2] | bytes[at + 3] << 8, f.height - 1) << f.name << " at " << at;
        }
        const auto pictures = Pictures(f.name);
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Marks the colours that occur, and at least two are required. The pixel value is the
            // index, so it has to lie between 0 and 15.
            std::array<bool, 16> used{};
            for (uint8_t v : pictures[i].pixels) used[v] = true;
            EXPECT_GE(std::count(used.begin(), used.end(), true), 2) << f.name << " picture " << i << " is blank";
            // Starting j below i compares every pair of a file's pictures once.
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(pictures[i].pixels, pictures[j].pixels) << f.name << " pictures " << j << " and " << i;
        }
    }
}

// The writer draws small letters with their own offsets; drawn that way, the letters without a
// descender end on one row and g, j, p, q, y reach below it.
TEST(DemoPictures, LettersStandOnOneBaseline) {
    struct Set {
        const char* file;
        char first, flat;  // a letter that ends flat on the baseline
        std::string descenders;
    };
    // Where the writer moves a letter down.
    auto drop = [](char c) { return c == 'g' || c == 'j' ? 4 : c == 'p' || c == 'q' ? 9 : c == 'y' ? 10 : 0; };
    for (const Set& set : {Set{"UPLETTER.ZQ2", 'A', 'H', "JQ"}, Set{"LWLETTER.ZQ2", 'a', 'x', "gjpqy"}}) {
        const auto letters = Pictures(set.file);
        ASSERT_EQ(letters.size(), 26u);
        // Rows are scanned downwards, so the last assignment leaves the lowest row with a pixel in
        // it. The writer's offset is then added, which gives the row as drawn.
        auto bottom = [&](char c) {
            int row = -1;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if (letters[size_t(c - set.first)].At(x, y) != 0) row = y;
            return row + drop(c);
        };
        // The baseline is measured on H or x instead of being a fixed row, so a set may stand at
        // another height as long as its letters agree.
        const int baseline = bottom(set.flat);
        for (char c = set.first; c < set.first + 26; ++c) {
            // A descender must go at least four rows below the baseline, while the other letters
            // may miss it by one row either way.
            if (set.descenders.find(c) != std::string::npos)
                EXPECT_GT(bottom(c), baseline + 3) << c << " reaches below the baseline";
            else
                EXPECT_NEAR(bottom(c), baseline, 1) << c << " stands on the baseline";
        }
    }
}

// The demo lets the lamp blink at (300, 300) over the logo at (220, 280): in the Q's counter.
TEST(DemoPictures, TheLampFitsTheLogosCounterAndItsLoopIsSmooth) {
    const auto logo = Pictures("DEMO_ZQ2.ZQ2")[0];
    // The lamp at (300, 300) lies at (80, 20) within the logo and is 30 by 30, so exactly columns
    // 80 to 109 and rows 20 to 49 must be empty.
    for (int y = 20; y < 50; ++y)
        for (int x = 80; x < 110; ++x) EXPECT_EQ(logo.At(x, y), 0) << x << ", " << y;
    // Columns 79 and 110 are the ones just outside the field, so the gap can be neither wider nor
    // shifted on row 30.
    EXPECT_NE(logo.At(79, 30), 0) << "the counter is framed by the Q";
    EXPECT_NE(logo.At(110, 30), 0);
    // Sliding 4 pixels a step in copy mode leaves no trail: the outer 4 columns are ground.
    for (int y = 0; y < 100; ++y)
        for (int x : {0, 1, 2, 3, 196, 197, 198, 199}) EXPECT_EQ(logo.At(x, y), 0) << x << ", " << y;
    // Each frame of the lamp differs from the one before, and the last leads back to the first
    // with no bigger a jump than the others make.
    const auto lamp = Pictures("GGAMBAGI.ZQ2");
    // Counts the pixels in which two frames differ.
    auto changed = [&](size_t a, size_t b) {
        int n = 0;
        for (size_t p = 0; p < lamp[a].pixels.size(); ++p) n += lamp[a].pixels[p] != lamp[b].pixels[p];
        return n;
    };
    int largest = 0;
    for (size_t k = 0; k < 4; ++k) largest = std::max(largest, changed(k, k + 1));
    EXPECT_GT(changed(0, 1), 0);
    // The step from the last frame to the first may be a quarter larger than the largest of the
    // other four: with 100 changed pixels there, 125 are allowed here.
    EXPECT_LE(changed(4, 0), largest * 5 / 4);
}

}  // namespace
