// Keys and buttons whose release the host cannot tell: another program has the keyboard, or
// the window lost it. And mouse presses whose release came before the program looked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/backends/backend.h"
#include "pc/hardware/keyboard.h"
#include "pc/hardware/machine.h"
#include "pc/pc.h"
#include "pc/services/dos.h"
#include "pc/testing.h"

namespace {

constexpr pc::PhysKey kEnter{0x1C, false}, kA{0x1E, false}, kCapsLock{0x3A, false};

void Tap(pc::PhysKey key) {
    pc::input::KeyDown(key);
    pc::input::KeyUp(key);
}

struct TakenAway {
    const char* how;
    void (*take)();
};
void PrintTo(const TakenAway& t, std::ostream* out) { *out << t.how; }

void RunAChild() { ASSERT_EQ(pc::dos::Exec(pc::dos::DosPath("/bin/true").c_str(), ""), 0); }

class KeyboardTakenAway : public testing::TestWithParam<TakenAway> {};

// Enter on the editor's DOS-shell item, released while the shell had the keyboard, ran the
// shell again and again.
TEST_P(KeyboardTakenAway, NothingStaysHeldOrRepeats) {
    pc::testing::Reset("");
    Tap(kCapsLock);
    pc::input::KeyDown(kEnter);
    ASSERT_EQ(pc::bios::ReadKey(), 0x1C0D);
    for (const pc::PhysKey key : {pc::kLeftShiftKey, pc::kRightCtrlKey, pc::kRightAltKey}) pc::input::KeyDown(key);
    GetParam().take();
    pc::Delay(3000);  // many times Enter's repeat delay
    const pc::Keyboard& keyboard = pc::TheMachine().keyboard;
    EXPECT_TRUE(keyboard.Empty()) << "a key repeated";
    EXPECT_EQ(keyboard.FlagsEx(), pc::kCapsLock) << "the lock stays; Shift, Ctrl and Alt are up";
    Tap(kA);
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E41);
}

INSTANTIATE_TEST_SUITE_P(Ways, KeyboardTakenAway,
                         testing::Values(TakenAway{"ChildProgram", RunAChild},
                                         TakenAway{"WindowLostIt", pc::input::ReleaseHeld}),
                         [](const testing::TestParamInfo<TakenAway>& info) { return std::string(info.param.how); });

TEST(MouseTakenAway, AHeldButtonIsLetGo) {
    pc::testing::Reset("");
    pc::mouse::Reset();
    pc::input::MouseButtons(1);
    int x, y;
    ASSERT_EQ(pc::mouse::Read(&x, &y), 1);
    RunAChild();
    EXPECT_EQ(pc::mouse::Read(&x, &y), 0);
}

struct ButtonCase {
    const char* name;
    std::vector<int> host;   // the buttons the host reports, one change after another
    std::vector<int> reads;  // what the program's reads give afterwards
};
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

class MousePresses : public testing::TestWithParam<ButtonCase> {};

// The launcher reads the mouse in a loop and takes a button seen down as a click: a touchpad's
// tap brings the press and the release in one go.
TEST_P(MousePresses, EachPressIsSeenByTheNextRead) {
    pc::testing::Reset("");
    pc::mouse::Reset();
    for (const int buttons : GetParam().host) pc::input::MouseButtons(buttons);
    std::vector<int> reads;
    int x, y;
    for (size_t i = 0; i < GetParam().reads.size(); ++i) reads.push_back(pc::mouse::Read(&x, &y));
    EXPECT_EQ(reads, GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MousePresses,
    testing::Values(ButtonCase{"TapOfTheLeft", {1, 0}, {1, 0, 0}}, ButtonCase{"TapOfTheRight", {2, 0}, {2, 0}},
                    ButtonCase{"HeldDown", {1}, {1, 1}}, ButtonCase{"RightTappedWhileLeftIsHeld", {1, 3, 1}, {3, 1}},
                    ButtonCase{"TwoTapsBeforeARead", {1, 0, 1, 0}, {1, 0}}, ButtonCase{"NothingPressed", {}, {0}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

}  // namespace
