/*
 * Paints a known test screen, saves it with pc::Screenshot and reads the PNG back to compare
 * colours. The expected colours come from the same helpers that describe the painted screen,
 * except where a test changes the palette itself. Files go to a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pc/pc.h"
#include "test_screen.h"
#include "tests/support/screen.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;
using sdltest::PaintedIndex;
using sdltest::ShownColour;

class ScreenshotTest : public testing::Test {
protected:
    zqtest::WorkDir dir_;
};

TEST_F(ScreenshotTest, EveryPixelInTheColourTheScreenShows) {
    sdltest::PaintTestScreen();
    const std::string path = (dir_ / "screen.png").string();
    ASSERT_TRUE(pc::Screenshot(path.c_str()));
    const zqtest::Screen png(path);
    ASSERT_EQ(png.Width(), 640);
    ASSERT_EQ(png.Height(), 480);
    // Counts all wrong pixels but reports just the first five, so a broken picture does not flood
    // the log.
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (!(png.At(x, y) == ShownColour(PaintedIndex(x, y))) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(png.At(sdltest::kDotX, sdltest::kDotY), ShownColour(15));
}

// Two palette entries may name the same DAC register; the picture must still show both right.
TEST_F(ScreenshotTest, FollowsThePaletteAndTheDac) {
    sdltest::PaintTestScreen();
    pc::TheVga().SetPaletteEntry(3, 9);
    // DAC levels run from 0 to 63 and the picture's from 0 to 255, so 63, 31 and 1 become 255, 125
    // and 4.
    pc::TheVga().SetDacRgb(9, 63, 31, 1);
    const std::string path = (dir_ / "palette.png").string();
    ASSERT_TRUE(pc::Screenshot(path.c_str()));
    const zqtest::Screen png(path);
    ASSERT_FALSE(png.Empty());
    EXPECT_EQ(png.At(3 * 40 + 5, 10), (sdltest::Rgb{255, 125, 4}));
    EXPECT_EQ(png.At(9 * 40 + 5, 10), (sdltest::Rgb{255, 125, 4}));
    EXPECT_EQ(png.At(4 * 40 + 5, 10), ShownColour(4));
}

TEST_F(ScreenshotTest, UnwritablePathIsAFailure) {
    sdltest::PaintTestScreen();
    EXPECT_FALSE(pc::Screenshot((dir_ / "no-such-dir" / "x.png").c_str()));
    EXPECT_FALSE(fs::exists(dir_ / "no-such-dir"));
}

}  // namespace
