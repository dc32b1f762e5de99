// The animation preview: the range asked, the frames played, and the keys while it plays.
#include <cstdio>

#include "tests/editor_special/special_fixture.h"

namespace zq2 {
namespace {

class AnimationPreview : public SpecialScreen {
protected:
    // Three 20 x 20 pictures of colours 1, 2 and 4 on screen.
    void Open(const std::string& keys) {
        Start(keys);
        ShowSet("A.ZQ2", 20, 20, 3, 3, [](int i) { return 1 << i; });
    }
    // The colour of the picture on the stage (it stands at (269, 174)).
    static int Frame(const Screen& shot) {
        const Rgb c = shot.At(279, 184);
        for (int k = 0; k < 16; ++k)
            if (c == Shown(DefaultRgb[0][k][0], DefaultRgb[0][k][1], DefaultRgb[0][k][2])) return k;
        return -1;
    }
    static ::testing::AssertionResult ShowsInterval(int ms) {
        char text[40];
        std::snprintf(text, sizeof text, J<"시 간 간 격: %4d ms">, ms);
        return ShowsText(3, 220, DARKGRAY, WHITE, text);
    }
};

TEST_F(AnimationPreview, LeftAndRightStepTheInterval) {
    const std::string kLeft = "Left", kRight = "Right";
    const struct {
        std::string keys;
        int interval;
    } cases[] = {
        {"", 200},
        {Repeat(kLeft, 10), 100},
        {Repeat(kLeft, 11), 90},
        {Repeat(kLeft, 12), 85},
        {Repeat(kLeft, 29), 0},
        {Repeat(kLeft, 30), 1},
        {Repeat(kLeft, 31), 1},
        {Repeat(kLeft, 30) + Repeat(kRight, 1), 6},
        {Repeat(kLeft, 29) + Repeat(kRight, 19), 95},
        {Repeat(kLeft, 29) + Repeat(kRight, 20), 100},
        {Repeat(kLeft, 29) + Repeat(kRight, 21), 110},
        {Repeat(kRight, 80), 1000},
        {Repeat(kRight, 81), 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Open("Enter Enter " + c.keys + "Esc");
        ASSERT_TRUE(Returns(Animation));
        EXPECT_TRUE(ShowsInterval(c.interval));
    }
}

TEST_F(AnimationPreview, CChangesTheColourOfTheStagesRightPart) {
    for (const int presses : {1, 2, 15, 16}) {
        SCOPED_TRACE(presses);
        Open("Enter Enter " + Repeat("c", presses - 1) + "C shot:stage.png Esc");
        ASSERT_TRUE(Returns(Animation));
        const Screen shot(Path("stage.png"));
        const int k = (15 + presses) % 16;
        EXPECT_EQ(shot.At(340, 130), Shown(DefaultRgb[0][k][0], DefaultRgb[0][k][1], DefaultRgb[0][k][2]));
        EXPECT_EQ(shot.At(213, 240), shot.At(340, 130)) << "the right part starts 205 pixels into the window";
        EXPECT_EQ(shot.At(212, 240), Shown(63, 63, 63)) << "the left part keeps its colour";
        EXPECT_NE(Frame(shot), -1) << "the frame covers the stage where it lies";
    }
}

TEST_F(AnimationPreview, PlaysTheRangeInALoop) {
    const struct {
        const char* name;
        std::string keys;
        std::vector<int> frames;
    } cases[] = {
        // a key comes in the pause of each frame
        {"the whole range", "Enter Enter x shot:1.png x shot:2.png x shot:3.png x shot:4.png", {2, 4, 1, 2}},
        {"a range of one", "2 Enter 2 Enter x shot:1.png x shot:2.png x shot:3.png", {2, 2, 2}},
        {"a start of 0 and an end past the boxes are asked again",
         "0 Enter 3 Enter 4 Enter 3 Enter x shot:1.png x shot:2.png",
         {4, 4}},
        // each Space shows exactly one more frame; another key plays on
        {"step by step",
         "Enter Enter Space shot:1.png Space shot:2.png Space shot:3.png Space shot:4.png",
         {1, 2, 4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.keys);
        EXPECT_FALSE(Returns(Animation));
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(Frame(Screen(Path(std::to_string(i + 1) + ".png"))), c.frames[i]) << "frame " << i + 1;
    }
}

// A key that comes during a pause waits for its end: every frame stands for the whole interval.
TEST_F(AnimationPreview, EachFrameStandsForTheInterval) {
    const auto elapsed = [&](const std::string& keys) {
        Open("Enter Enter " + keys + "Esc");
        const uint64_t start = pc::Millis();
        EXPECT_TRUE(Returns(Animation));
        return int(pc::Millis() - start);
    };
    const int base = elapsed("");
    EXPECT_NEAR(base, 200, 2);
    EXPECT_NEAR(elapsed("x x x "), 4 * 200, 2);
    EXPECT_NEAR(elapsed("Right x "), 200 + 210 + 210, 2);
    // frames of 200, 190 ... 110 ms with a Left each, then 100 with x, then 90 with Esc; reading
    // an extended key lets a millisecond pass
    EXPECT_NEAR(elapsed(Repeat("Left", 10) + "x "), 1550 + 100 + 90, 12);
}

TEST_F(AnimationPreview, StepModeEndsWithAnyOtherKey) {
    // Esc right after the other key ends the preview: it is read while playing again.
    Open("Enter Enter Space x Esc");
    EXPECT_TRUE(Returns(Animation));
    // In step mode Esc is a key that only ends the stepping; it is dropped.
    Open("Enter Enter Space Space Esc");
    EXPECT_FALSE(Returns(Animation));
}

TEST_F(AnimationPreview, PicturesOver100PixelsShowTheDialogOnly) {
    Start("Enter Enter");
    ShowSet("A.ZQ2", 101, 20, 3, 2, [](int) { return 4; });
    EXPECT_TRUE(Returns(Animation));
    EXPECT_TRUE(ShowsText(3, 200, DARKGRAY, WHITE, J<"빠 져 나 감: ESC">));
    EXPECT_EQ(bgi::getpixel(279, 184), 15u) << "nothing played";
}

TEST_F(AnimationPreview, EscInAPromptEndsIt) {
    for (const char* keys : {"Esc", "Enter Esc"}) {
        SCOPED_TRACE(keys);
        Open(keys);
        EXPECT_TRUE(Returns(Animation));
        EXPECT_EQ(bgi::getpixel(30, 142), 15u) << "no help texts";
    }
}

}  // namespace
}  // namespace zq2
