// Pieces of the screen frame that the later screens build on.
#include <cstring>
#include <string>

#include "tests/editor/screen_fixture.h"

namespace zq2 {
namespace {

// Draws on the headless machine that Open prepares and reads the result back from its pixels, from
// the window record W or from a return value. W is global, so the window and menu tests set the
// fields they need before each call. Key scripts go in through pc::testing::Reset, and a menu
// still waiting when its script runs out throws Ended.
class Shell : public FieldScreen {};

TEST_F(Shell, GrectangleTwiceInXorLeavesNoTrace) {
    Open(40, 40);
    bgi::setcolor(15);
    // XOR exposes a pixel drawn twice: 0 ^ 15 is 15, but a corner shared by two sides would go
    // back to 0.
    bgi::setwritemode(bgi::XOR_PUT);
    Grectangle(400, 100, 440, 120);
    // every pixel of the outline drawn exactly once, corners included
    for (const auto& [x, y] : {std::pair{400, 100}, {440, 100}, {400, 120}, {440, 120}, {420, 100}, {400, 110}})
        EXPECT_EQ(bgi::getpixel(x, y), 15u) << x << ", " << y;
    Grectangle(400, 100, 440, 120);
    bgi::setwritemode(bgi::COPY_PUT);
    // The scan reaches one pixel past the outline on each side.
    for (int x = 399; x <= 441; ++x)
        for (int y = 99; y <= 121; ++y) ASSERT_EQ(bgi::getpixel(x, y), 0u) << x << ", " << y;
}

TEST_F(Shell, WinBoxAlignsToTextColumns) {
    Open(40, 40);
    // The left edge goes down to a multiple of 8 and the right edge up to the last pixel of its
    // column: 10 becomes 8, 352 becomes 359.
    const struct {
        int x, ex, alignedX, alignedEx;
    } cases[] = {{10, 351, 8, 351}, {8, 344, 8, 351}, {15, 352, 8, 359}, {16, 359, 16, 359}};
    for (const auto& c : cases) {
        W = WinRecord{};
        W.x = int16_t(c.x);
        W.ex = int16_t(c.ex);
        W.y = 100;
        W.ey = 200;
        WinBox();
        EXPECT_EQ(W.x, c.alignedX) << c.x;
        EXPECT_EQ(W.ex, c.alignedEx) << c.ex;
    }
}

TEST_F(Shell, PopMenuMovesAndAnswers) {
    static const char* const kItems[] = {"one  ", "two  ", "three", nullptr};
    const struct {
        const char* keys;
        int first, chosen;
    } cases[] = {
        {"Enter", 0, 0},
        {"Enter", 2, 2},
        {"Down Down Enter", 0, 2},
        {"Space Enter", 0, 1},
        {"Down Down Down Enter", 0, 0},
        {"Up Enter", 0, 2},
        {"Esc", 1, -1},
        {"x Left Enter", 1, 1},
    };
    for (const auto& c : cases) {
        Open(40, 40);
        // Open calls Reset without keys, so the script has to be set after it.
        pc::testing::Reset(c.keys);
        W.BckCol = 15;
        W.TitBckCol = 1;
        EXPECT_EQ(CallPopMenu(80, 100, kItems, 15, 4, c.first), c.chosen) << c.keys;
    }
}

TEST_F(Shell, PopMenuMarksTheCurrentItem) {
    static const char* const kItems[] = {"aaaa", "bbbb", nullptr};
    Open(40, 40);
    pc::testing::Reset("Down");
    W.BckCol = 15;
    W.TitBckCol = 1;
    // With no Enter in the script the menu never returns, and its marking stays on the screen to
    // be read.
    EXPECT_THROW(CallPopMenu(80, 100, kItems, 14, 4, 0), pc::testing::Ended);
    EXPECT_EQ(bgi::getpixel(80, 100), 15u) << "item 0 back on the window's colours";
    EXPECT_EQ(bgi::getpixel(80, 119), 4u) << "item 1 in the selected colours";
}

TEST(Gsprintf, StaysWithinItsBuffer) {
    char out[200];
    const std::string longText(150, 'x');
    // At most 99 characters and the terminator are written; out is larger, so a missed limit shows
    // as a wrong length.
    Gsprintf(out, "%s", longText.c_str());
    EXPECT_EQ(std::strlen(out), 99u);
    Gsprintf(out, "%d-%s", 7, "a");
    EXPECT_STREQ(out, "7-a");
}

}  // namespace
}  // namespace zq2
