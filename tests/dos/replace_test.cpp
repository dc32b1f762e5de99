// Whole-file replacement: a file holds its old bytes or its new ones, never part of either, and
// nothing of the work is left behind, not even by a save that was killed half-way.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "pc/services/dos.h"
#include "tests/dos/drive.h"
#include "tests/support/faults.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;
namespace dos = pc::dos;

// Writes in place: an existing file is cut to nothing and stays the same file, with its
// permissions. The stream closes at the end of the statement, so the next line finds the bytes on
// disk.
void Put(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

// Every host name in a directory, hidden ones included.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Follows symbolic links and keeps only the mode bits, without the file type.
fs::perms Perms(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

int Replace(const char* name, const std::string& bytes, const char* backup = nullptr) {
    return dos::ReplaceFile(name, bytes.data(), bytes.size(), backup);
}

class Replacing : public dostest::DriveTest {
protected:
    void SetUp() override {
        DriveTest::SetUp();
        ASSERT_EQ(dos::ChDir("C:\\"), 0);
    }
};

TEST_F(Replacing, PutsTheNewBytesInPlaceAndLeavesNothingBehind) {
    // umask can only be read by setting it, so the second call puts the old value back at once.
    // With a mask of 022 a new file is expected to have 0666 & ~022 = 0644.
    const mode_t mask = umask(022);
    umask(mask);
    const struct {
        const char* what;
        const char* host;  // the file there before, "" for none
        fs::perms mode;
        const char* name;
        std::string bytes;
        fs::perms expected;
    } cases[] = {
        {"a new file", "", fs::perms::none, "NEW.DAT", "new bytes", fs::perms(0666 & ~mask)},
        {"an existing file keeps its host name", "old.dat", fs::perms(0640), "OLD.DAT", "new", fs::perms(0640)},
        {"an existing file keeps its permissions", "OLD.DAT", fs::perms(0604), "old.dat", "new", fs::perms(0604)},
        {"nothing at all", "OLD.DAT", fs::perms(0644), "OLD.DAT", "", fs::perms(0644)},
        {"a path", "", fs::perms::none, "C:\\SUB\\NEW.DAT", std::string(70000, 'x'), fs::perms(0666 & ~mask)},
    };
    for (const auto& c : cases) {
        fs::remove_all(root_);
        dos::Reset();  // each case is a program of its own: the names it was given go with it
        fs::create_directories(root_ / "SUB");
        if (*c.host) {
            // Longer than most of the new contents, so that a tail of old bytes left behind would
            // show in the comparison.
            Put(root_ / c.host, "the old bytes, longer than the new ones");
            fs::permissions(root_ / c.host, c.mode);
        }
        ASSERT_EQ(Replace(c.name, c.bytes), 0) << c.what;
        const bool inSub = std::string(c.name).find("SUB") != std::string::npos;
        const fs::path dir = inSub ? root_ / "SUB" : root_;
        // A file that was there keeps the spelling it had on the host, whatever the case of the
        // DOS name; a new one is spelled as the caller wrote it.
        const std::string host = *c.host ? c.host : (inSub ? "NEW.DAT" : c.name);
        EXPECT_EQ(zqtest::ReadFile(dir / host), c.bytes) << c.what;
        EXPECT_EQ(Perms(dir / host), c.expected) << c.what;
        // In the root the listing also holds the SUB directory made above. Nothing else may be
        // there, so a leftover work file fails the test.
        const std::set<std::string> expected = inSub ? std::set<std::string>{host} : std::set<std::string>{host, "SUB"};
        EXPECT_EQ(Names(dir), expected) << c.what;
    }
}

TEST_F(Replacing, RefusesWhatItMayNotReplaceAndChangesNothing) {
    fs::create_directory(base_ / "d");
    // D: has to exist, or the last case would fail for want of a drive and not because the backup
    // lies on another one.
    setenv("PC_DRIVE_D", (base_ / "d").c_str(), 1);
    dos::Reset();
    const struct {
        const char* what;
        const char* name;
        const char* backup;
        int error;
    } cases[] = {
        {"a read-only file", "LOCKED.DAT", nullptr, dos::kAccessDenied},
        {"a directory", "SUB", nullptr, dos::kAccessDenied},
        {"a pattern", "*.DAT", nullptr, dos::kFileNotFound},
        {"a directory that is not there", "NONE\\NEW.DAT", nullptr, dos::kPathNotFound},
        {"a read-only backup", "ICON.ZQ2", "LOCKED.DAT", dos::kAccessDenied},
        {"the file as its own backup", "ICON.ZQ2", "icon.zq2", dos::kAccessDenied},
        {"a backup on another drive", "ICON.ZQ2", "D:\\ICON.BAK", dos::kNotSameDevice},
    };
    for (const auto& c : cases) {
        fs::remove_all(root_);
        dos::Reset();  // each case is a program of its own: the names it was given go with it
        fs::create_directories(root_ / "SUB");
        Put(root_ / "ICON.ZQ2", "pictures");
        Put(root_ / "LOCKED.DAT", "locked");
        // Renaming over a file needs write permission on its directory only, so the host would let
        // a read-only file be replaced. The refusal expected here has to come from a look at the
        // file itself.
        fs::permissions(root_ / "LOCKED.DAT", fs::perms(0444));
        EXPECT_EQ(Replace(c.name, "new", c.backup), -1) << c.what;
        // Read directly after the call, before another DOS call can set a new error.
        EXPECT_EQ(dos::Error(), c.error) << c.what;
        EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.ZQ2"), "pictures") << c.what;
        EXPECT_EQ(zqtest::ReadFile(root_ / "LOCKED.DAT"), "locked") << c.what;
        EXPECT_EQ(Names(root_), (std::set<std::string>{"ICON.ZQ2", "LOCKED.DAT", "SUB"})) << c.what;
        EXPECT_TRUE(fs::is_empty(root_ / "SUB")) << c.what;
    }
}

TEST_F(Replacing, TheBackupTakesTheOldBytes) {
    const struct {
        const char* what;
        bool old, olderBackup;
    } cases[] = {
        {"an older backup makes way", true, true},
        {"the first backup", true, false},
        {"no old file, no backup", false, true},
    };
    for (const auto& c : cases) {
        fs::remove_all(root_);
        dos::Reset();  // each case is a program of its own: the names it was given go with it
        fs::create_directories(root_);
        std::set<std::string> expected = {"ICON.ZQ2"};
        if (c.old) Put(root_ / "icon.zq2", "old pictures");
        if (c.olderBackup) Put(root_ / "ICON.BAK", "older pictures");
        if (c.old || c.olderBackup) expected = {c.old ? "icon.zq2" : "ICON.ZQ2", "ICON.BAK"};
        ASSERT_EQ(Replace("ICON.ZQ2", "new pictures", "ICON.BAK"), 0) << c.what;
        // The set is sorted by byte value, so its last name is the saved file: ICON.BAK comes
        // before ICON.ZQ2, and capitals come before icon.zq2.
        EXPECT_EQ(zqtest::ReadFile(root_ / *expected.rbegin()), "new pictures") << c.what;
        // Without an old file there is nothing to back up, and the older backup must come through
        // untouched.
        EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.BAK"), c.old ? "old pictures" : "older pictures") << c.what;
        EXPECT_EQ(Names(root_), expected) << c.what;
    }
}

TEST_F(Replacing, TheWriterWritesTheNewBytesAndItsHandleKeepsReadingThem) {
    Put(root_ / "ICON.ZQ2", "old pictures");
    // The writer gets the handle of the new bytes and says whether it wrote them all. On success
    // the caller receives an open handle and has to close it.
    const int handle = dos::ReplaceFileFrom(
        "ICON.ZQ2", [](int to) { return dos::Write(to, "new ", 4) == 4 && dos::Write(to, "pictures", 8) == 8; });
    ASSERT_GE(handle, 0);
    EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.ZQ2"), "new pictures");
    // Whatever another program renames over the name, the handle reads what was written.
    Put(root_ / "theirs", "their pictures");
    // The rename gives the name to another file; the one written above has lost its name but lives
    // on while the handle is open.
    fs::rename(root_ / "theirs", root_ / "ICON.ZQ2");
    char read[16] = {};
    // The 4 and 8 bytes written come back as 12, so the handle stands at the start of the file and
    // not behind the last write. The zeroed buffer ends the string for the comparison below.
    EXPECT_EQ(dos::Read(handle, read, sizeof read), 12);
    EXPECT_STREQ(read, "new pictures");
    EXPECT_EQ(dos::Close(handle), 0);
}

TEST_F(Replacing, AWriterThatFailsChangesNothing) {
    Put(root_ / "ICON.ZQ2", "old pictures");
    const int handle = dos::ReplaceFileFrom("ICON.ZQ2", [](int to) {
        dos::Write(to, "half", 4);
        // Sets the error to kInvalidHandle and makes the writer return false after half the bytes
        // are written. The clean-up that follows must not replace that error with one of its own.
        return dos::Read(99, nullptr, 1) >= 0;  // a read of another file that fails
    });
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(dos::Error(), dos::kInvalidHandle) << "the error of the call that failed";
    EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.ZQ2"), "old pictures");
    EXPECT_EQ(Names(root_), (std::set<std::string>{"ICON.ZQ2"}));
}

TEST_F(Replacing, TheHiddenFilesOfSavesThatAreGoneAreRemovedFirst) {
    // A save that runs holds its new bytes' file locked: here, a descriptor of the test's.
    const auto held = [this](const char* name) {
        // A flock belongs to the open file and not to the process, so this lock also holds against
        // a descriptor that the DOS layer opens in the same process. The caller closes the
        // descriptor to let it go.
        const int fd = open((root_ / name).c_str(), O_RDONLY);
        EXPECT_EQ(flock(fd, LOCK_EX), 0) << name;
        return fd;
    };
    // The two numbers tie a backup's link to its save: .old-102-0 stays because .new-102-0 is
    // locked, while .old-104-3 goes together with the unlocked .new-104-3.
    const struct {
        const char* name;
        bool stays;
    } files[] = {
        {".new-101-0", false},                         // its save was killed
        {".new-102-0", true},                          // its save runs
        {".old-103-0", false},                         // a backup's link without its save
        {".old-102-0", true},  {".old-104-3", false},  // with a save that runs, one that was killed
        {".new-104-3", false}, {".newer-1-0", true},   // not a save's
        {".new-x-0", true},    {".new-105", true},     // not a save's
        {".new-106-0", true},                          // a link to another file is no save's file
    };
    for (const auto& f : files) Put(root_ / f.name, f.name);
    // The loop has just made this one as a plain file; it makes way for a link whose target,
    // outside the drive, must survive.
    fs::remove(root_ / ".new-106-0");
    Put(base_ / "elsewhere", "not ours to remove");
    fs::create_symlink(base_ / "elsewhere", root_ / ".new-106-0");
    // A directory is no save's file either, even with a fitting name.
    fs::create_directory(root_ / ".new-107-0");
    const int running = held(".new-102-0");
    std::set<std::string> expected = {"ICON.ZQ2", ".new-107-0"};
    for (const auto& f : files)
        if (f.stays) expected.insert(f.name);
    // Only root can give a file away, so the case of another user's file is left out of other
    // runs.
    if (geteuid() == 0) {
        Put(root_ / ".new-108-0", "another user's");
        ASSERT_EQ(chown((root_ / ".new-108-0").c_str(), 65534, 65534), 0);
        expected.insert(".new-108-0");
    }
    ASSERT_EQ(Replace("ICON.ZQ2", "pictures"), 0);
    EXPECT_EQ(Names(root_), expected);
    EXPECT_EQ(zqtest::ReadFile(base_ / "elsewhere"), "not ours to remove");
    // Open until here because closing it drops the lock, and the save would then count as gone.
    close(running);
}

TEST_F(Replacing, ANewFileIsPlacedOnlyWhereNoFileHasTheName) {
    // Makes a writer for the given bytes. The writer keeps only the pointer, which is enough for
    // the string literals passed here.
    const auto writer = [](const char* bytes) {
        return [bytes](int to) { return dos::Write(to, bytes, unsigned(strlen(bytes))) == int(strlen(bytes)); };
    };
    ASSERT_EQ(dos::PlaceNewFile("ICON.SAV", writer("kept")), 0);
    EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.SAV"), "kept");
    EXPECT_EQ(dos::PlaceNewFile("icon.sav", writer("other")), -1);
    EXPECT_EQ(dos::Error(), dos::kFileExists);
    // A file that takes the name while the bytes are written keeps it.
    EXPECT_EQ(dos::PlaceNewFile("ICON.SA1",
                                [this](int to) {
                                    // The writer makes the rival file itself, so the name is free
                                    // when the call begins and taken when the bytes are ready. A
                                    // check at the start alone would not notice it.
                                    Put(root_ / "ICON.SA1", "came first");
                                    return dos::Write(to, "late", 4) == 4;
                                }),
              -1);
    EXPECT_EQ(dos::Error(), dos::kFileExists);
    EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.SAV"), "kept");
    EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.SA1"), "came first");
    EXPECT_EQ(Names(root_), (std::set<std::string>{"ICON.SAV", "ICON.SA1"}));
}

TEST_F(Replacing, AStampTellsTheFileAndItsBytesApart) {
    Put(root_ / "ICON.ZQ2", "pictures");
    const int handle = dos::Open("ICON.ZQ2", dos::kRead);
    ASSERT_GE(handle, 0);
    // Taken by handle, it can be compared with stamps taken by name. An empty stamp stands for no
    // file, so a real one must differ from it.
    const dos::FileStamp loaded = dos::GetFileStamp(handle);
    EXPECT_NE(loaded, dos::FileStamp{});
    EXPECT_EQ(dos::GetFileStamp("icon.zq2"), loaded) << "the same file, unchanged";
    EXPECT_EQ(dos::GetFileStamp("NONE.ZQ2"), dos::FileStamp{});
    EXPECT_EQ(dos::GetFileStamp("C:\\"), dos::FileStamp{}) << "a directory";
    // Written in place with bytes of the same length, a moment later.
    struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    // Same file and same eight bytes of length, so neither of these tells the two states apart.
    Put(root_ / "ICON.ZQ2", "PICTURES");
    // Sets the modification time outright, since two writes in quick succession may get the same
    // one from the file system.
    utimensat(AT_FDCWD, (root_ / "ICON.ZQ2").c_str(), times, 0);
    EXPECT_NE(dos::GetFileStamp("ICON.ZQ2"), loaded);
    // Another file renamed over it.
    ASSERT_EQ(Replace("ICON.ZQ2", "pictures"), 0);
    // The name now leads to the new file while the handle still holds the old one, so the stamps
    // differ although Replace wrote the text first loaded.
    EXPECT_NE(dos::GetFileStamp("ICON.ZQ2"), dos::GetFileStamp(handle));
    dos::Close(handle);
}

// ---- A disk that fills up ------------------------------------------------------------------------

class ReplacingOnAFullDisk : public Replacing {
protected:
    // The base comes first because it makes root_, under which the disk is mounted; DOS names
    // reach it as the directory DISK.
    void SetUp() override {
        Replacing::SetUp();
        disk_ = root_ / "DISK";
        small_ = std::make_unique<zqtest::SmallDisk>(disk_, 64 * 1024);
        if (!small_->Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    }
    void TearDown() override {
        // The disk has to go before the base class clears up and the temporary directory around it
        // is removed.
        small_.reset();
        Replacing::TearDown();
    }
    // Fills the disk but for `pages` pages of 4 KiB.
    void FillBut(int pages) {
        small_->FillBut(std::uintmax_t(pages) * 4096);
        // The tests below depend on the exact number of free pages, so a file system that counts
        // differently stops them here.
        ASSERT_EQ(fs::space(disk_).available, std::uintmax_t(pages) * 4096);
    }
    fs::path disk_;
    std::unique_ptr<zqtest::SmallDisk> small_;
};

// Five pages of 4096 bytes each, the measure for the free pages chosen below.
const std::string kOld(20480, 'o'), kNew(20480, 'n');

TEST_F(ReplacingOnAFullDisk, AReplacementThatDoesNotFitChangesNothing) {
    // The cast gives both entries one type, without which the list's type could not be deduced.
    for (const char* backup : {static_cast<const char*>(nullptr), "DISK\\ICON.BAK"}) {
        Put(disk_ / "ICON.ZQ2", kOld);
        Put(disk_ / "ICON.BAK", "older");
        // Four pages are 16384 bytes, one page short of the new contents.
        FillBut(4);
        EXPECT_EQ(Replace("DISK\\ICON.ZQ2", kNew, backup), -1);
        EXPECT_EQ(zqtest::ReadFile(disk_ / "ICON.ZQ2"), kOld);
        EXPECT_EQ(zqtest::ReadFile(disk_ / "ICON.BAK"), "older");
        EXPECT_EQ(Names(disk_), (std::set<std::string>{"FILLER", "ICON.BAK", "ICON.ZQ2"}));
        // Makes room again for the files that the next round puts down.
        fs::remove(disk_ / "FILLER");
    }
}

TEST_F(ReplacingOnAFullDisk, TheBackupCostsNoRoom) {
    // Room for the new bytes and not one copy more.
    Put(disk_ / "ICON.ZQ2", kOld);
    // Six pages take the five of the new bytes and leave one. A backup made by copying would need
    // five more, so the old file itself has to become the backup.
    FillBut(6);
    EXPECT_EQ(Replace("DISK\\ICON.ZQ2", kNew, "DISK\\ICON.BAK"), 0);
    EXPECT_EQ(zqtest::ReadFile(disk_ / "ICON.ZQ2"), kNew);
    EXPECT_EQ(zqtest::ReadFile(disk_ / "ICON.BAK"), kOld);
}

}  // namespace
