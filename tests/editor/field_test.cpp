// The pixel editor as a user drives it: pens, modes, cut and paste, undo, the commands and
// the rotation by any angle. Each case edits box 0 of a new set of 40x40 pictures and looks
// at the working copy (picture coordinates below).
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor/places.h"

namespace zq2test {
namespace {

// The keys of a case follow those that open box 0, and its coordinates count from the top left of
// the working copy. Screen places elsewhere are given by subtracting that origin, or as negative
// numbers.
void CheckField(const std::vector<Case>& cases) { Check(cases, kEditBox0, kWorkX, kWorkY); }

// Pen 1 starts at 15 and pen 2 at 0, and both wrap within 0 to 15. In the Tab case pen 1 drops to
// 14, the second pair paints 15 at (0, 0), and a second Tab brings back 14 for (1, 0).
TEST(EditField, PensAndCursor) {
    CheckField({
        {"Z paints with pen 1", "z", {{0, 0, 15}, {1, 0, 0}}},
        {"X paints with pen 2", "Alt-Right x", {{0, 0, 1}}},
        {"Shift-Left lowers pen 1", "Shift-Left z", {{0, 0, 14}}},
        {"Shift-Right raises pen 1, wrapping", "Shift-Right z", {{0, 0, 0}}},
        {"Shift-Down raises pen 2", "Shift-Down x", {{0, 0, 1}}},
        {"Shift-Up lowers pen 2, wrapping", "Shift-Up x", {{0, 0, 15}}},
        {"Alt-Left lowers pen 2", "Alt-Left x", {{0, 0, 15}}},
        {"Space raises pen 1", "Shift-Left Space z", {{0, 0, 15}}},
        {"right Shift-Space lowers pen 1", "RShift-Space z", {{0, 0, 14}}},
        {"Alt-Space raises pen 2", "Alt-Space x", {{0, 0, 1}}},
        {"Tab exchanges the pens with the second pair", "Shift-Left Tab z Right Tab z", {{0, 0, 15}, {1, 0, 14}}},
        {"the cursor wraps left to right", "Left z", {{39, 0, 15}}},
        {"the cursor wraps top to bottom", "Up z", {{0, 39, 15}}},
        {"the grid shows the working copy", "z Right Right", {{CellX(0) - kWorkX, CellY(0) - kWorkY, 15}}},
    });
}

// The second stroke tells the modes apart. After one L it is just a dot at (3, 1). After two it
// runs from the last end, (2, 0) to (2, 2), through (2, 1). After three it runs from the first
// start, (0, 0) to (2, 2), through (1, 1). The pixel expected black in each case is one that
// another mode would have painted.
TEST(EditField, LineModes) {
    CheckField({
        {"L, Z draws one line and goes back to points",
         "L Right Right Right z Down z",
         {{1, 0, 15}, {3, 0, 15}, {4, 0, 0}, {3, 1, 15}, {2, 1, 0}}},
        {"L, L draws connected lines",
         "L L Right Right z Down Down z",
         {{1, 0, 15}, {2, 1, 15}, {2, 2, 15}, {1, 1, 0}}},
        {"L, L, L draws lines from one start",
         "L L L Right Right z Down Down z",
         {{1, 0, 15}, {1, 1, 15}, {2, 2, 15}, {2, 1, 0}}},
        {"X draws a line in pen 2", "Alt-Right L Right Right x", {{0, 0, 1}, {2, 0, 1}}},
        {"Z twice in a line mode draws, then dots", "L Right z z Right", {{1, 0, 15}, {2, 0, 15}, {3, 0, 0}}},
        {"Esc leaves a line mode", "L Esc Right Right z", {{0, 0, 0}, {1, 0, 0}, {2, 0, 15}}},
    });
}

// Two presses of Z in a row switch painting on, and from then on the arrows alone paint. Esc ends
// it, so the last Right leaves (2, 1) black.
TEST(EditField, ContinuousDots) {
    CheckField({
        {"Z, Z paints every cell entered", "z z Right Down Esc Right", {{0, 0, 15}, {1, 0, 15}, {1, 1, 15}, {2, 1, 0}}},
        {"X, X in pen 2", "Alt-Right x x Right", {{0, 0, 1}, {1, 0, 1}}},
    });
}

// Paste sets the bottom right corner of the region at the cursor. Cutting (0, 0) to (1, 1) leaves
// the cursor at (1, 1), so the paste covers the same four pixels and (2, 0) and (0, 2) keep the
// fill. In the one-pixel case pen 1 wraps to 0 before the fill, so a paste would show as 15 at (0,
// 0).
TEST(EditField, CutAndPaste) {
    CheckField({
        {"paste puts the cut region back",
         "z Ctrl-x Right Down Enter Ctrl-c Ctrl-v",
         {{0, 0, 15}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 15}, {0, 2, 15}}},
        {"the scratch area shows the cut", "z Ctrl-x Right Down Enter", {{-43, 0, 15}, {-42, 0, 0}}},
        {"a region cut upwards leaves the cursor at its bottom right",
         "Right Right Down Down Ctrl-x Left Left Up Up Enter z",
         {{2, 2, 15}, {0, 0, 0}}},
        {"one pixel cannot be pasted", "z Ctrl-x Enter Shift-Right Ctrl-c Ctrl-v", {{0, 0, 0}}},
        {"Esc leaves the cut mode", "Ctrl-x Right Esc z", {{1, 0, 15}, {-42, 0, 0}}},
    });
}

// The first undoable command after an arrow takes the snapshot, and those that follow without an
// arrow share it. In "z Right c Left Shift-c u", C makes the picture all 15, Left ends the run,
// and Shift-C turns it all to 0. U then goes back to all 15, not to the single dot.
TEST(EditField, Undo) {
    CheckField({
        {"U after C", "z Right c u", {{0, 0, 15}, {1, 0, 0}}},
        {"U after C, F restores the picture before C", "z Right c Shift-f u", {{0, 0, 15}, {1, 0, 0}}},
        {"U after I", "z i u", {{0, 0, 15}, {1, 0, 0}}},
        {"U after Ctrl-C", "z Shift-Right Ctrl-c u", {{0, 0, 15}, {1, 0, 0}}},
        {"F, arrow, U undoes nothing", "Right f Right u", {{5, 5, 15}}},
        {"Z is not undoable", "z u", {{0, 0, 15}}},
        {"an arrow ends the run that shares a snapshot", "z Right c Left Shift-c u", {{1, 0, 15}, {0, 0, 15}}},
        {"a run of undoable commands shares one snapshot", "z Right c i u", {{0, 0, 15}, {1, 0, 0}}},
    });
}

// Moves wrap round the 40x40 picture, so a dot at (0, 0) moved up lands at (0, 39). For F, Left
// wraps from (0, 2) to (39, 2), so the line crosses the whole width and the fill started below it
// cannot reach row 1. H takes (x, y) to (y, 39 - x), so (1, 0) goes to (0, 38).
TEST(EditField, Commands) {
    CheckField({
        {"C changes the colour under the cursor", "Alt-Right x Right c", {{0, 0, 1}, {7, 9, 15}}},
        {"Shift-C changes it to pen 2", "Alt-Right z Shift-c", {{0, 0, 1}, {7, 9, 0}}},
        {"F fills the region", "Down Down L Left z Down f", {{5, 5, 15}, {5, 1, 0}, {5, 2, 15}}},
        {"Shift-F fills with pen 2", "Alt-Right Shift-f", {{5, 5, 1}}},
        {"F on the fill colour does nothing", "z f", {{0, 0, 15}, {1, 0, 0}}},
        {"I inverts", "z i", {{0, 0, 0}, {1, 0, 15}}},
        {"B reverses", "Alt-Right x b", {{0, 0, 14}, {1, 0, 15}}},
        {"Ctrl-C fills with pen 1", "Ctrl-c", {{20, 20, 15}}},
        {"N moves up", "z n", {{0, 39, 15}, {0, 0, 0}}},
        {"M moves down", "z m", {{0, 1, 15}, {0, 0, 0}}},
        {", moves left", "z ,", {{39, 0, 15}}},
        {"< moves left", "z <", {{39, 0, 15}}},
        {". moves right", "z .", {{1, 0, 15}}},
        {"> moves right", "z >", {{1, 0, 15}}},
        {"1 repeats the row", "z 1", {{0, 1, 15}, {0, 0, 15}}},
        {"2 deletes the row", "Down z Up 2", {{0, 0, 15}, {0, 1, 0}}},
        {"3 repeats the column", "z 3", {{1, 0, 15}}},
        {"4 deletes the column", "Right z Left 4", {{0, 0, 15}, {1, 0, 0}}},
        {"R mirrors left to right", "z r", {{39, 0, 15}, {0, 0, 0}}},
        {"T mirrors top to bottom", "z t", {{0, 39, 15}, {0, 0, 0}}},
        {"H turns to the left", "Right z h", {{0, 38, 15}, {1, 0, 0}}},
        {"Ctrl-W converts the colours", "Alt-Right x Ctrl-w", {{0, 0, 4}}},
    });
}

TEST(EditField, GridStyles) {
    WorkDir dir{ZQ2_RESOURCES};
    const int x = kFieldX + kScale;  // a cell line that is no every-10 line
    Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = kEditBox0, .cwd = dir.Path()});
    // This counts the pixels of colour 8 in a column one pixel wide and 69 high. A solid line
    // gives 69, a dotted one fewer, hence the loose lower bound.
    EXPECT_GT(r.shot.Count(x, kFieldY + 1, x, kFieldY + 69, 8), 10) << "dotted cell lines";
    r = RunProgram({.path = ZQ2_PROGRAM, .keys = kEditBox0 + "g", .cwd = dir.Path()});
    EXPECT_EQ(r.shot.Count(x, kFieldY + 1, x, kFieldY + 69, 8), 0) << "every-10 lines only";
    EXPECT_EQ(r.shot.Count(kFieldX, kFieldY + 1, kFieldX, kFieldY + 69, 8), 69) << "every-10 lines only";
    r = RunProgram({.path = ZQ2_PROGRAM, .keys = kEditBox0 + "g g", .cwd = dir.Path()});
    // The line at cell 10 shows when every tenth line is drawn, so its absence here leaves just
    // the frame at kFieldX.
    EXPECT_EQ(r.shot.Count(kFieldX + 10 * kScale, kFieldY + 1, kFieldX + 10 * kScale, kFieldY + 69, 8), 0)
        << "frame only";
    EXPECT_EQ(r.shot.Count(kFieldX, kFieldY + 1, kFieldX, kFieldY + 69, 8), 69) << "frame only";
    r = RunProgram({.path = ZQ2_PROGRAM, .keys = kEditBox0 + "g g g", .cwd = dir.Path()});
    EXPECT_GT(r.shot.Count(x, kFieldY + 1, x, kFieldY + 69, 7), 10) << "light grey";
}

TEST(EditField, RotationByAnyAngle) {
    // The dot goes to (0, 4), then the cursor moves to (2, 2) and Enter takes that as the centre.
    // The cases look for the dot at (1, 1) if the picture was turned by 90 degrees and at (0, 4)
    // if it was not.
    const std::string centre = "Down Down Down Down z Up Up Right Right Ctrl-h Enter ";
    // In the last case the old cut would be pasted into row 1, with its right end at the cursor
    // (1, 1), and the dot at (0, 0) would survive. Black there shows that the turn replaced the
    // cut, even though it was declined.
    CheckField({
        {"a confirmed turn", centre + "9 0 Enter y", {{1, 1, 15}, {0, 4, 0}}},
        {"a declined turn", centre + "9 0 Enter n", {{0, 4, 15}, {1, 1, 0}}},
        {"only Y or N answers", centre + "9 0 Enter q Esc y", {{1, 1, 15}}},
        {"Esc at the angle", centre + "Esc", {{0, 4, 15}, {1, 1, 0}}},
        {"angle 0", centre + "0 Enter", {{0, 4, 15}, {1, 1, 0}}},
        {"angle 360", centre + "3 6 0", {{0, 4, 15}, {1, 1, 0}}},
        {"not a number", centre + "a b Enter", {{0, 4, 15}, {1, 1, 0}}},
        {"Esc while choosing the centre", "z Ctrl-h Esc Right z", {{0, 0, 15}, {1, 0, 15}}},
        {"paste after a turn takes the turned picture",
         "z Ctrl-x Right Enter Down Ctrl-h Enter 9 0 Enter n Ctrl-v",
         {{0, 0, 0}}},
    });
}

}  // namespace
}  // namespace zq2test
