// Launchers in their windows saving TLV.DAT, typed on through the test's own X server: two at once
// on one file keep each other's changes, and a change the disk cannot take waits for the next
// save.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/launcher/dat.h"
#include "tests/support/faults.h"
#include "window_program.h"

namespace {

namespace fs = std::filesystem;
using sdltest::ReadFile;
using sdltest::WindowProgram;
using sdltest::WorkDir;
using sdltest::Xdotool;

using launcher_test::kOrderAt;
using launcher_test::TitleAt;

// The title of window w in a TLV.DAT, up to its end.
std::string Title(const std::string& dat, int w) {
    return dat.size() > TitleAt(w) + 31 ? std::string(dat.c_str() + TitleAt(w)) : "";
}

// How many times the launcher's kernel started, by its output.
int Starts(const std::string& out) {
    int n = 0;
    for (size_t at = 0; (at = out.find("Reading font files", at)) != std::string::npos; ++at) ++n;
    return n;
}

// Syllables as the keys of the two-set layout type them, in Johab.
const std::string kGa = "\x88\x61", kNa = "\x90\x61", kDa = "\x94\x61";  // 가 나 다

class LauncherSave : public sdltest::XdotoolTest {
protected:
    void SetUp() override {
        XdotoolTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::create_directory(dir_ / "RUN");
        fs::permissions(dir_ / "RUN", fs::perms::owner_all);
    }

    // The kernels' windows on the screen.
    std::vector<std::string> Windows() const {
        std::vector<std::string> ids;
        const std::string found = Xdotool(server_->Display(), "search --onlyvisible --class '^tlv$'");
        for (size_t at = 0, end; (end = found.find('\n', at)) != std::string::npos; at = end + 1)
            ids.push_back(found.substr(at, end - at));
        return ids;
    }
    // The one window of the kernels that is not among `known`, once it shows.
    std::string NewWindow(const std::vector<std::string>& known) const {
        for (int i = 0; i < 1500; ++i) {
            for (const std::string& id : Windows())
                if (std::find(known.begin(), known.end(), id) == known.end()) return id;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "";
    }
    // The launcher `program` (tlv, in dir_ or below it) at scale 1, its start-up box gone, waiting
    // for the test's keys once the screenshot `ready` is there.
    std::unique_ptr<WindowProgram> Start(const std::string& program, const char* ready) const {
        auto launcher = std::make_unique<WindowProgram>(
            dir_, server_->Display(), std::vector<std::string>{program},
            std::map<std::string, std::string>{{"PC_SCALE", "1"},
                                               {"XDG_RUNTIME_DIR", (dir_ / "RUN").string()},
                                               {"PC_KEYS", std::string("Space shot:") + ready + " wait:600000"}});
        EXPECT_TRUE(launcher->WaitForFile(dir_ / ready)) << launcher->Err();
        return launcher;
    }
    // Keys typed into the window `id` by XTest, as a keyboard types them, at column x of the screen.
    void Type(const std::string& id, int x, const std::string& keys) const {
        Xdotool(server_->Display(), "windowmove " + id + " " + std::to_string(x) + " 0");
        Xdotool(server_->Display(), "mousemove --window " + id + " 600 460 windowfocus --sync " + id);
        Xdotool(server_->Display(), "key --delay 100 " + keys);
    }
};

// A and B load one file. A changes window 1's title and runs an entry, saving; its kernel comes
// back with the file as A saved it. B, which loaded before, changes window 2's title and quits;
// A then changes window 3's. The file keeps all three: each launcher kept the other's change.
TEST_F(LauncherSave, TwoLaunchersKeepEachOthersChanges) {
    sdltest::CopyIn(dir_, sdltest::LauncherFiles());
    const auto a = Start("./tlv", "a.png");
    ASSERT_FALSE(HasFailure());
    const std::string first = NewWindow({});
    const auto b = Start("./tlv", "b.png");
    ASSERT_FALSE(HasFailure());
    const std::string other = NewWindow({first});
    ASSERT_FALSE(first.empty() || other.empty());

    Type(first, 0, "F4 r k Return Return");
    // A new kernel's window may get the number of the one before.
    for (int i = 0; i < 1500 && Starts(a->Out()) < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(Starts(a->Out()), 2) << "A's kernel did not come back after the command";
    const std::string again = NewWindow({other});
    ASSERT_FALSE(again.empty());
    Type(other, 640, "2 F4 s k Return F9");
    EXPECT_EQ(b->WaitForEnd(), 0) << b->Err();
    Type(again, 0, "3 F4 e k Return F9");
    EXPECT_EQ(a->WaitForEnd(), 0) << a->Err();

    const std::string dat = ReadFile(dir_ / "TLV.DAT");
    EXPECT_EQ(Title(dat, 0), kGa);
    EXPECT_EQ(Title(dat, 1), kNa);
    EXPECT_EQ(Title(dat, 2), kDa);
    ASSERT_GT(dat.size(), kOrderAt);
    EXPECT_EQ(dat[kOrderAt], 2) << "the order A left last";
}

// On a full disk the change stays with the launcher, which says so and runs no command; the
// disk has room again when the box is closed, and the next save keeps the change.
TEST_F(LauncherSave, AChangeTheDiskCouldNotTakeIsSavedNextTime) {
    // The programs are copied there: through a link they would find the directory the link
    // points to as theirs.
    std::uintmax_t bytes = 256 * 1024;
    for (const std::string& file : sdltest::LauncherFiles()) bytes += (fs::file_size(file) + 4095) / 4096 * 4096;
    zqtest::SmallDisk disk(dir_ / "DISK", bytes);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    for (const std::string& file : sdltest::LauncherFiles())
        fs::copy_file(file, disk.Path() / fs::path(file).filename());
    disk.FillBut(0);
    auto launcher = std::make_unique<WindowProgram>(
        dir_, server_->Display(), std::vector<std::string>{"./DISK/tlv"},
        std::map<std::string, std::string>{{"PC_SCALE", "1"},
                                           {"XDG_RUNTIME_DIR", (dir_ / "RUN").string()},
                                           {"PC_KEYS", "Space 3 Enter shot:box.png wait:600000"}});
    ASSERT_TRUE(launcher->WaitForFile(dir_ / "box.png")) << launcher->Err();
    fs::remove(disk.Path() / "FILLER");
    const std::string window = NewWindow({});
    ASSERT_FALSE(window.empty());
    Type(window, 0, "space F9");
    EXPECT_EQ(launcher->WaitForEnd(), 0) << launcher->Err();
    const std::string dat = ReadFile(disk.Path() / "TLV.DAT");
    ASSERT_GT(dat.size(), kOrderAt);
    EXPECT_EQ(dat[kOrderAt], 2) << "window 3 in front, as the user left it";
    EXPECT_EQ(launcher->Err(), "");
}

}  // namespace
