// Private folders on a machine other users share: which folders are trusted, where a new one goes,
// and which old ones are swept away.
#include "pc/host/private_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;
using pc::install::HandOverFolder;
using pc::install::MakePrivateFolder;
using pc::install::RemovePrivateFolder;
using pc::install::TrustedFolder;

// The folders given to this id need chown, which only root may do, so the parts that use it run
// under geteuid() == 0.
constexpr uid_t kOtherUser = 65534;  // nobody

// The mode is set by chmod after the folder is made, because create_directories is subject to the
// umask: under a umask of 022 a folder asked for as 0777 would come out as 0755 and the
// world-writable cases would test the wrong thing.
fs::path Folder(const zqtest::WorkDir& dir, const char* name, mode_t mode) {
    const fs::path path = dir / name;
    fs::create_directories(path);
    chmod(path.c_str(), mode);
    return path;
}

// Keeps the permission bits with setuid, setgid and sticky, and drops the file type. The struct
// starts zeroed, so a path that cannot be read gives 0 and fails a comparison with 0700.
mode_t Mode(const fs::path& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class PrivateFolder : public ::testing::Test {
protected:
    // HOME points into the work folder so that a fallback under home/.cache would show up where a
    // test can look for it.
    void SetUp() override { setenv("HOME", (dir / "home").c_str(), 1); }
    // The environment belongs to the whole process: a base left set here would steer where the
    // next test's folder goes.
    void TearDown() override {
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "HOME"}) unsetenv(name);
    }
    zqtest::WorkDir dir;
};

TEST_F(PrivateFolder, OnlyFoldersNoOtherUserCanWriteAreTrusted) {
    const struct {
        const char* name;
        mode_t mode;
        bool trusted;
    } cases[] = {
        {"private", 0700, true},
        {"readable", 0755, true},
        {"group-writable", 0770, false},
        {"world-writable", 0777, false},
    };
    // The write bits of group and others decide: 0755 & 022 is 0 and passes, 0770 & 022 is 020 and
    // fails. For folders of our own the two checks agree; /tmp below is where they part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Folder(dir, c.name, c.mode);
        EXPECT_EQ(TrustedFolder(folder.string()), c.trusted);
        EXPECT_EQ(HandOverFolder(folder.string()), c.trusted);
    }
    // Nobody else can swap an entry of ours in /tmp, but anybody can put one beside it.
    EXPECT_TRUE(TrustedFolder("/tmp")) << "sticky and root's";
    EXPECT_FALSE(HandOverFolder("/tmp"));
    EXPECT_FALSE(TrustedFolder((dir / "missing").string()));
    dir.Write("file", "");
    EXPECT_FALSE(TrustedFolder((dir / "file").string()));
    if (geteuid() == 0) {
        const fs::path theirs = Folder(dir, "theirs", 0755);
        ASSERT_EQ(chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
        EXPECT_FALSE(TrustedFolder(theirs.string())) << "another user's folder";
        // This is the mode /tmp usually has, so the owner is the one thing left to refuse it for.
        chmod(theirs.c_str(), 01777);
        EXPECT_FALSE(TrustedFolder(theirs.string())) << "sticky, but another user's";
        ASSERT_EQ(chown(theirs.c_str(), 0, 0), 0);
    }
}

TEST_F(PrivateFolder, GoesUnderTheFirstTrustedBase) {
    const fs::path runtime = Folder(dir, "run", 0700), open = Folder(dir, "open", 0777), tmp = Folder(dir, "tmp", 0755);
    const struct {
        const char* what;
        fs::path runtime, tmp, expected;
    } cases[] = {
        {"$XDG_RUNTIME_DIR", runtime, tmp, runtime},
        {"$TMPDIR when the runtime folder is open to all", open, tmp, tmp},
        {"/tmp when both are open to all", open, open, fs::path("/tmp")},
    };
    // Both variables are set anew on each pass, so no case depends on the one before. Passing the
    // open folder for both leaves /tmp as the base.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
        setenv("TMPDIR", c.tmp.c_str(), 1);
        const std::string made = MakePrivateFolder();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(fs::path(made).parent_path(), c.expected);
        EXPECT_EQ(Mode(made), 0700u);
        RemovePrivateFolder(made);
        EXPECT_FALSE(fs::exists(made));
    }
    // One check after the loop covers all three passes, since /tmp served as the trusted base even
    // in the last.
    EXPECT_FALSE(fs::exists(dir / "home/.cache/zq2")) << "made while a trusted base was there";
}

TEST_F(PrivateFolder, SweepsTheFoldersOfProgramsThatAreGone) {
    const fs::path runtime = Folder(dir, "run", 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Both names are zq and six characters, and differ only in the lock taken below. The longer
    // zqother-name has no lock either, yet must stay because of its name.
    const fs::path gone = Folder(dir, "run/zqGONE01", 0700), running = Folder(dir, "run/zqLIVE01", 0700);
    const fs::path unlike = Folder(dir, "run/zqother-name", 0700);
    // With a file inside, the folder cannot go by a plain rmdir: the sweep has to empty it first.
    zqtest::WriteFile(gone / "TEMPICON.CO1", "pictures");
    // A program that runs holds its folder's lock.
    const int lock = open(running.c_str(), O_RDONLY | O_DIRECTORY);
    // A flock belongs to the open descriptor, not to the process, so this one also conflicts with
    // a lock tried through another open of the folder in this same process. That lets the test
    // play the other program.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    fs::path theirs;
    if (geteuid() == 0) {
        theirs = Folder(dir, "run/zqTHEIRS", 0700);
        ASSERT_EQ(chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
    }
    // Making a folder is also what sweeps the base, so everything to be swept or spared must be in
    // place before this call.
    const std::string made = MakePrivateFolder();
    ASSERT_FALSE(made.empty());
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(unlike));
    if (!theirs.empty()) {
        EXPECT_TRUE(fs::exists(theirs)) << "another user's";
    }
    // Our own folder is held while we run: a second program's sweep leaves it.
    const std::string second = MakePrivateFolder();
    EXPECT_TRUE(fs::exists(made));
    RemovePrivateFolder(second);
    RemovePrivateFolder(made);
    // Closing the descriptor drops the lock, so it stays open until both sweeps are done.
    close(lock);
}

}  // namespace
