// The real zq2 keeps working on the files the user chose while the directories around them
// change: a file reached through an alias is saved where it was loaded from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace zq2 {
namespace {

namespace fs = std::filesystem;
using zqtest::Input;
using zqtest::Ran;
using zqtest::RunProgram;
using zqtest::WorkDir;

// n black 16 x 16 picture records.
std::string Records(int n) {
    std::string record(6 + 16 * 4 * 2, '\0');
    record[0] = record[2] = 15;
    std::string all;
    for (int i = 0; i < n; ++i) all += record;
    return all;
}

TEST(DosNames, ASiblingMadeInTheDosShellDoesNotTakeTheLoadedFile) {
    WorkDir dir{ZQ2_RESOURCES};
    fs::create_directory(dir / "long-name-1");
    dir.Write("long-name-1/BAD.ZQ2", Records(3));
    fs::create_directory(dir / "staged");
    dir.Write("staged/BAD.ZQ2", Records(5));
    // The shell brings in a sibling that sorts first: numbered afresh it would be LONG-N~1.
    const fs::path shell = dir / "shell.sh";
    dir.Write("shell.sh", "#!/bin/sh\nmv staged long-name-0\n");
    fs::permissions(shell, fs::perms::owner_all);

    const std::string load = "Enter \"LONG-N~1\\BAD.ZQ2\" Enter ";
    const std::string dosShell = "Left Enter Up Up Enter Esc ";
    const std::string deleteFirstAndSave = "Left Left Left Left Enter d Esc Right Enter ";
    const Ran r = RunProgram({.path = ZQ2_PROGRAM,
                              .keys = load + dosShell + deleteFirstAndSave,
                              .env = {{"SHELL", shell.string()}},
                              .cwd = dir.Path(),
                              .input = Input::kTerminal});
    EXPECT_EQ(r.status, 124);
    ASSERT_TRUE(fs::is_directory(dir / "long-name-0")) << "the shell ran";
    // the pictures are all alike, so the sizes tell the files apart
    EXPECT_EQ(fs::file_size(dir / "long-name-1" / "BAD.ZQ2"), Records(2).size());
    EXPECT_EQ(fs::file_size(dir / "long-name-0" / "BAD.ZQ2"), Records(5).size()) << "a file the user never opened";
}

}  // namespace
}  // namespace zq2
