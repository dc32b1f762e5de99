// The status line across the top of the screen: every value stays in its own field, however many
// digits it has, and a shorter value leaves none of a longer one behind.
#include <gtest/gtest.h>

#include <vector>

#include "tests/editor/places.h"

namespace zq2test {
namespace {

// n records of w x h pictures, all black.
std::string Records(int w, int h, int n) {
    std::string record(6 + size_t(h) * 4 * size_t((w + 7) / 8), '\0');
    record[0] = char(w - 1);
    record[2] = char(h - 1);
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += record;
    return bytes;
}

std::string Times(const char* key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += std::string(key) + " ";
    return keys;
}

// The 8 x 16 text cell of status-line column `column`.
std::vector<int> Cell(const Screen& s, int column) {
    std::vector<int> pixels;
    for (int y = 2; y < 18; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x) pixels.push_back(s.Index(x, y));
    return pixels;
}

// No digit (white on the line's dark grey) in that column.
bool Blank(const Screen& s, int column) {
    for (const int k : Cell(s, column))
        if (k == 15) return false;
    return true;
}

Ran Load(const std::string& file, const std::string& more = "") {
    WorkDir dir{ZQ2_RESOURCES};
    dir.Write("BIG.ZQ2", file);
    return RunProgram({.path = ZQ2_PROGRAM, .keys = "Enter \"big.zq2\" Enter " + more, .cwd = dir.Path()});
}

// The columns of the line's labels ("화 일:", "X:", "Y:", "갯수:", "시작:", "현재:", "끝:").
const int kLabelColumns[] = {2,  3,  5,  6,  7,  24, 25, 32, 33, 40, 41, 42, 43, 44,
                             51, 52, 53, 54, 55, 61, 62, 63, 64, 65, 71, 72, 73};

TEST(StatusLine, FiveDigitsStayInTheirFields) {
    const Ran small = Load(Records(2, 2, 1));
    ASSERT_EQ(small.status, 124);
    ASSERT_EQ(small.shot.Width(), 640);
    const struct {
        const char* what;
        std::string file, keys;
        std::vector<int> blank;  // value columns that must show nothing
    } cases[] = {
        // 10000 pictures, 4664 of them on the first page
        {"ten thousand pictures", Records(2, 2, 10000), "", {50, 78, 79}},
        {"and a second size", Records(2, 2, 10000) + Records(3, 3, 1), "", {78, 79}},
        {"the last page", Records(2, 2, 10000), "Right Enter PgDn PgDn", {50, 60, 79}},
        {"back to a shorter page", Records(2, 2, 10000), "Right Enter PgDn PgDn PgUp", {50, 60, 78, 79}},
        {"from the last picture one back",
         Records(2, 2, 10000),
         "Right Enter PgDn PgDn " + Times("Down", 12) + Times("Right", 35) + "Left",
         {50, 60, 70, 79}},
    };
    for (const auto& c : cases) {
        const Ran r = Load(c.file, c.keys);
        EXPECT_EQ(r.status, 124) << c.what;
        for (const int column : kLabelColumns)
            EXPECT_EQ(Cell(r.shot, column), Cell(small.shot, column)) << c.what << ": label column " << column;
        for (const int column : c.blank) EXPECT_TRUE(Blank(r.shot, column)) << c.what << ": column " << column;
    }
}

TEST(StatusLine, TheSeveralSizesMarkShowsWithFiveDigits) {
    const Ran one = Load(Records(2, 2, 10000)), several = Load(Records(2, 2, 10000) + Records(3, 3, 1));
    ASSERT_EQ(one.status, 124);
    ASSERT_EQ(several.status, 124);
    for (int column = 45; column < 50; ++column)
        EXPECT_EQ(Cell(one.shot, column), Cell(several.shot, column)) << column;
    EXPECT_NE(Cell(one.shot, 50), Cell(several.shot, 50)) << "the mark after the count";
}

}  // namespace
}  // namespace zq2test
