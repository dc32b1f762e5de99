// Saves of the real zq2 never tear or lose a file: killed at any system call of a save, on a disk
// that fills up, or taken while something lies over the picture boxes.
#include "tests/editor_file/zq2.h"
#include "tests/support/faults.h"
#include "tests/support/keys.h"

namespace filetest {
namespace {

const std::string kSpecial = "Left Enter ";
// Copies pictures 3 to 5 into a file of that name.
std::string CopyTo(const std::string& name) {
    return "Right Right Right Right Enter \"" + name + "\" Enter 3 Enter 5 Enter ";
}
// Resizes pictures 1 to 3 into 16 x 16 with a gap of 3 into a file of that name.
std::string ResizeTo(const std::string& name) {
    return kSpecial + "Down Down Enter \"16\" Enter \"16\" Enter 3 Enter \"" + name + "\" Enter 1 Enter 3 Enter ";
}
// The RGB editor: entry 1 gets a red of 21, and the palette goes to a file of that name.
std::string PaletteTo(const std::string& name) {
    return kSpecial + "Up Up Up Up Enter Right Enter " + zqtest::Repeat("Up", 21) + "Enter F2 \"" + name + "\" Enter ";
}

const Bytes kTwoSizes = Records(16, 16, 10) + Records(32, 32, 5, 100);
const Bytes kPalette = Bytes("ZQ20 Palette", 13) + Bytes(48, '\x11');

// One save of each kind: the files it starts with, the keys that save and end the program, and
// the file the save writes (with the backup it makes).
struct SaveCase {
    const char* what;
    std::vector<std::pair<std::string, Bytes>> files;
    std::string keys;
    std::string target;
    std::string backup = "";
};

const SaveCase kSaves[] = {
    {"a save", {{"ICON.ZQ2", Records(16, 16, 10)}}, LoadNamed("icon.zq2") + kBoxes + "c " + kSaveFromBoxes, "ICON.ZQ2"},
    {"a save of several sizes",
     {{"ICON.ZQ2", kTwoSizes}},
     LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn c " + kSaveFromBoxes,
     "ICON.ZQ2"},
    {"a copy over a file",
     {{"ICON.ZQ2", Records(16, 16, 10)}, {"OUT.ZQ2", Records(16, 16, 2, 50)}, {"OUT.BAK", "older"}},
     LoadNamed("icon.zq2") + CopyTo("OUT.ZQ2") + "o ",
     "OUT.ZQ2",
     "OUT.BAK"},
    {"a copy appended",
     {{"ICON.ZQ2", Records(16, 16, 10)}, {"OUT.ZQ2", Records(16, 16, 2, 50)}},
     LoadNamed("icon.zq2") + CopyTo("OUT.ZQ2") + "a ",
     "OUT.ZQ2"},
    {"a resize over a file",
     {{"ICON.ZQ2", Records(16, 16, 10)}, {"OUT.ZQ2", Records(16, 16, 2, 50)}},
     LoadNamed("icon.zq2") + ResizeTo("OUT.ZQ2") + "o ",
     "OUT.ZQ2"},
    {"a palette file", {{"MY.PAL", kPalette}}, PaletteTo("MY.PAL"), "MY.PAL"},
};

class Saves : public ::testing::Test {
protected:
    void Lay(const SaveCase& c) {
        for (const auto& [name, bytes] : c.files) WriteFile(dir / name, bytes);
    }
    Bytes Before(const SaveCase& c, const std::string& name) const {
        for (const auto& [n, bytes] : c.files)
            if (n == name) return bytes;
        return "";
    }
    WorkDir dir;
};

using zqtest::CanTrace;
using zqtest::KillAt;
using zqtest::NoLeakCheck;

TEST_F(Saves, KilledAtAnyCallTheFileHoldsTheOldOrTheNewBytes) {
    if (!CanTrace()) GTEST_SKIP() << "strace cannot trace programs here";
    for (const SaveCase& c : kSaves) {
        // The new bytes: the save left to run to its end.
        Bytes after;
        {
            WorkDir here;
            for (const auto& [name, bytes] : c.files) WriteFile(here / name, bytes);
            ASSERT_EQ(RunZq2({here.Path(), "", c.keys + "Alt-x"}).status, 0) << c.what;
            after = ReadFile(here / c.target);
            ASSERT_NE(after, Before(c, c.target)) << c.what;
        }
        for (const char* call : {"write", "fsync", "link", "unlink", "rename"}) {
            for (int n = 1;; ++n) {
                ASSERT_LT(n, 100) << c.what << ": " << call << " never ran out";
                WorkDir here;
                for (const auto& [name, bytes] : c.files) WriteFile(here / name, bytes);
                const int status =
                    RunZq2({here.Path(), "", c.keys + "Alt-x", NoLeakCheck(), {}, KillAt(call, n)}).status;
                const Bytes now = ReadFile(here / c.target);
                EXPECT_TRUE(now == Before(c, c.target) || now == after) << c.what << ", killed at " << call << " " << n;
                if (!c.backup.empty()) {
                    const Bytes backup = ReadFile(here / c.backup);
                    EXPECT_TRUE(backup == Before(c, c.backup) || backup == Before(c, c.target))
                        << c.what << ", the backup, killed at " << call << " " << n;
                }
                if (status != 128 + SIGKILL) {
                    EXPECT_EQ(status, 0) << c.what << ": " << call << " " << n;
                    EXPECT_EQ(now, after) << c.what;
                    break;
                }
            }
        }
    }
}

TEST_F(Saves, TheHiddenFilesOfSavesKilledHalfWayGoAtTheNextSave) {
    if (!CanTrace()) GTEST_SKIP() << "strace cannot trace programs here";
    const Bytes ten = Records(16, 16, 10);
    WriteFile(dir / "ICON.ZQ2", ten);
    const std::string save = LoadNamed("icon.zq2") + kBoxes + "c " + kSaveFromBoxes + "Alt-x";
    const auto hidden = [this] {
        const std::vector<std::string> names = Listing(dir.Path());
        return std::count_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; });
    };
    // Killed once the new bytes are written, before they are flushed and take the name: each save
    // removes what the killed one before it left, and leaves its own.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(RunZq2({dir.Path(), "", save, NoLeakCheck(), {}, KillAt("fsync", 1)}).status, 128 + SIGKILL);
        EXPECT_EQ(hidden(), 1) << n;
        EXPECT_EQ(ReadFile(dir / "ICON.ZQ2"), ten);
    }
    EXPECT_EQ(RunZq2({dir.Path(), "", save}).status, 0);
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"ICON.ZQ2", "ZQ2.ZQT"}));
    EXPECT_TRUE(SameRecords(ReadFile(dir / "ICON.ZQ2"), BlackRecord(16, 16) + ten.substr(134), 134));
}

// ---- A disk that fills up ------------------------------------------------------------------------

// Drive C: holds a small file system of its own at DISK, full but for what a test leaves free.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!small.Mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    }
    void Fill() {
        small.FillBut(0);
        ASSERT_EQ(fs::space(disk).available, 0u);
    }
    WorkDir dir;
    const fs::path disk = dir / "DISK";
    const zqtest::SmallDisk small{disk, 128 * 1024};
};

// The message box of a failure: its red title bar.
bool MessageShown(const Screen& s) { return s.Count(60, 340, 300, 352, 4) > 1000; }

TEST_F(FullDisk, ASaveThatDoesNotFitLeavesTheFileAndSaysSo) {
    const Bytes ten = Records(40, 40, 10), older = "older";
    const struct {
        const char* what;
        Bytes file;
        std::string keys;
    } cases[] = {
        {"a save that makes the file longer", ten, LoadNamed("disk\\icon.zq2") + kBoxes + "a a " + kSaveFromBoxes},
        {"a save of the same length", ten, LoadNamed("disk\\icon.zq2") + kBoxes + "c " + kSaveFromBoxes},
        {"a save of several sizes", kTwoSizes, LoadNamed("disk\\icon.zq2") + kBoxes + "Ctrl-PgDn c " + kSaveFromBoxes},
        {"a copy over a file", ten, LoadNamed("disk\\icon.zq2") + CopyTo("disk\\out.zq2") + "o "},
        {"a resize over a file", ten, LoadNamed("disk\\icon.zq2") + ResizeTo("disk\\out.zq2") + "o "},
        {"a palette file", ten, PaletteTo("disk\\my.pal")},
    };
    for (const auto& c : cases) {
        WriteFile(disk / "ICON.ZQ2", c.file);
        WriteFile(disk / "OUT.ZQ2", ten);
        WriteFile(disk / "OUT.BAK", older);
        WriteFile(disk / "MY.PAL", kPalette);
        Fill();
        const Ran r = RunZq2({dir.Path(), "", c.keys});
        EXPECT_EQ(r.status, 124) << c.what;
        EXPECT_TRUE(MessageShown(r.shot)) << c.what;
        EXPECT_TRUE(SameBytes(ReadFile(disk / "ICON.ZQ2"), c.file)) << c.what;
        EXPECT_TRUE(SameBytes(ReadFile(disk / "OUT.ZQ2"), ten)) << c.what;
        EXPECT_EQ(ReadFile(disk / "OUT.BAK"), older) << c.what;
        EXPECT_EQ(ReadFile(disk / "MY.PAL"), kPalette) << c.what;
        EXPECT_EQ(Listing(disk), (std::vector<std::string>{"FILLER", "ICON.ZQ2", "MY.PAL", "OUT.BAK", "OUT.ZQ2"}))
            << c.what;
        fs::remove(disk / "FILLER");
    }
}

TEST_F(FullDisk, AFailedSaveIsOfferedAgain) {
    WriteFile(disk / "ICON.ZQ2", Records(40, 40, 10));
    Fill();
    const std::string failed = LoadNamed("disk\\icon.zq2") + kBoxes + "c " + kSaveFromBoxes + "Enter ";
    EXPECT_EQ(RunZq2({dir.Path(), "", failed + "Alt-x"}).status, 124) << "Alt-X asks whether to save";
    fs::remove(disk / "FILLER");
    EXPECT_EQ(RunZq2({dir.Path(), "", failed + "Alt-x y"}).status, 0) << "with room again, the save is made";
    EXPECT_TRUE(SameRecords(ReadFile(disk / "ICON.ZQ2"), BlackRecord(40, 40) + Records(40, 40, 9, 1), 806));
}

// ---- What lies over the picture boxes ------------------------------------------------------------

TEST(SaveFromUnder, TheMarksOverTheBoxesStayOutOfTheFile) {
    // Pictures of 40 x 40 reach under the help boxes.
    const Bytes expected = Records(40, 40, 1) + BlackRecord(40, 40) + Records(40, 40, 8, 2);
    const struct {
        const char* what;
        std::string keys;
        int status;
    } cases[] = {
        // With no gap the cursor's frame lies on the pictures next to the box.
        {"the cursor's frame", kBoxes + "- - - Right c - y Esc Alt-x", 0},
        {"the box being edited is inverted", kBoxes + "Right c Right Enter Alt-x y", 0},
        {"a help box", kBoxes + "Right c F1 Alt-x y", 0},
        {"a help box over the box being edited", kBoxes + "Right c Right Enter F1 Alt-x y", 0},
    };
    for (const auto& c : cases) {
        WorkDir here;
        WriteFile(here / "ICON.ZQ2", Records(40, 40, 10));
        EXPECT_EQ(RunZq2({here.Path(), "", LoadNamed("icon.zq2") + c.keys}).status, c.status) << c.what;
        EXPECT_TRUE(SameRecords(ReadFile(here / "ICON.ZQ2"), expected, 806)) << c.what;
    }
}

}  // namespace
}  // namespace filetest
