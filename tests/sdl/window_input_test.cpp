// What only a window gives the programs, sent by xdotool through the test's own X server: taps
// of the mouse, both Shift keys with Space in the launcher's line input, keys sent to the window
// by another program, and a beep on a machine without a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/launcher/dat.h"
#include "window_program.h"
#include "xvfb.h"

namespace {

namespace fs = std::filesystem;
using sdltest::ReadFile;
using sdltest::WindowProgram;
using sdltest::WorkDir;
using sdltest::Xdotool;

using launcher_test::kOrderAt;
const size_t kFirstCaptionAt = launcher_test::CaptionAt(0, 0, 0);

class WindowInput : public sdltest::XdotoolTest {
protected:
    // The launcher at scale 1, after the keys of `script`, waiting for the test's input with the
    // pointer over its window. Gives the window's X id.
    std::string StartLauncher(const std::string& script) {
        sdltest::CopyIn(dir_, sdltest::LauncherFiles());
        launcher_ = std::make_unique<WindowProgram>(
            dir_, server_->Display(), std::vector<std::string>{"./tlv"},
            std::map<std::string, std::string>{{"PC_SCALE", "1"}, {"PC_KEYS", script + " shot:ready.png wait:600000"}});
        EXPECT_TRUE(launcher_->WaitForFile(dir_ / "ready.png")) << launcher_->Out() << launcher_->Err();
        std::string window = Xdotool(server_->Display(), "search --onlyvisible --class '^tlv$'");
        window = window.substr(0, window.find('\n'));
        EXPECT_FALSE(window.empty()) << "no window of the kernel";
        // Without a window manager the keyboard goes to the window under the pointer.
        Xdotool(server_->Display(), "mousemove --window " + window + " 620 470");
        return window;
    }

    // F9 ends the launcher, which leaves TLV.DAT behind.
    std::string QuitLauncher() {
        Xdotool(server_->Display(), "key F9");
        EXPECT_EQ(launcher_->WaitForEnd(), 0) << launcher_->Err();
        return ReadFile(dir_ / "TLV.DAT");
    }

    std::unique_ptr<WindowProgram> launcher_;
};

// A touchpad's tap, or xdotool's click: the press and the release come together. Window 2,
// right of window 1 at (480, 300), comes to the front.
TEST_F(WindowInput, ATapOnACoveredWindowBringsItToTheFront) {
    // The start-up box goes, and the selection moves there and back: keys the main loop takes,
    // so that the tap comes to the main loop.
    const std::string window = StartLauncher("Space Left Right");
    ASSERT_FALSE(HasFailure());
    Xdotool(server_->Display(), "mousemove --window " + window + " 480 300 click 1");
    const std::string dat = QuitLauncher();
    ASSERT_GT(dat.size(), kOrderAt + 2);
    EXPECT_EQ(dat.substr(kOrderAt, 3), std::string("\x01\x00\x02", 3));
}

struct ShiftSpace {
    const char* name;
    const char* shift;    // the X key code of the Shift key
    std::string caption;  // what "r k" after Shift+Space leaves in the caption
};
void PrintTo(const ShiftSpace& c, std::ostream* out) { *out << c.name; }

class ShiftSpaceInput : public WindowInput, public ::testing::WithParamInterface<ShiftSpace> {};

// The Shift keys by their key codes, as a keyboard sends them: by its key name xdotool would
// hold the left Shift for the right one too. The key before Space is let go only after the
// program has read the Space, as a person's finger would.
TEST_P(ShiftSpaceInput, OnlyTheLeftShiftTogglesHangul) {
    // F2 registers window 1's first slot: its caption field starts in Hangul mode.
    StartLauncher("Space F2");
    ASSERT_FALSE(HasFailure());
    const std::string shift = GetParam().shift;
    Xdotool(server_->Display(),
            "keydown " + shift + " sleep 0.2 key 65 sleep 0.2 keyup " + shift + " sleep 0.2 key r k Return");
    const std::string dat = QuitLauncher();
    ASSERT_GT(dat.size(), kFirstCaptionAt + 12);
    EXPECT_EQ(dat.substr(kFirstCaptionAt, GetParam().caption.size() + 1), GetParam().caption + '\0');
}

INSTANTIATE_TEST_SUITE_P(Keys, ShiftSpaceInput,
                         ::testing::Values(ShiftSpace{"RightShiftTypesABlank", "62",
                                                      std::string(" \x88\x61", 3)},  // " 가"
                                           ShiftSpace{"LeftShiftTogglesToEnglish", "50", "rk"}),
                         [](const ::testing::TestParamInfo<ShiftSpace>& info) { return std::string(info.param.name); });

struct SentKeys {
    const char* name;
    std::string before, afterTheShellStarted;  // xdotool's arguments; WINDOW stands for the window
};
void PrintTo(const SentKeys& c, std::ostream* out) { *out << c.name; }

class SentKeysInput : public WindowInput, public ::testing::WithParamInterface<SentKeys> {};

// Keys sent to the window with XSendEvent (xdotool key --window), as scripts and accessibility
// helpers send them, act as a keyboard's: Enter on the DOS-shell item runs the shell once, also
// when the release comes while the shell runs and so never reaches the window.
TEST_P(SentKeysInput, EnterOnTheDosShellItemRunsTheShellOnce) {
    sdltest::CopyIn(dir_, {sdltest::Dist("zq2"), sdltest::Dist("ZQ2.ZQT")});
    dir_.Write("shell", "#!/bin/sh\necho ran >> " + (dir_ / "runs").string() + "\nsleep 1\n");
    fs::permissions(dir_ / "shell", fs::perms::owner_all);
    // The special menu with its DOS-shell item chosen.
    WindowProgram editor(dir_, server_->Display(), {"./zq2"},
                         {{"PC_SCALE", "1"},
                          {"SHELL", (dir_ / "shell").string()},
                          {"PC_KEYS", "Left Enter Up Up shot:ready.png wait:600000"}},
                         zqtest::Input::kTerminal);
    ASSERT_TRUE(editor.WaitForFile(dir_ / "ready.png")) << editor.Err();
    const auto visible = [&] {
        const std::string found = Xdotool(server_->Display(), "search --onlyvisible --class '^zq2$'");
        return found.substr(0, found.find('\n'));
    };
    const std::string window = visible();
    ASSERT_FALSE(window.empty());
    const auto send = [&](std::string arguments) {
        if (arguments.empty()) return;
        arguments.replace(arguments.find("WINDOW"), 6, window);
        Xdotool(server_->Display(), arguments);
    };
    send(GetParam().before);
    ASSERT_TRUE(editor.WaitForFile(dir_ / "runs")) << editor.Err();
    send(GetParam().afterTheShellStarted);
    // Back from the shell, the window shows again; a key it took for new would start the shell
    // again at once.
    for (int i = 0; i < 300 && visible().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(visible().empty()) << "the window did not come back";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(ReadFile(dir_ / "runs"), "ran\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, SentKeysInput,
                         ::testing::Values(SentKeys{"ATap", "key --window WINDOW Return", ""},
                                           SentKeys{"ReleasedWhileTheShellRuns", "keydown --window WINDOW Return",
                                                    "keyup --window WINDOW Return"}),
                         [](const ::testing::TestParamInfo<SentKeys>& info) { return std::string(info.param.name); });

// With no device to play on (ALSA without any configuration), nothing reaches the terminal.
TEST_F(WindowInput, ABeepWithoutASoundCardPrintsNothing) {
    std::ofstream(dir_ / "no-devices.conf");
    sdltest::CopyIn(dir_, {PC_PROBE});
    WindowProgram probe(dir_, server_->Display(), {"./pc_probe", "graphics", "beep:2000:3"},
                        {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", (dir_ / "no-devices.conf").string()}});
    EXPECT_EQ(probe.WaitForEnd(), 0);
    EXPECT_EQ(probe.Err(), "");
    EXPECT_EQ(probe.Out(), "");
}

}  // namespace
