// The session ends under the editor while its DOS shell runs: an interactive shell on the user's
// terminal, which will not hear of SIGTERM or Ctrl-C, ends with the editor a moment later.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;

TEST(DosShellSession, EndsWithTheEditor) {
    const struct {
        const char* what;
        int signal;  // 0: the terminal closes
    } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"the terminal closing", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zqtest::WorkDir dir;
        dir.CopyIn(ZQ2_RESOURCES);
        dir.Write("shell", "#!/bin/sh\necho running > started\nexec /bin/sh -i\n");
        fs::permissions(dir / "shell", fs::perms::owner_all);
        // The special menu's DOS shell.
        zqtest::Running editor({.path = ZQ2_PROGRAM,
                                .keys = "Left Enter Up Up Enter",
                                .env = {{"SHELL", (dir / "shell").string()}},
                                .cwd = dir.Path(),
                                .input = zqtest::Input::kTerminal,
                                .shot = false});
        for (int i = 0; i < 6000 && !fs::exists(dir / "started") && !editor.Poll(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(dir / "started")) << editor.ErrSoFar();
        if (c.signal != 0)
            kill(editor.Pid(), c.signal);
        else
            editor.HangUp();
        const zqtest::Ran r = editor.Finish();
        EXPECT_EQ(r.status, 128 + (c.signal != 0 ? c.signal : SIGHUP));
        EXPECT_TRUE(editor.SessionGone()) << "the shell outlived the editor";
    }
}

}  // namespace
