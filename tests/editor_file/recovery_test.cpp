// The recovery file of the real zq2: the session ends under the program (SIGTERM, a hang-up,
// Ctrl-C) while pictures are unsaved, from whatever screen it shows.
#include <chrono>
#include <thread>

#include "tests/editor_file/zq2.h"
#include "tests/support/keys.h"

namespace filetest {
namespace {

// Ends a running zq2 by a signal at a chosen screen and checks what stays on its drive C:. Each
// test joins key scripts from the pieces below, which end in a space so that they can be chained,
// and hands them to an Ended. Its constructor does the whole run, from laying the files to
// collecting the exit status and output, so the tests only compare results afterwards. One test
// then starts zq2 again on the same directory, to see that the recovery file loads.
std::string LoadNamed(const std::string& name) { return "Enter \"" + name + "\" Enter "; }
const std::string kBoxes = "Right Enter ";
// Ten records of 134 bytes (6 + 16 * 16 / 2), then five of 518 (6 + 32 * 32 / 2) with seeds from
// 100. The larger pictures therefore start at byte 1340, which the expected values below cut at.
const Bytes kTwoSizes = Records(16, 16, 10) + Records(32, 32, 5, 100);

Bytes Blacks(int w, int h, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) out += BlackRecord(w, h);
    return out;
}

// zq2 in a directory WORK of drive C:, in real time; the session ends under it once it waits
// after its keys.
class Ended {
public:
    // The files are there before it starts; those named in `locked` read-only.
    Ended(const std::vector<std::pair<std::string, Bytes>>& files, const std::string& keys, int signal,
          const std::vector<std::string>& locked = {}) {
        for (const auto& [name, bytes] : files) WriteFile(Work(name), bytes);
        // Only after all files are written, as a read-only file could refuse its own bytes.
        for (const auto& name : locked) fs::permissions(Work(name), fs::perms(0444));
        // The script takes this shot after the test's keys, so the file's existence tells that the
        // wanted screen is reached. The wait behind it keeps the program there for the signal.
        const fs::path ready = dir_ / "ready.png";
        session_ = std::make_unique<Running>(
            Zq2({dir_.Path(), "WORK", keys + " shot:" + ready.string() + " wait:20000", {{"PC_TIME", "real"}}}));
        // Gives up after 6000 sleeps of 10 ms, about a minute.
        for (int i = 0; i < 6000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        reached_ = fs::exists(ready);
        // Sent even when the marker never came, so that Finish() is not left with a program still
        // in its wait.
        kill(session_->Pid(), signal);
        const Ran r = session_->Finish();
        status_ = r.status;
        printed_ = r.out;
        fs::remove(ready);
    }
    // The exit status; -1 when the program never got to the end of its keys.
    int Status() const { return reached_ ? status_ : -1; }
    const std::string& Printed() const { return printed_; }
    fs::path Work(const std::string& name) const { return dir_ / "WORK" / name; }
    std::vector<std::string> Files() const { return Listing(dir_ / "WORK"); }
    // Lets a test run zq2 again on the files left here; the reference is good only while this
    // object lives.
    const fs::path& Root() const { return dir_.Path(); }

private:
    // Declared before session_, so it is destroyed after it.
    WorkDir dir_;
    std::unique_ptr<Running> session_;
    std::string printed_;
    bool reached_ = false;
    int status_ = -1;
};

TEST(Recovery, TheUnsavedPicturesGoToTheRecoveryFile) {
    const Bytes ten = Records(40, 40, 10);
    // "Right c" blackens the second picture: seed 0 stays, then a black record, then seeds 2 to 9.
    const Bytes changed = Records(40, 40, 1) + BlackRecord(40, 40) + Records(40, 40, 8, 2);
    const struct {
        const char* what;
        // Null for a set that was never loaded; no picture file is laid then.
        const char* file;
        Bytes bytes;
        std::string keys;
        int signal;
        const char* recovery;
        Bytes expected;
        // 0 compares the files as plain bytes, because a set of mixed sizes has no single record
        // length. 806 is 6 + 40 * 40 / 2.
        size_t recordSize;
    } cases[] = {
        {"in the picture boxes", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c", SIGTERM, "ICON.SAV",
         changed, 806},
        {"in the middle of an edit", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c Right Enter 1", SIGHUP,
         "ICON.SAV", changed, 806},
        {"in a help box", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c F1", SIGINT, "ICON.SAV", changed,
         806},
        {"in the offer to save", "ICON.ZQ2", ten, LoadNamed("icon.zq2") + kBoxes + "Right c Esc Left Enter", SIGTERM,
         "ICON.SAV", changed, 806},
        {"a set of several sizes", "ICON.ZQ2", kTwoSizes, LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn c", SIGTERM,
         "ICON.SAV", kTwoSizes.substr(0, 1340) + BlackRecord(32, 32) + kTwoSizes.substr(1340 + 518), 0},
        {"a new set", nullptr, "", kBoxes + "c", SIGTERM, "NONAME.SAV", Blacks(40, 40, 10), 806},
        {"a recovery file loaded and changed again", "ICON.SAV", ten, LoadNamed("icon.sav") + kBoxes + "Right c",
         SIGHUP, "ICON.SA1", changed, 806},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, Bytes>> files;
        if (c.file) files.push_back({c.file, c.bytes});
        const Ended e(files, c.keys, c.signal);
        // For example 143 for SIGTERM (15); a run that missed its screen gives -1 and fails here.
        EXPECT_EQ(e.Status(), 128 + c.signal) << c.what;
        EXPECT_EQ(e.Printed(), std::string("zq2: the unsaved pictures are kept in C:\\WORK\\") + c.recovery + "\n")
            << c.what;
        const Bytes kept = ReadFile(e.Work(c.recovery));
        EXPECT_TRUE(c.recordSize ? SameRecords(kept, c.expected, c.recordSize) : SameBytes(kept, c.expected)) << c.what;
        if (c.file) {
            // Where ICON.SAV itself was loaded, this shows that the new recovery file ICON.SA1 did
            // not replace it.
            EXPECT_TRUE(SameBytes(ReadFile(e.Work(c.file)), c.bytes)) << c.what << ": the picture file is untouched";
        }
        std::vector<std::string> expected = {c.recovery, "ZQ2.ZQT"};
        if (c.file) expected.push_back(c.file);
        // Files() is sorted, and the recovery name may fall before or after the others.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(e.Files(), expected) << c.what << ": the store is gone, nothing else is left";
    }
}

TEST(Recovery, TheRecoveryFileLoadsAsTheChangedSet) {
    const Ended e({{"ICON.ZQ2", kTwoSizes}}, LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn c", SIGTERM);
    ASSERT_EQ(e.Status(), 128 + SIGTERM);
    const Ran r = RunZq2({e.Root(), "WORK", LoadNamed("icon.sav") + kBoxes + "Ctrl-PgDn"});
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(BoxBlack(r.shot, 0, 32, 32));
    // Box 0 was blackened, so the seeds go on from 101. All five boxes lie in one row, which holds
    // seven of this width.
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 32, 32, 100 + i));
}

TEST(Recovery, NothingUnsavedWritesNothing) {
    const struct {
        const char* what;
        std::string keys;
        // What ICON.ZQ2 must hold afterwards; every case starts from kTwoSizes. After the save
        // only the first 134 bytes, one 16 x 16 record, have turned black.
        Bytes file;
    } cases[] = {
        {"a set just loaded", LoadNamed("icon.zq2") + kBoxes, kTwoSizes},
        {"a set just saved", LoadNamed("icon.zq2") + kBoxes + "c Esc Right Enter",
         BlackRecord(16, 16) + kTwoSizes.substr(134)},
        {"changes given up", LoadNamed("icon.zq2") + kBoxes + "c Esc Left Enter n Esc", kTwoSizes},
    };
    for (const auto& c : cases) {
        const Ended e({{"ICON.ZQ2", kTwoSizes}}, c.keys, SIGTERM);
        EXPECT_EQ(e.Status(), 128 + SIGTERM) << c.what;
        EXPECT_EQ(e.Printed(), "") << c.what;
        EXPECT_EQ(e.Files(), (std::vector<std::string>{"ICON.ZQ2", "ZQ2.ZQT"})) << c.what << ": the store is gone too";
        EXPECT_TRUE(SameBytes(ReadFile(e.Work("ICON.ZQ2")), c.file)) << c.what;
    }
}

// ICON.SAV is already there and read-only. The program must name it in its message and leave its
// bytes alone.
TEST(Recovery, ARecoveryFileThatCannotBeWrittenIsSaidAndTheStoreStays) {
    const Ended e({{"ICON.ZQ2", kTwoSizes}, {"ICON.SAV", "locked"}}, LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn c",
                  SIGTERM, {"ICON.SAV"});
    EXPECT_EQ(e.Status(), 128 + SIGTERM);
    EXPECT_EQ(e.Printed(), "zq2: the unsaved pictures could not be kept in C:\\WORK\\ICON.SAV\n");
    EXPECT_EQ(ReadFile(e.Work("ICON.SAV")), "locked");
    EXPECT_TRUE(SameBytes(ReadFile(e.Work("ICON.ZQ2")), kTwoSizes));
    EXPECT_TRUE(fs::exists(e.Work("TEMPICON.CO2"))) << "the store may hold what is nowhere else";
}

}  // namespace
}  // namespace filetest
