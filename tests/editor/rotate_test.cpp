// The arithmetic of the free rotation: its rounding and its source-to-target mapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit.h"

namespace zq2 {
namespace {

TEST(RotationRound, FractionOfSevenTenthsRoundsUpThenTowardZero) {
    const struct {
        double v;
        int expected;
    } cases[] = {{2.69, 2}, {2.7, 3}, {2.6, 2}, {-2.2, -1}, {-2.5, -2}, {-2.8, -2}, {0.0, 0}, {-0.99999, 0}, {3.0, 3}};
    for (const auto& c : cases) EXPECT_EQ(RotationRound(c.v), c.expected) << c.v;
}

// Turns a w x h picture whose pixels are numbered 1.. row by row and returns, row by row, the
// number that landed on each target pixel (0: none).
std::vector<int> Turn(int w, int h, int cx, int cy, int angle) {
    std::vector<uint8_t> source(size_t(w * h)), target(size_t(w * h), 0);
    for (int i = 0; i < w * h; ++i) source[size_t(i)] = uint8_t(i + 1);
    TurnPicture(source.data(), w, h, cx, cy, angle, target.data());
    return std::vector<int>(target.begin(), target.end());
}

int Number(int x, int y, int w) { return y * w + x + 1; }

TEST(TurnPicture, QuarterTurnIsNotExact) {
    const auto t = Turn(5, 5, 2, 2, 90);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t[size_t(i)], 0) << "row 0, column " << i;
        EXPECT_EQ(t[size_t(i * 5)], 0) << "column 0, row " << i;
    }
    const int rowOne[4] = {Number(0, 4, 5), Number(0, 3, 5), Number(0, 1, 5), Number(0, 0, 5)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t[size_t(5 + 1 + i)], rowOne[i]) << "row 1, column " << i + 1;
    // (2, 3) lands on the centre after (2, 2) and wins
    EXPECT_EQ(t[size_t(2 * 5 + 2)], Number(2, 3, 5));
}

// The targets that received a pixel, as rows of X and dots.
std::vector<std::string> Landed(int w, int h, int cx, int cy, int angle) {
    const auto t = Turn(w, h, cx, cy, angle);
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) row += t[size_t(y * w + x)] ? 'X' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(TurnPicture, PixelsLandingOutsideAreLost) {
    const std::vector<std::string> expected = {".....", "....X", "....X", "....X", "....X"};
    EXPECT_EQ(Landed(5, 5, 4, 4, 90), expected);
}

TEST(TurnPicture, OddAnglesLeaveHolesInsideTheShape) {
    const std::vector<std::string> expected = {
        "....XXX....", "....XXXX...", "..XXXXXXX..", "..XXXXX.XX.", "XXXXXXXXXXX", "XXXXXXXXXXX",
        "XXXXXXXXXXX", ".XX.XXXXX.X", "..XXXXXXXX.", "...XXXX.X..", "....XXXX...",
    };
    EXPECT_EQ(Landed(11, 11, 5, 5, 45), expected);
}

TEST(TurnPicture, TargetsNoSourceReachesKeepTheirValue) {
    std::vector<uint8_t> source(25, 9), target(25, 3);
    TurnPicture(source.data(), 5, 5, 4, 4, 90, target.data());
    EXPECT_EQ(target[0], 3);
    EXPECT_EQ(target[9], 9);
}

}  // namespace
}  // namespace zq2
