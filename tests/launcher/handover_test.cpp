// Another user on the machine can neither feed the launcher commands nor make it write through a
// link: whatever they put where the batch file could be (a FIFO with their commands waiting in it,
// a link to a file of the user's), in a folder they can write beside the launcher or in a
// world-writable folder named as its session folder, the launcher hands its commands over in a
// private folder of its own and runs only those, and nothing waits on the FIFO.
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/launcher/dat.h"
#include "tests/launcher/program_runner.h"
#include "tests/support/run.h"

namespace launcher_test {
namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";

// The other user's command, run as they would run it.
zqtest::Program AsOther(const std::string& command) {
    return {.path = kSetpriv,
            .args = {"--reuid=65534", "--regid=65534", "--clear-groups", "/bin/sh", "-c", command},
            .shot = false,
            .ownSession = true};
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Handover : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0 || access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "needs root and setpriv for a second user";
        // The other user may pass through the drive, as through a home folder.
        fs::permissions(drive.Root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        std::vector<uint8_t> dat = DefaultDat();
        Put(dat, CommandAt(0, 0, 0, 0), "echo ran>RAN.TXT");
        drive.Write(drive.LauncherDir() / "TLV.DAT", dat);
        zqtest::WriteFile(drive.Root() / "PROFILE", "the user's own\n");
    }
    Drive drive;
};

TEST_F(Handover, NothingAnotherUserPutsInTheWayIsRunOrWrittenThrough) {
    const struct {
        const char* what;
        bool besideTheLauncher;  // else a world-writable folder named as the session folder
        bool fifo;               // else a link to the user's PROFILE
    } cases[] = {
        {"a FIFO beside the launcher", true, true},
        {"a link beside the launcher", true, false},
        {"a FIFO in a world-writable session folder", false, true},
        {"a link in a world-writable session folder", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path shared = drive.Root() / "SHARED";
        const fs::path folder = c.besideTheLauncher ? drive.LauncherDir() : shared;
        fs::create_directory(shared);
        fs::permissions(folder, fs::perms::all);
        const fs::path planted = folder / "$TLV$CMD.BAT";
        const std::string plant =
            c.fifo ? "mkfifo " + Quoted(planted) : "ln -s " + Quoted(drive.Root() / "PROFILE") + " " + Quoted(planted);
        ASSERT_EQ(zqtest::RunProgram(AsOther(plant)).status, 0);
        // The other user's commands wait in the FIFO for the first to read it.
        std::unique_ptr<zqtest::Running> feeder;
        if (c.fifo)
            feeder = std::make_unique<zqtest::Running>(
                AsOther("echo 'touch " + (drive.Root() / "PWNED").string() + "' > " + Quoted(planted)));

        std::map<std::string, std::string> env;
        if (!c.besideTheLauncher) env["PC_SESSION_DIR"] = shared.string();
        const Ran r = drive.Tlv("Space Enter F9", env);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(zqtest::ReadFile(drive.Root() / "RAN.TXT"), "ran\n") << "the user's command";
        EXPECT_FALSE(fs::exists(drive.Root() / "PWNED")) << "the other user's command ran";
        EXPECT_EQ(zqtest::ReadFile(drive.Root() / "PROFILE"), "the user's own\n");
        const fs::file_status left = fs::symlink_status(planted);
        EXPECT_TRUE(c.fifo ? fs::is_fifo(left) : fs::is_symlink(left)) << "what the other user put there is touched";
        EXPECT_TRUE(fs::is_empty(drive.RuntimeDir())) << "the private folder stays behind";

        feeder.reset();
        fs::remove(planted);
        fs::remove_all(shared);
        fs::remove(drive.Root() / "RAN.TXT");
        fs::permissions(drive.LauncherDir(), fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace launcher_test
