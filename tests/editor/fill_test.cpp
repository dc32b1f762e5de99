// The flood fill: 4-connected, bounded by the picture, and whole however large the region.
#include <functional>
#include <vector>

#include "tests/editor/screen_fixture.h"

namespace zq2 {
namespace {

class Fill : public FieldScreen {
protected:
    // Fills from (x, y) as the edit loop does: the seed first, then the fill.
    void FillFrom(int x, int y, int colour) {
        E.OldCol = int16_t(At(x, y));
        E.FillCol = int16_t(colour);
        PutPoint(x, y, colour);
        InitFill(x, y);
    }
};

TEST_F(Fill, DoesNotLeakThroughDiagonalGaps) {
    Open(5, 5);
    Paint([](int x, int y) { return x + y == 4 ? 4 : 0; });
    FillFrom(0, 0, 15);
    EXPECT_TRUE(Shows([](int x, int y) { return x + y < 4 ? 15 : x + y == 4 ? 4 : 0; }));
}

TEST_F(Fill, StopsAtThePictureEdge) {
    Open(40, 40);
    Paint([](int, int) { return 0; });
    FillFrom(20, 20, 14);
    EXPECT_TRUE(Shows([](int, int) { return 14; }));
    EXPECT_EQ(At(-1, 5), 0);
    EXPECT_EQ(At(40, 5), 0);
    EXPECT_EQ(At(5, -1), 0);
    EXPECT_EQ(At(5, 40), 0);
}

TEST_F(Fill, FillsALargeOpenArea) {
    for (const auto& seed : {std::pair{0, 0}, std::pair{50, 50}, std::pair{99, 0}}) {
        Open(100, 100);
        Paint([](int, int) { return 0; });
        FillFrom(seed.first, seed.second, 9);
        EXPECT_TRUE(Shows([](int, int) { return 9; })) << seed.first << ", " << seed.second;
    }
}

// Corridors of an H-tree: all its ends lie at the same distance from the centre, so a fill from
// there has far more than 500 pixels pending at once.
void HTree(std::vector<uint8_t>* open, int cx, int cy, const std::vector<int>& halves, size_t level, bool across) {
    if (level == halves.size()) return;
    const int h = halves[level];
    for (int d = -h; d <= h; ++d) (*open)[size_t(across ? cy * 100 + cx + d : (cy + d) * 100 + cx)] = 1;
    HTree(open, across ? cx - h : cx, across ? cy : cy - h, halves, level + 1, !across);
    HTree(open, across ? cx + h : cx, across ? cy : cy + h, halves, level + 1, !across);
}

TEST_F(Fill, LosesNothingWhenMoreThan500ArePending) {
    std::vector<uint8_t> open(100 * 100, 0);
    HTree(&open, 49, 49, {24, 24, 12, 12, 6, 6, 3, 3, 1, 1}, 0, true);
    Open(100, 100);
    // Walls already in the fill colour, and a pocket of the old colour the tree does not reach.
    const auto before = [&](int x, int y) { return open[size_t(y * 100 + x)] || (x == 0 && y == 0) ? 0 : 12; };
    Paint(before);
    FillFrom(49, 49, 12);
    EXPECT_TRUE(Shows([](int x, int y) { return x == 0 && y == 0 ? 0 : 12; }));
}

}  // namespace
}  // namespace zq2
