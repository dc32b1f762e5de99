// A program's child runs as a job of its own: it holds the program's terminal while it runs, the
// terminal's keys reach it alone, and when the session ends under the program the child's whole
// group ends too, after the program's rescue, also when it will not hear of the end.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;
using zqtest::Input;
using zqtest::Ran;
using zqtest::Running;

// A child that hears none of the signals that end a session, with a grandchild of the same
// kind; `started` says it runs.
constexpr char kStubborn[] = "#!/bin/sh\ntrap '' TERM HUP INT\nsleep 600 &\necho running > started\nwait\n";

// Writes into the file $1 whether it runs in the terminal's foreground, in a group of its own;
// then, with $2 "sleep", sleeps until a key of the terminal ends it.
constexpr char kForeground[] = R"sh(#!/bin/sh
group=$(ps -o pgid= -p $$)
if [ "$(ps -o tpgid= -p $$)" -eq "$group" ] && [ "$(ps -o pgid= -p $PPID)" -ne "$group" ]; then
  echo foreground > "$1"
else
  echo background > "$1"
fi
[ "$2" = sleep ] && exec sleep 600
exit 0
)sh";

class Jobs : public testing::Test {
protected:
    std::string Script(const char* name, const char* text) const {
        dir_.Write(name, text);
        fs::permissions(dir_ / name, fs::perms::owner_all);
        return (dir_ / name).string();
    }
    // The probe in a session of its own, with a terminal when `input` says so.
    std::unique_ptr<Running> Probe(const std::vector<std::string>& commands, Input input = Input::kNone) const {
        return std::make_unique<Running>(zqtest::Program{.path = PC_PROBE,
                                                         .args = commands,
                                                         .env = {{"PC_DISPLAY", "headless"}},
                                                         .cwd = dir_.Path(),
                                                         .input = input,
                                                         .shot = false,
                                                         .ownSession = true});
    }
    // Whether `name` appeared before the probe ended or a generous minute passed.
    bool Appears(const char* name, Running& probe) const {
        for (int i = 0; i < 6000 && !fs::exists(dir_ / name); ++i) {
            if (probe.Poll()) return fs::exists(dir_ / name);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fs::exists(dir_ / name);
    }

    zqtest::WorkDir dir_;
};

TEST_F(Jobs, TheSessionEndingEndsAChildThatWillNotHearOfIt) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(dir_ / "started");
        fs::remove(dir_ / "RESCUED.TXT");
        const auto probe = Probe({"rescue:RESCUED.TXT", "run:" + Script("stubborn", kStubborn)});
        ASSERT_TRUE(Appears("started", *probe));
        kill(probe->Pid(), signal);
        const Ran r = probe->Finish();
        EXPECT_EQ(r.status, 128 + signal);
        EXPECT_EQ(dir_.Read("RESCUED.TXT"), "rescued\n");
        EXPECT_TRUE(probe->SessionGone()) << "the child or its child outlived the program";
    }
}

TEST_F(Jobs, TheTerminalHangingUpEndsTheSession) {
    const auto probe = Probe({"rescue:RESCUED.TXT", "run:" + Script("stubborn", kStubborn)}, Input::kTerminal);
    ASSERT_TRUE(Appears("started", *probe));
    probe->HangUp();
    const Ran r = probe->Finish();
    EXPECT_EQ(r.status, 128 + SIGHUP);
    EXPECT_EQ(dir_.Read("RESCUED.TXT"), "rescued\n");
    EXPECT_TRUE(probe->SessionGone());
}

// The program's terminal is the child's while it runs, and the program's again after: a second
// child has it as well. Ctrl-C and Ctrl-\ end the child alone; Ctrl-Z, with no shell to continue
// the program later, holds nothing up.
TEST_F(Jobs, TheChildHasTheTerminalAndItsKeys) {
    const struct {
        const char* what;
        std::string keys;
        int status;
    } cases[] = {
        {"Ctrl-C", "\x03", 128 + SIGINT},
        {"Ctrl-\\", "\x1c", 128 + SIGQUIT},
        {"Ctrl-Z, then Ctrl-C", "\x1a\x03", 128 + SIGINT},
    };
    const std::string script = Script("foreground", kForeground);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir_ / "first");
        fs::remove(dir_ / "again");
        const auto probe = Probe({"run:" + script + ":first sleep", "run:" + script + ":again"}, Input::kTerminal);
        ASSERT_TRUE(Appears("first", *probe));
        probe->Type(c.keys);
        const Ran r = probe->Finish();
        EXPECT_EQ(r.status, 0) << "the key reached the program";
        EXPECT_EQ(r.out, "status " + std::to_string(c.status) + "\nstatus 0\n");
        EXPECT_EQ(dir_.Read("first"), "foreground\n");
        EXPECT_EQ(dir_.Read("again"), "foreground\n");
    }
}

}  // namespace
