// The main menu: moving between its six icons, and what its items lead to.
#include <gtest/gtest.h>

#include "tests/editor/places.h"

namespace zq2test {
namespace {

// The item whose label shows white on light blue; -1 when none or several do.
int Highlighted(const Screen& s) {
    int found = -1;
    for (int i = 0; i < 6; ++i) {
        const int x = (i % 3 * 104 + 54 + 20) / 8 * 8 - 40, y = i / 3 * 72 + 94 + 43;
        if (s.Count(x, y, x + 87, y + 15, 9) > 100) {
            if (found != -1) return -1;
            found = i;
        }
    }
    return found;
}

TEST(MainMenu, KeysMoveBetweenTheIcons) {
    const struct {
        const char* keys;
        int item;
    } cases[] = {
        {"", 0},
        {"Right", 1},
        {"Space", 1},
        {"Left", 5},
        {"Right Right Right", 3},
        {"Right Right Right Right Right Right", 0},
        {"Up", 3},           // the top row goes to the bottom row of its column
        {"Right Up Up", 1},  // and back
        {"Down", 3},
        {"Down Down", 0},  // the bottom row goes back to the top row
        {"Left Down", 2},
        {"Esc", 0},  // no key of its own to leave
        {"x", 0},
    };
    for (const auto& c : cases) {
        WorkDir dir{ZQ2_RESOURCES};
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = c.keys, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124) << c.keys;
        EXPECT_EQ(Highlighted(r.shot), c.item) << c.keys;
    }
}

bool Silent(const fs::path& wav) {
    const std::string bytes = ReadFile(wav);
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        if (bytes[i] != 0 || bytes[i + 1] != 0) return false;
    return true;
}

TEST(MainMenu, OtherKeysBeep) {
    WorkDir dir{ZQ2_RESOURCES};
    RunProgram({.path = ZQ2_PROGRAM,
                .keys = "Right Left",
                .env = {{"PC_AUDIO_WAV", (dir / "moves.wav").string()}},
                .cwd = dir.Path()});
    EXPECT_TRUE(Silent(dir / "moves.wav"));
    RunProgram(
        {.path = ZQ2_PROGRAM, .keys = "Esc", .env = {{"PC_AUDIO_WAV", (dir / "esc.wav").string()}}, .cwd = dir.Path()});
    EXPECT_FALSE(Silent(dir / "esc.wav"));
}

TEST(MainMenu, EditingWithNoFileOpenStartsTenPictures) {
    WorkDir dir{ZQ2_RESOURCES};
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "Right Enter", .cwd = dir.Path()});
    for (int i = 1; i < 10; ++i) EXPECT_EQ(r.shot.Index(BoxX(i) - 1, BoxY(i) - 1), 8) << "outline of box " << i;
    EXPECT_EQ(r.shot.Index(BoxX(10) - 1, BoxY(10) - 1), 0) << "no eleventh box";
    EXPECT_EQ(r.shot.Index(359, 300), 0) << "the picture panel";
    EXPECT_EQ(r.shot.Index(632, 300), 11) << "the picture panel's frame";
    EXPECT_EQ(r.shot.Index(12, 300), 13) << "the edit field's frame";
}

TEST(MainMenu, LeavingThePictureBoxesKeepsThePanel) {
    WorkDir dir{ZQ2_RESOURCES};
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "Right Enter Enter z Enter Esc", .cwd = dir.Path()});
    EXPECT_EQ(r.shot.Index(BoxX(0), BoxY(0)), 15);
    EXPECT_EQ(r.shot.Index(20, 300), 1) << "the lower left is desktop again";
    EXPECT_EQ(r.shot.Index(200, 60), 1) << "the menu is back";
}

}  // namespace
}  // namespace zq2test
