// The session ending under the programs in their windows: the X server goes away, or a
// hang-up or SIGTERM comes, while a program waits in its window or while its child runs.
// Each program ends, soon and without spinning, after the work that cannot wait for the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/launcher/dat.h"
#include "window_program.h"
#include "xvfb.h"

namespace {

namespace fs = std::filesystem;
using sdltest::Dist;
using sdltest::ReadFile;
using sdltest::WindowProgram;

// A script that lets the program show its window, says so with a screenshot when the program
// first waits for a key, and then leaves it waiting.
const std::string kReadyScript = "shot:ready.png wait:600000";

struct Program {
    const char* name;
    std::vector<std::string> args;     // run in the test's directory
    std::vector<std::string> files;    // the program and what it needs beside it
    std::vector<std::string> rescued;  // the files its rescue writes
};
void PrintTo(const Program& p, std::ostream* out) { *out << p.name; }

const Program kProbeInWindow{
    "ProbeInItsWindow", {"./pc_probe", "rescue:RESCUED.TXT", "graphics", "keys"}, {PC_PROBE}, {"RESCUED.TXT"}};
const Program kProbeWithChild{"ProbeWhoseChildHasTheWindow",
                              {"./pc_probe", "rescue:RESCUED.TXT", "run:pc_probe:rescue:CHILD.TXT graphics keys"},
                              {PC_PROBE},
                              {"RESCUED.TXT", "CHILD.TXT"}};
const Program kEditor{"Editor", {"./zq2"}, {Dist("zq2"), Dist("ZQ2.ZQT")}, {}};
const Program kDemo{
    "Demo",
    {"./zq2demo"},
    {Dist("zq2demo"), Dist("MELL_HAN.DFT"), Dist("MELL_ENG.DFT"), Dist("MELL_ETC.DFT"), Dist("ARROWGAM.ZQ2"),
     Dist("DEMO_ZQ2.ZQ2"), Dist("GAME_BUB.ZQ2"), Dist("GGAMBAGI.ZQ2"), Dist("GRAPHICN.ZQ2"), Dist("ICON_ETC.ZQ2"),
     Dist("LWLETTER.ZQ2"), Dist("MOUSEALL.ZQ2"), Dist("UPLETTER.ZQ2")},
    {}};
const Program kLauncher{"Launcher", {"./tlv"}, sdltest::LauncherFiles(), {}};

class Session : public sdltest::XvfbTest {
protected:
    // The program in its window, waiting for keys.
    std::unique_ptr<WindowProgram> StartWaiting(const Program& p) {
        sdltest::CopyIn(dir_, p.files);
        auto program = std::make_unique<WindowProgram>(
            dir_, server_->Display(), p.args,
            std::map<std::string, std::string>{{"PC_KEYS", kReadyScript}, {"PC_SHOT", "end.png"}});
        EXPECT_TRUE(program->WaitForFile(dir_ / "ready.png")) << program->Out() << program->Err();
        return program;
    }

    void ExpectRescued(const Program& p) {
        for (const std::string& file : p.rescued) EXPECT_EQ(ReadFile(dir_ / file), "rescued\n") << file;
    }
};

std::string NameOf(const ::testing::TestParamInfo<Program>& info) { return info.param.name; }

class DisplayLoss : public Session, public ::testing::WithParamInterface<Program> {};

TEST_P(DisplayLoss, EndsTheProgramAtOnceAfterItsRescue) {
    std::unique_ptr<WindowProgram> program = StartWaiting(GetParam());
    ASSERT_FALSE(HasFailure());
    server_->Stop();
    // The old way: Xlib's exit under SDL, and then a core spinning in the exit handlers for ever.
    const std::optional<int> status = program->WaitForEnd();
    ASSERT_TRUE(status) << "still running after the display went away";
    EXPECT_EQ(*status, 1);
    EXPECT_LT(program->CpuSeconds(), 10.0);
    EXPECT_TRUE(program->NothingLeft()) << "a child outlived it";
    ExpectRescued(GetParam());
    // One line from the program whose window the user saw, none from a parent that had none.
    const std::string err = program->Err();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("display"), std::string::npos) << err;
    // The end-of-process work that needs no display still runs: the last picture.
    EXPECT_TRUE(fs::exists(dir_ / "end.png"));
}

INSTANTIATE_TEST_SUITE_P(Programs, DisplayLoss,
                         ::testing::Values(kProbeInWindow, kProbeWithChild, kEditor, kDemo, kLauncher), NameOf);

struct SignalCase {
    Program program;
    int signal;
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.program.name << " signal " << c.signal; }

class SessionSignal : public Session, public ::testing::WithParamInterface<SignalCase> {};

// The signal goes to the program the user started alone, as `kill` sends it.
TEST_P(SessionSignal, EndsTheProgramAndTheChildItWaitsFor) {
    const SignalCase& c = GetParam();
    std::unique_ptr<WindowProgram> program = StartWaiting(c.program);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(kill(program->Pid(), c.signal), 0);
    // The old way: a parent waited on for a child that never heard of it.
    const std::optional<int> status = program->WaitForEnd();
    ASSERT_TRUE(status) << "still running after the signal";
    EXPECT_EQ(*status, 128 + c.signal);
    EXPECT_TRUE(program->NothingLeft()) << "a child outlived it";
    ExpectRescued(c.program);
    EXPECT_EQ(program->Err(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, SessionSignal,
                         ::testing::Values(SignalCase{kProbeInWindow, SIGTERM}, SignalCase{kProbeInWindow, SIGHUP},
                                           SignalCase{kProbeWithChild, SIGTERM}, SignalCase{kProbeWithChild, SIGHUP},
                                           SignalCase{kLauncher, SIGTERM}, SignalCase{kLauncher, SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.program.name) +
                                    (info.param.signal == SIGTERM ? "Term" : "HangUp");
                         });

struct ShellCase {
    const char* name;
    int signal;  // 0: the display goes away
};
void PrintTo(const ShellCase& c, std::ostream* out) { *out << c.name; }

class DosShellSession : public Session, public ::testing::WithParamInterface<ShellCase> {};

// The editor's DOS shell runs on the user's terminal when the session ends under the editor. The
// shell, an interactive one that will not hear of SIGTERM and knows nothing of the display, ends
// with the editor a moment later.
TEST_P(DosShellSession, EndsTheShellWithTheEditor) {
    sdltest::CopyIn(dir_, {Dist("zq2"), Dist("ZQ2.ZQT")});
    dir_.Write("shell", "#!/bin/sh\necho running > started\nexec /bin/sh -i\n");
    fs::permissions(dir_ / "shell", fs::perms::owner_all);
    WindowProgram editor(dir_, server_->Display(), {"./zq2"},
                         {{"PC_KEYS", "Left Enter Up Up Enter"}, {"SHELL", (dir_ / "shell").string()}},
                         zqtest::Input::kTerminal);
    ASSERT_TRUE(editor.WaitForFile(dir_ / "started")) << editor.Err();
    if (GetParam().signal != 0)
        ASSERT_EQ(kill(editor.Pid(), GetParam().signal), 0);
    else
        server_->Stop();
    const std::optional<int> status = editor.WaitForEnd();
    ASSERT_TRUE(status) << "still running";
    EXPECT_EQ(*status, GetParam().signal != 0 ? 128 + GetParam().signal : 1);
    EXPECT_TRUE(editor.NothingLeft()) << "the shell outlived the editor";
    const std::string err = editor.Err();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), GetParam().signal != 0 ? 0 : 1) << err;
}

INSTANTIATE_TEST_SUITE_P(Ends, DosShellSession,
                         ::testing::Values(ShellCase{"DisplayLost", 0}, ShellCase{"Term", SIGTERM}),
                         [](const ::testing::TestParamInfo<ShellCase>& info) { return std::string(info.param.name); });

// The launcher's loader shows no window of its own: while a command of the launcher runs, it
// watches the display its kernel's window was on, and ends with the command when that goes away.
TEST_F(Session, EndsTheLauncherAndTheCommandItRunsWhenTheDisplayGoes) {
    sdltest::CopyIn(dir_, sdltest::LauncherFiles());
    std::vector<uint8_t> dat = launcher_test::DefaultDat();
    launcher_test::Put(dat, launcher_test::CommandAt(0, 0, 0, 0), "echo running>started");
    launcher_test::Put(dat, launcher_test::CommandAt(0, 0, 0, 1), "exec sleep 600");
    dir_.Write("TLV.DAT", std::string(dat.begin(), dat.end()));
    // The hand-over folder must lie on drive C:, which is the test's folder.
    const fs::path runtime = dir_ / "run";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    WindowProgram launcher(dir_, server_->Display(), {"./tlv"},
                           {{"PC_KEYS", "Space Enter"}, {"XDG_RUNTIME_DIR", runtime.string()}});
    ASSERT_TRUE(launcher.WaitForFile(dir_ / "started")) << launcher.Out() << launcher.Err();
    server_->Stop();
    const std::optional<int> status = launcher.WaitForEnd();
    ASSERT_TRUE(status) << "still running after the display went away";
    EXPECT_EQ(*status, 1);
    EXPECT_TRUE(launcher.NothingLeft()) << "the command outlived the launcher";
    EXPECT_EQ(launcher.Err(), "") << "no window of the launcher's was on the screen";
}

}  // namespace
