// Alt-X ends the program from any wait, and the offer to save sees the pictures as the user means
// them: the edit not yet stored by Enter goes into its box first, and a help box gives back the
// pictures under it.
#include <gtest/gtest.h>

#include "tests/editor/places.h"

namespace zq2test {
namespace {

// The colour of pixel (x, y) of the i-th w x h picture record of a file.
int RecordPixel(const std::string& bytes, int i, int w, int h, int x, int y) {
    const size_t row = size_t(w + 7) / 8, size = 6 + size_t(h) * 4 * row;
    const size_t at = size * size_t(i) + 4 + size_t(y) * 4 * row + size_t(x) / 8;
    if (at + 3 * row >= bytes.size()) return -1;
    int colour = 0;
    for (int p = 0; p < 4; ++p)
        if (uint8_t(bytes[at + p * row]) & (0x80 >> (x % 8))) colour |= 1 << p;
    return colour;
}

TEST(QuitFromTheEditField, OffersToSaveTheEditNotYetStored) {
    const struct {
        const char* what;
        std::string keys;
        int first, second;  // box 0's pixels (0, 0) and (1, 0) in the file
    } cases[] = {
        {"points", kEditBox0 + "z Right z Alt-x y", 15, 15},
        {"a line mode, the line drawn", kEditBox0 + "L Right z Alt-x y", 15, 15},
        {"choosing a rotation centre", kEditBox0 + "z Ctrl-h Alt-x y", 15, 0},
        {"the help box", kEditBox0 + "z F1 Alt-x y", 15, 0},
        {"an edit stored before", kEditBox0 + "z Enter Enter Right z Alt-x y", 15, 15},
        {"Alt-X again in the offer", kEditBox0 + "z Alt-x Alt-x y", 15, 0},
    };
    for (const auto& c : cases) {
        WorkDir dir{ZQ2_RESOURCES};
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = c.keys, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 0) << c.what;
        const std::string saved = ReadFile(dir / "NONAME.ZQ");
        EXPECT_EQ(saved.size(), 10u * 806) << c.what;
        EXPECT_EQ(RecordPixel(saved, 0, 40, 40, 0, 0), c.first) << c.what;
        EXPECT_EQ(RecordPixel(saved, 0, 40, 40, 1, 0), c.second) << c.what;
        EXPECT_EQ(RecordPixel(saved, 0, 40, 40, 2, 0), 0) << c.what << ": the box holds the picture, not its negative";
    }
}

TEST(QuitFromAHelpBox, SavesThePicturesNotTheHelp) {
    // box 6 starts the second row, under the help boxes of the main menu and the picture boxes
    const struct {
        const char* what;
        std::string keys;
    } cases[] = {
        {"the main menu", kEditBox0 + "z Enter Esc F1 Alt-x y"},
        {"the picture boxes", kEditBox0 + "z Enter F1 Alt-x y"},
    };
    for (const auto& c : cases) {
        WorkDir dir{ZQ2_RESOURCES};
        EXPECT_EQ(RunProgram({.path = ZQ2_PROGRAM, .keys = c.keys, .cwd = dir.Path()}).status, 0) << c.what;
        const std::string saved = ReadFile(dir / "NONAME.ZQ");
        EXPECT_EQ(RecordPixel(saved, 0, 40, 40, 0, 0), 15) << c.what;
        int lit = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) lit += RecordPixel(saved, 6, 40, 40, x, y) != 0;
        EXPECT_EQ(lit, 0) << c.what << ": box 6 is empty";
    }
}

TEST(QuitFromTheEditField, DecliningDropsTheEdit) {
    WorkDir dir{ZQ2_RESOURCES};
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = kEditBox0 + "z Alt-x n", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(fs::exists(dir / "NONAME.ZQ"));
}

TEST(QuitFromTheEditField, AFailedSaveGoesOnWithTheEdit) {
    WorkDir dir{ZQ2_RESOURCES};
    fs::create_directory(dir / "NONAME.ZQ");      // no file can be written under that name
    const std::string quit = "z Alt-x y Enter ";  // Enter takes the message away
    const struct {
        const char* what;
        std::string keys;
        int box;  // box 0's pixel (0, 0)
    } cases[] = {
        {"Esc leaves the box as it was", quit + "Esc", 0},
        {"Enter stores the edit", quit + "Enter", 15},
        {"the edit goes on", quit + "Right z Enter", 15},
        {"the help box comes back", "z F1 Alt-x y Enter Esc Esc", 0},
    };
    for (const auto& c : cases) {
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = kEditBox0 + c.keys, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124) << c.what;
        EXPECT_EQ(r.shot.Index(BoxX(0), BoxY(0)), c.box) << c.what;
        EXPECT_EQ(r.shot.Index(BoxX(0) + 5, BoxY(0) + 5), 0) << c.what << ": the box is not left in negative";
        EXPECT_EQ(r.shot.Index(kWorkX, kWorkY), 15) << c.what << ": the working copy keeps the edit";
    }
}

}  // namespace
}  // namespace zq2test
