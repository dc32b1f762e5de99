// The picture boxes: moving over them, editing one, the put modes into the working copy,
// copying back, outlines, spacing, inserting and deleting.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor/places.h"

namespace zq2test {
namespace {

// box 0 holds a dot at (0, 0), the working copy dots at (0, 0) and (1, 0)
const std::string kTwoPictures = kEditBox0 + "z Enter Enter Right z Esc ";

// Each case gives a name, the keys to press and the pixels expected afterwards as x, y, colour,
// here in screen coordinates. The untouched pixel (5, 5) of box 0 is black, so it reads 15 while
// the box shows in negative.
TEST(PictureBoxes, EnterStoresEscAbandons) {
    Check({
        {"Enter stores the edit into its box",
         kEditBox0 + "z Enter",
         {{BoxX(0), BoxY(0), 15}, {BoxX(0) + 1, BoxY(0), 0}}},
        {"Esc leaves the box as it was", kEditBox0 + "z Esc", {{BoxX(0), BoxY(0), 0}, {kWorkX, kWorkY, 15}}},
        {"C copies the working copy into a box",
         kEditBox0 + "z Esc Right c",
         {{BoxX(1), BoxY(1), 15}, {BoxX(0), BoxY(0), 0}}},
        {"the box being edited shows in negative", kEditBox0 + "z", {{BoxX(0) + 5, BoxY(0) + 5, 15}}},
    });
}

// The closing "Enter z Enter" edits the box under the cursor, paints a dot and stores it, so the
// place of the dot tells where the cursor stood. Twelve times Right ends on box 9, the last of the
// ten.
TEST(PictureBoxes, CursorMovesStopAtTheEdges) {
    Check({
        {"Up and Left from the first box", "Right Enter Up Left Enter z Enter", {{BoxX(0), BoxY(0), 15}}},
        {"Down below the last row", "Right Enter Down Down Enter z Enter", {{BoxX(6), BoxY(6), 15}}},
        {"Right past the last box", "Right Enter " + Repeat("Right", 12) + "Enter z Enter", {{BoxX(9), BoxY(9), 15}}},
        {"Up from the second row", "Right Enter Down Right Up Enter z Enter", {{BoxX(1), BoxY(1), 15}}},
        {"no further page", "Right Enter PgDn PgUp Right Enter z Enter", {{BoxX(1), BoxY(1), 15}}},
    });
}

// Along the top row the box holds 15, 0, 0 and the working copy 15, 15, 0. So or gives 15, 15, 0,
// xor gives 0, 15, 0, and the negative of the box gives 0, 15, 15.
TEST(PictureBoxes, PutModesIntoTheWorkingCopy) {
    const int x = kWorkX, y = kWorkY;
    Check({
        {"Ctrl-C copies", kTwoPictures + "Ctrl-c", {{x, y, 15}, {x + 1, y, 0}}},
        {"Ctrl-O ors", kTwoPictures + "Ctrl-o", {{x, y, 15}, {x + 1, y, 15}, {x + 2, y, 0}}},
        {"Ctrl-X xors", kTwoPictures + "Ctrl-x", {{x, y, 0}, {x + 1, y, 15}}},
        {"Ctrl-N puts the negative", kTwoPictures + "Ctrl-n", {{x, y, 0}, {x + 1, y, 15}, {x + 2, y, 15}}},
        {"Ctrl-A ands", kTwoPictures + "Ctrl-a", {{x, y, 15}, {x + 1, y, 0}}},
        {"the grid follows", kTwoPictures + "Ctrl-n", {{CellX(0), CellY(0), 0}, {CellX(5), CellY(5), 15}}},
    });
}

TEST(PictureBoxes, InsertAndDelete) {
    // Box 0 gets a dot at (0, 0) and box 1 one at (1, 0). After box 0 is deleted, a dot at (1, 0)
    // in its place proves that box 1 moved there.
    const std::string boxOneDot = kEditBox0 + "z Enter Right Enter Right z Enter ";
    // The pixel up and left of a box belongs to its outline, colour 8, and so tells whether the
    // box exists. Inserting makes an outline for box 10; deleting takes away that of box 9 and
    // leaves that of box 8.
    Check({
        {"insert makes box c black and moves the later boxes on",
         kEditBox0 + "z Enter a",
         {{BoxX(0), BoxY(0), 0}, {BoxX(1), BoxY(1), 15}, {BoxX(10) - 1, BoxY(10) - 1, 8}}},
        {"Ins inserts too", kEditBox0 + "z Enter Ins", {{BoxX(0), BoxY(0), 0}, {BoxX(1), BoxY(1), 15}}},
        {"delete moves the later boxes back",
         boxOneDot + "Left d",
         {{BoxX(0), BoxY(0), 0},
          {BoxX(0) + 1, BoxY(0), 15},
          {BoxX(9) - 1, BoxY(9) - 1, 0},
          {BoxX(8) - 1, BoxY(8) - 1, 8}}},
        {"Del deletes too", boxOneDot + "Left Del", {{BoxX(0) + 1, BoxY(0), 15}}},
        {"deleting the last box moves the cursor back",
         "Right Enter " + Repeat("Right", 9) + "d Enter z Enter",
         {{BoxX(8), BoxY(8), 15}, {BoxX(9) - 1, BoxY(9) - 1, 0}}},
    });
}

// Where box 1 stands with that spacing.
int Box1X(int gap) { return zq2::kBoxLeft + zq2::BoxStep(40, gap); }

// The spacing starts at 3, so + gives 4 and three times - gives 0. Looking at the old place as
// well as the new one shows that the old outline was wiped. The three Rights take the cursor to
// box 3, away from the box looked at.
TEST(PictureBoxes, OutlinesAndSpacing) {
    Check({
        {"Ctrl-G hides the outlines",
         "Right Enter Ctrl-g",
         {{BoxX(1) - 1, BoxY(1) - 1, 0}, {BoxX(9) - 1, BoxY(9) - 1, 0}}},
        {"Ctrl-G twice shows them", "Right Enter Ctrl-g Ctrl-g", {{BoxX(1) - 1, BoxY(1) - 1, 8}}},
        {"+ widens the spacing", "Right Enter Right Right Right +", {{Box1X(4) - 1, 50, 8}, {Box1X(3) - 1, 50, 0}}},
        {"- narrows it", "Right Enter Right Right Right -", {{Box1X(2) - 1, 50, 8}, {Box1X(3) - 1, 50, 0}}},
        {"no outlines without a gap", "Right Enter Right Right Right - - -", {{Box1X(0) - 1, 50, 0}}},
        {"spacing redraws the outlines even when hidden",
         "Right Enter Right Right Right Ctrl-g +",
         {{Box1X(4) - 1, 50, 8}}},
        {"the cursor keeps its box", "Right Enter Right + Enter z Enter", {{Box1X(4), zq2::kBoxTop, 15}}},
    });
}

}  // namespace
}  // namespace zq2test
