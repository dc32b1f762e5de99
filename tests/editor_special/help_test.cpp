// The help boxes: their windows, their lines, and the screen given back.
#include "tests/editor_special/special_fixture.h"

namespace zq2 {
namespace {

class HelpBox : public SpecialScreen {};

const Rgb kBlack = ShownColour(0), kBlue = ShownColour(1), kCyan = ShownColour(3), kRed = ShownColour(4),
          kLightGray = ShownColour(7), kDarkGray = ShownColour(8);

struct Page {
    int x, y, ex, ey, lines;
    int heading;  // a line that starts with "[", 0 for none
};
const Page kPages[5] = {
    {40, 80, 367, 450, 16, 1}, {32, 60, 383, 455, 17, 15}, {280, 30, 615, 475, 20, 0},
    {40, 70, 391, 450, 16, 1}, {80, 60, 367, 323, 11, 6},
};

TEST_F(HelpBox, EnterIsIgnoredAnotherKeyGivesTheScreenBack) {
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        Start("shot:open.png Enter shot:enter.png x");
        const std::vector<uint8_t> before = WholeScreen();
        PushWinState();
        ASSERT_TRUE(Returns([&] { HelpMesg(page); }));
        PopWinState();
        EXPECT_TRUE(WholeScreen() == before);
        const Screen open(Path("open.png"));
        ASSERT_EQ(open.Width(), 640);
        EXPECT_TRUE(open == Screen(Path("enter.png")));

        const Page& p = kPages[page];
        EXPECT_EQ(open.At(p.x + 30, p.y + 8), kBlue) << "the title bar";
        EXPECT_EQ(open.At(p.x + 30, p.ey - 8), kLightGray) << "the body";
        // Every line keeps within the window: its frame stands untouched beside them.
        for (int row = p.y + 30; row < p.y + 30 + 20 * p.lines; ++row) {
            ASSERT_EQ(open.At(p.ex - 5, row), kBlack) << row;
            ASSERT_EQ(open.At(p.ex - 4, row), kCyan) << row;
        }
        // No more lines than the page has.
        for (int x = p.x + 8; x < p.ex - 8; ++x) ASSERT_EQ(open.At(x, p.y + 30 + 20 * p.lines + 4), kLightGray) << x;
        if (p.heading != 0) {
            EXPECT_EQ(open.At(p.x + 8, p.y + 30 + 20 * (p.heading - 1)), kDarkGray) << "a heading";
        }
    }
}

TEST_F(HelpBox, TheCreditsTitleLineStandsOnARedBar) {
    Start("shot:open.png x");
    PushWinState();
    HelpMesg(4);
    PopWinState();
    const Screen open(Path("open.png"));
    // the first character, the grave accent, is not drawn: the first cell is all red
    for (int y = 90; y < 106; ++y)
        for (int x = 88; x < 96; ++x) ASSERT_EQ(open.At(x, y), kRed) << x << ", " << y;
}

}  // namespace
}  // namespace zq2
