// TLV.DAT is replaced whole when the kernel saves it: killed at any call of the run, the file
// holds the last run's bytes or this one's; on a full disk it keeps the last ones, and the user
// is told.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "tests/launcher/dat.h"
#include "tests/launcher/program_runner.h"
#include "tests/support/faults.h"

namespace launcher_test {
namespace {

// Window 3 brought to the front: a run that changes TLV.DAT.
const char* const kChange = "Space 3 F9";

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

using zqtest::CanTrace;

TEST(LauncherData, KilledAtAnyCallTheFileHoldsTheOldOrTheNewBytes) {
    if (!CanTrace()) GTEST_SKIP() << "strace cannot trace programs here";
    Drive drive;
    const fs::path dat = drive.LauncherDir() / "TLV.DAT";
    ASSERT_EQ(drive.Tlv("Space F9").status, 0);
    const std::vector<uint8_t> before = drive.Read(dat);
    ASSERT_EQ(drive.Tlv(kChange).status, 0);
    const std::vector<uint8_t> after = drive.Read(dat);
    ASSERT_NE(before, after);
    for (const char* call : {"write", "fsync", "rename", "unlink"}) {
        for (int n = 1;; ++n) {
            ASSERT_LT(n, 100) << call << " never ran out";
            drive.Write(dat, before);
            // The loader and the kernel it starts are traced alike.
            std::ofstream(drive.LauncherDir() / "traced")
                << "#!/bin/sh\n# the leak checker of a sanitized build cannot work under strace\n"
                << "export ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"\nexec strace -f -qq -o /dev/null -e inject="
                << call << ":signal=KILL:when=" << n << " \"$(dirname \"$0\")/tlv\"\n";
            fs::permissions(drive.LauncherDir() / "traced", fs::perms::owner_all);
            const Ran r = drive.Run("traced", kChange);
            const std::vector<uint8_t> now = drive.Read(dat);
            EXPECT_TRUE(now == before || now == after) << "killed at " << call << " " << n;
            if (r.status == 0) {
                EXPECT_EQ(now, after) << call;
                break;
            }
        }
    }
}

// The launcher directory on a small file system of its own, full but for nothing. The programs
// are copied there: through a link they would find the directory the link points to as theirs.
class LauncherOnAFullDisk : public testing::Test {
protected:
    void SetUp() override {
        const fs::path dir = drive.LauncherDir(), real = drive.Root() / "REAL";
        fs::rename(dir, real);
        std::uintmax_t bytes = 256 * 1024;
        for (const auto& e : fs::directory_iterator(real)) bytes += (fs::file_size(e) + 4095) / 4096 * 4096;
        small_ = std::make_unique<zqtest::SmallDisk>(dir, bytes);
        if (!small_->Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
        for (const auto& e : fs::directory_iterator(real)) fs::copy_file(e.path(), dir / e.path().filename());
    }
    void Fill() {
        small_->FillBut(0);
        ASSERT_EQ(fs::space(drive.LauncherDir()).available, 0u);
    }
    Drive drive;

private:
    std::unique_ptr<zqtest::SmallDisk> small_;  // after the drive, so that it goes first
};

// A change that cannot be saved is told in a box; no command runs while it is unsaved, and when
// the user ends the launcher with it the line on standard error says why and the status is 1.
TEST_F(LauncherOnAFullDisk, AChangeThatCannotBeSavedIsToldAndTheOldFileStays) {
    const fs::path dat = drive.LauncherDir() / "TLV.DAT";
    std::vector<uint8_t> before = DefaultDat();
    Put(before, CommandAt(0, 0, 0, 0), "echo ran>RAN.TXT");
    drive.Write(dat, before);
    Fill();
    const std::set<std::string> names = Names(drive.LauncherDir());
    const struct {
        const char* what;
        const char* keys;
    } cases[] = {
        {"quit", "Space 3 F9 shot:box.png Space"},
        {"run a command, then quit", "Space 3 Enter shot:box.png Space F9 Space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran r = drive.Tlv(c.keys);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("tlv: TLV.DAT could not be written: insufficient disk space\n"), std::string::npos)
            << r.out;
        const Screen box(drive.Root() / "box.png");
        ASSERT_FALSE(box.Empty());
        EXPECT_EQ(box.Index(62, 158), 13) << "the message box";
        EXPECT_EQ(drive.Read(dat), before);
        EXPECT_FALSE(fs::exists(drive.Root() / "RAN.TXT")) << "a command ran while a change was unsaved";
        EXPECT_EQ(Names(drive.LauncherDir()), names) << "nothing is left behind";
        EXPECT_TRUE(fs::is_empty(drive.RuntimeDir()));
        fs::remove(drive.Root() / "box.png");
    }
}

}  // namespace
}  // namespace launcher_test
