// The session ends under the launcher while a command of an entry runs: the command hears of it
// (an editor it started keeps its unsaved pictures), and what of it will not hear is ended a
// second later; the launcher ends with 128 + the signal.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/launcher/dat.h"
#include "tests/launcher/program_runner.h"

namespace launcher_test {
namespace {

TEST(LauncherSession, EndsTheRunningCommandWhole) {
    Drive drive;
    fs::create_directory(drive.Root() / "ED");
    fs::copy_file(ZQ2_PROGRAM, drive.Root() / "ED" / "zq2");
    fs::copy_file(ZQ2_RESOURCES, drive.Root() / "ED" / "ZQ2.ZQT");
    std::vector<uint8_t> dat = DefaultDat();
    // A shell that will not hear of the end, a program of its own that will not either, and the
    // editor with a new set of pictures changed and not saved.
    Put(dat, CommandAt(0, 0, 0, 0), "trap '' TERM HUP INT");
    Put(dat, CommandAt(0, 0, 0, 1), "sleep 600 &");
    Put(dat, CommandAt(0, 0, 0, 2), "cd ED");
    Put(dat, CommandAt(0, 0, 0, 3), "./zq2");
    drive.Write(drive.LauncherDir() / "TLV.DAT", dat);
    const fs::path ready = drive.Root() / "ready.png";
    const auto tlv =
        drive.Start("tlv", "Space Enter Right Enter c shot:" + ready.string() + " wait:60000", {{"PC_TIME", "real"}});
    for (int i = 0; i < 6000 && !fs::exists(ready) && !tlv->Poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(ready)) << tlv->OutSoFar();
    kill(tlv->Pid(), SIGTERM);
    const Ran r = tlv->Finish();
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.out;
    EXPECT_NE(r.out.find("zq2: the unsaved pictures are kept in C:\\ED\\NONAME.SAV\n"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(drive.Root() / "ED" / "NONAME.SAV"));
    EXPECT_TRUE(tlv->SessionGone()) << "a part of the command outlived the launcher";
    EXPECT_TRUE(fs::is_empty(drive.RuntimeDir()));
}

}  // namespace
}  // namespace launcher_test
