// The file commands of the real zq2: load by name and through the selector, the start point, a
// new set, save, copy to another file, files of several sizes, and the failures.
#include <sys/stat.h>

#include "tests/editor_file/zq2.h"
#include "tests/support/keys.h"
#include "tests/support/run.h"

namespace filetest {
namespace {

// Ten 16x16 records of 134 bytes fill the first 1340 bytes, and five 32x32 records of 518 bytes
// follow. The seeds run from 0 to 9 and from 100 to 104, so a picture on screen tells which record
// it came from.
const Bytes kTwoSizes = Records(16, 16, 10) + Records(32, 32, 5, 100);
// In the picture boxes: the first picture of the second size made black (the working copy is
// empty), and the file that gives.
const std::string kChangeSecondSize = "Ctrl-PgDn c ";
const Bytes kSecondSizeChanged = kTwoSizes.substr(0, 1340) + BlackRecord(32, 32) + kTwoSizes.substr(1340 + 518);

using zqtest::Repeat;

// Runs the program on a fresh folder. Each Start is a run of its own, so what one run hands to the
// next lies in the files of dir. A status of 124 means that the key script ran out with the
// program still going, and 0 that it quit by itself; a test that expects 124 thus also shows that
// the program did not end early.
class Program : public ::testing::Test {
protected:
    Ran Start(const std::string& keys, const std::string& cwd = "",
              const std::map<std::string, std::string>& env = {}) {
        return RunZq2({dir.Path(), cwd, keys, env});
    }
    WorkDir dir;
};

TEST_F(Program, LoadsAFileByNameAndSplitsItsSizes) {
    WriteFile(dir / "ICON.ZQ2", kTwoSizes);
    const Ran r = Start(LoadNamed("icon.zq2"));
    EXPECT_EQ(r.status, 124);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 16, 16, i));
    // A run yields one screen, so looking at the second size takes another run.
    const Ran second = Start(LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn");
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(BoxShows(second.shot, i, 32, 32, 100 + i));
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"ICON.ZQ2", "ZQ2.ZQT"}))
        << "the store is no file of this folder";
}

TEST_F(Program, TheSelectorWalksTheDirectoryTree) {
    // files come before directories whatever their names; a hidden directory is not listed
    WriteFile(dir / "Z.ZQ2", Records(16, 16, 2, 10));
    WriteFile(dir / "SUB" / "B.ZQ2", Records(16, 16, 2, 20));
    WriteFile(dir / ".hidden" / "H.ZQ2", Records(16, 16, 2, 30));
    const struct {
        const char* what;
        std::string keys;
        int seed;
    } cases[] = {
        {"a file in the directory", kLoad + "Enter Enter", 10},
        {"down into SUB", kLoad + "Enter Right Enter Enter", 20},
        {"down, up by ..\\ and down again", kLoad + "Enter Right Enter Right Enter Right Enter Enter", 20},
        {"down and up again", kLoad + "Enter Right Enter Right Enter Enter", 10},
        {"Up and Left stop at the first entry", kLoad + "Enter Left Up Enter", 10},
        {"Right stops at the last entry", kLoad + "Enter Right Right Right Down Enter Enter", 20},
    };
    for (const auto& c : cases) {
        const Ran r = Start(c.keys);
        EXPECT_EQ(r.status, 124) << c.what;
        EXPECT_TRUE(BoxShows(r.shot, 0, 16, 16, c.seed)) << c.what;
        EXPECT_TRUE(BoxShows(r.shot, 1, 16, 16, c.seed + 1)) << c.what;
    }
}

// The floppy's picture has seed 30 and the one on drive C: 40. Where the drive is refused, the
// second name has to be typed into a prompt that has come back, so seeing 40 proves both the
// refusal and the retry.
TEST_F(Program, DriveLettersNameTheFloppy) {
    WorkDir floppy;
    WriteFile(floppy / "F.ZQ2", Records(16, 16, 1, 30));
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 1, 40));
    const struct {
        const char* what;
        bool disk;
        std::string keys;
        int seed;
    } cases[] = {
        {"B: lists drive A", true, kLoad + "\"b:\" Enter Enter", 30},
        {"a path on A:", true, kLoad + "\"a:\\f.zq2\" Enter", 30},
        {"without a disk the prompt comes again", false, kLoad + "\"b:\" Enter \"icon.zq2\" Enter", 40},
        {"a drive that is not there", false, kLoad + "\"d:\" Enter \"icon.zq2\" Enter", 40},
    };
    for (const auto& c : cases) {
        // An empty PC_DRIVE_A stands for a drive without a disk.
        const Ran r = Start(c.keys, "", {{"PC_DRIVE_A", c.disk ? floppy.Path().string() : ""}});
        EXPECT_EQ(r.status, 124) << c.what;
        EXPECT_TRUE(BoxShows(r.shot, 0, 16, 16, c.seed)) << c.what;
    }
}

// The selector's message stands on the row of its first cells, in light magenta.
int MessageInk(const Screen& s) { return s.Count(16, 143, 200, 158, 13); }

TEST_F(Program, SaysWhenNothingMatches) {
    const Ran r = Start(kLoad + "\"*.xyz\" Enter");
    EXPECT_EQ(r.status, 124);
    EXPECT_GT(MessageInk(r.shot), 20);
    // The same keys with one more Enter, so a message gone here was ended by that key.
    const Ran after = Start(kLoad + "\"*.xyz\" Enter Enter");
    EXPECT_EQ(after.status, 124);
    EXPECT_EQ(MessageInk(after.shot), 0) << "a key ends the message and the load";
}

std::string Numbered(int i) {
    char name[16];
    // Leading zeros make the byte order of the list the numeric order, so the file with the
    // highest number is the last one listed.
    std::snprintf(name, sizeof name, "F%03d.ZQ2", i);
    return name;
}

TEST_F(Program, ListsUpTo199EntriesAndRefuses200) {
    for (const int files : {199, 200}) {
        WorkDir many;
        for (int i = 0; i < files; ++i) WriteFile(many / "SUB" / Numbered(i), Record(16, 16, i % 16 + 1));
        // Down to the last entry and Enter: with 199 files the last is the last file, as no
        // "..\" entry comes after them.
        const std::string walk = files == 199 ? Repeat("Down", 66) + "Enter" : "";
        const Ran r = RunZq2({many.Path(), "SUB", kLoad + "Enter " + walk});
        EXPECT_EQ(r.status, 124) << files;
        if (files == 199) {
            EXPECT_TRUE(BoxShows(r.shot, 0, 16, 16, 198 % 16 + 1));
        } else {
            EXPECT_GT(MessageInk(r.shot), 20) << "too many";
        }
    }
}

// The start point is typed counting from 1 and shown counting from 0: 12 puts picture 11 in the
// first box. A number beyond the 30 pictures, Esc and an empty answer start at 0. In the last case
// another file was open before, so the 12 has no effect, though both files hold the same pictures.
TEST_F(Program, LoadingTheSameFileAsksWhereToStart) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 30));
    WriteFile(dir / "OTHER.ZQ2", Records(16, 16, 30));
    const struct {
        std::string keys;
        int first;
    } cases[] = {
        {LoadNamed("icon.zq2") + LoadNamed("icon.zq2") + "\"12\" Enter", 11},
        {LoadNamed("icon.zq2") + LoadNamed("icon.zq2") + "\"40\" Enter", 0},
        {LoadNamed("icon.zq2") + LoadNamed("icon.zq2") + "Esc", 0},
        {LoadNamed("icon.zq2") + LoadNamed("icon.zq2") + "Enter", 0},
        {LoadNamed("other.zq2") + LoadNamed("icon.zq2") + "\"12\" Enter", 0},
    };
    for (const auto& c : cases) {
        const Ran r = Start(c.keys);
        EXPECT_EQ(r.status, 124) << c.keys;
        EXPECT_TRUE(BoxShows(r.shot, 0, 16, 16, c.first)) << c.keys;
    }
}

// After the refused 1 the answers are 20 by 20 pixels and 5 pictures, and Left Enter saves.
// Nothing is drawn in between, so the file holds five black records of 246 bytes.
TEST_F(Program, ANewSetIsSavedUnderItsName) {
    // a width of 1 is asked again: such a file could not be loaded
    const Ran r =
        Start("Right Right Right Enter \"new.zq2\" Enter 1 Enter \"20\" Enter \"20\" Enter 5 Enter Left Enter");
    EXPECT_EQ(r.status, 124);
    Bytes expected;
    for (int i = 0; i < 5; ++i) expected += BlackRecord(20, 20);
    EXPECT_TRUE(SameRecords(ReadFile(dir / "new.zq2"), expected, 246));
}

// The two d keys take out the first two pictures, which leaves seeds 2 to 9. The file must shrink
// from 1340 to 8 * 134 = 1072 bytes, with no old records left at its end.
TEST_F(Program, SavingCutsTheFileToTheBoxesShown) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 10));
    Start(LoadNamed("icon.zq2") + kBoxes + "d d " + kSaveFromBoxes);
    EXPECT_TRUE(SameRecords(ReadFile(dir / "ICON.ZQ2"), Records(16, 16, 8, 2), 134));
}

// The counterpart to the cut above: the boxes show one page of the 70 pictures, and those on the
// other pages must stay in the file although they are not on screen.
TEST_F(Program, SavingOnePageOfManyKeepsTheRest) {
    const Bytes file = Records(40, 40, 70);
    WriteFile(dir / "ICON.ZQ2", file);
    // the working copy is empty: c makes box 0 black
    Start(LoadNamed("icon.zq2") + kBoxes + "c " + kSaveFromBoxes);
    EXPECT_TRUE(SameRecords(ReadFile(dir / "ICON.ZQ2"), BlackRecord(40, 40) + file.substr(806), 806));
}

// After the save the keys go back to the boxes, step to the first size and return, so the second
// size is brought up anew and must still show the change.
TEST_F(Program, SavingASetOfSeveralSizesRebuildsTheFile) {
    WriteFile(dir / "ICON.ZQ2", kTwoSizes);
    const Ran r =
        Start(LoadNamed("icon.zq2") + kBoxes + kChangeSecondSize + kSaveFromBoxes + "Left Enter Ctrl-PgUp Ctrl-PgDn");
    EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), kSecondSizeChanged));
    EXPECT_TRUE(BoxBlack(r.shot, 0, 32, 32)) << "the size saved holds the change";
}

// The second save is the point: the set now has one size and goes back into its own file, so
// anything left of the two-size state would show in the bytes. Behind the black record stand nine
// untouched ones, 1340 - 134 = 1206 bytes.
TEST_F(Program, ASetBroughtDownToOneSizeIsSavedAsOne) {
    WriteFile(dir / "ICON.ZQ2", kTwoSizes);
    // size 2 removed, saved; then box 0 changed and saved again into the file itself
    Start(LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn Ctrl-Del " + kSaveFromBoxes + "Left Enter c " + kSaveFromBoxes);
    EXPECT_TRUE(SameRecords(ReadFile(dir / "ICON.ZQ2"), BlackRecord(16, 16) + kTwoSizes.substr(134, 1340 - 134), 134));
}

// Pictures are numbered from 1 at the prompt, so 3 to 5 are seeds 2 to 4. Overwriting keeps the
// old content in OUT.BAK, in place of a backup already there, while appending and Esc leave that
// backup alone. A name without extension gets the same OUT.BAK.
TEST_F(Program, CopiesPicturesIntoAnotherFile) {
    const Bytes old = Records(16, 16, 2, 50);
    const Bytes copied = Records(16, 16, 3, 2);  // pictures 3 to 5
    const std::string copy = LoadNamed("icon.zq2") + "Right Right Right Right Enter ";
    const struct {
        const char* what;
        const char* name;
        std::string answer;
        Bytes file;
        const char* backup;
    } cases[] = {
        {"overwrite", "OUT.ZQ2", "o", copied, "OUT.BAK"},
        {"overwrite a name without extension", "OUT", "O", copied, "OUT.BAK"},
        {"append", "OUT.ZQ2", "a", old + copied, nullptr},
        {"Esc", "OUT.ZQ2", "Esc", old, nullptr},
    };
    for (const auto& c : cases) {
        WorkDir here;
        WriteFile(here / "ICON.ZQ2", Records(16, 16, 10));
        WriteFile(here / c.name, old);
        WriteFile(here / "OUT.BAK", "an older backup");
        const Ran r = RunZq2({here.Path(), "", copy + "\"" + c.name + "\" Enter 3 Enter 5 Enter " + c.answer});
        EXPECT_EQ(r.status, 124) << c.what;
        EXPECT_TRUE(SameRecords(ReadFile(here / c.name), c.file, 134)) << c.what;
        EXPECT_EQ(ReadFile(here / "OUT.BAK"), c.backup ? old : "an older backup") << c.what;
    }
}

// The first three boxes hold the copied seeds 2 to 4, and the fourth is black because the set now
// ends there. The source set, if still open, would fill ten boxes from seed 0.
TEST_F(Program, TheCopiedFileBecomesTheSet) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 10));
    const Ran r = Start(LoadNamed("icon.zq2") + "Right Right Right Right Enter \"new.zq2\" Enter 3 Enter 5 Enter");
    EXPECT_EQ(r.status, 124);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 16, 16, i + 2));
    EXPECT_TRUE(BoxBlack(r.shot, 3, 16, 16));
}

// The set has pictures 1 to 10. For the first picture 0 and 11 are turned down before 9 is taken,
// for the last one 11 before 10. Pictures 9 and 10 are seeds 8 and 9.
TEST_F(Program, TheCopyAsksAgainForPicturesNotShown) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 10));
    Start(LoadNamed("icon.zq2") +
          "Right Right Right Right Enter \"new.zq2\" Enter 0 Enter \"11\" Enter 9 Enter \"11\" Enter \"10\" Enter");
    EXPECT_TRUE(SameRecords(ReadFile(dir / "new.zq2"), Records(16, 16, 2, 8), 134));
}

// The message box of a failure: its red title bar.
bool MessageShown(const Screen& s) { return s.Count(60, 340, 300, 352, 4) > 1000; }

TEST_F(Program, AFailingSaveSaysSoAndOffersTheSaveAgain) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 10));
    chmod((dir / "ICON.ZQ2").c_str(), 0444);
    const std::string load = LoadNamed("icon.zq2");
    const Ran failed = Start(load + kBoxes + "c " + kSaveFromBoxes);
    EXPECT_EQ(failed.status, 124);
    EXPECT_TRUE(MessageShown(failed.shot));
    // Alt-X asks again, and trying again fails again (the program waits at the message)
    EXPECT_EQ(Start(load + kBoxes + "c " + kSaveFromBoxes + "Enter Alt-x y").status, 124);
    // Answering n gives the change up and quits with 0, so a file that cannot be written does not
    // hold the user in the program.
    EXPECT_EQ(Start(load + kBoxes + "c " + kSaveFromBoxes + "Enter Alt-x n").status, 0);
    EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), Records(16, 16, 10)));
}

// Answering y starts a save that fails, and the command behind the offer must then be dropped, or
// the changed picture would be lost. OTHER.ZQ2 begins with seed 5, so seed 1 in the second box
// shows that its pictures did not come in.
TEST_F(Program, AFailedOfferToSaveKeepsTheSet) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 10));
    WriteFile(dir / "OTHER.ZQ2", Records(16, 16, 10, 5));
    chmod((dir / "ICON.ZQ2").c_str(), 0444);
    const Ran r = Start(LoadNamed("icon.zq2") + kBoxes + "c Esc Left Enter y Enter");
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(BoxBlack(r.shot, 0, 16, 16)) << "the changed picture is still on screen";
    EXPECT_TRUE(BoxShows(r.shot, 1, 16, 16, 1));
    // Alt-X after a failed save stays in the program with the picture.
    const Ran quit = Start(LoadNamed("icon.zq2") + kBoxes + "c Esc Alt-X y Enter");
    EXPECT_EQ(quit.status, 124);
    EXPECT_TRUE(BoxBlack(quit.shot, 0, 16, 16));
}

// The name has 11 characters before the dot, against the 8 that a DOS name can have, so the file
// cannot be made.
TEST_F(Program, ANewSetWhoseFileCannotBeMadeIsNotSaved) {
    const Ran r =
        Start("Right Right Right Enter \"toolongname.zq2\" Enter \"20\" Enter \"20\" Enter 5 Enter Left Enter");
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(MessageShown(r.shot));
}

TEST_F(Program, AFailedLoadLeavesTheOpenSetAsItWas) {
    WriteFile(dir / "ICON.ZQ2", kTwoSizes);
    Bytes ten;
    // Widths 16 to 25 make ten different sizes.
    for (int g = 0; g < 10; ++g) ten += Record(16 + g, 16, g);
    WriteFile(dir / "TEN.ZQ2", ten);
    WriteFile(dir / "THIN.ZQ2", Relabelled(Record(16, 16, 0), 1, 16));
    const struct {
        const char* what;
        std::string attempt;
    } cases[] = {
        {"ten sizes", LoadNamed("ten.zq2") + "Enter "},
        {"one pixel wide", LoadNamed("thin.zq2")},
    };
    for (const auto& c : cases) {
        const Ran r = Start(LoadNamed("icon.zq2") + c.attempt);
        EXPECT_EQ(r.status, 124) << c.what;
        // The screen alone is not enough: the boxes could look right while the sizes not shown had
        // been replaced by those of the refused file. The run after this one therefore changes and
        // saves the second size.
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 16, 16, i)) << c.what;
        // the set worked on afterwards is the one that was open, with all its sizes
        Start(LoadNamed("icon.zq2") + c.attempt + kBoxes + kChangeSecondSize + kSaveFromBoxes);
        EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), kSecondSizeChanged)) << c.what;
        // The save has changed ICON.ZQ2, so the next case gets the initial file back.
        WriteFile(dir / "ICON.ZQ2", kTwoSizes);
    }
}

TEST_F(Program, TenSizesAreRefusedWithAMessage) {
    Bytes ten;
    for (int g = 0; g < 10; ++g) ten += Record(16 + g, 16, g);
    WriteFile(dir / "TEN.ZQ2", ten);
    const Ran r = Start(LoadNamed("ten.zq2"));
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(MessageShown(r.shot));
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"TEN.ZQ2", "ZQ2.ZQT"}));
}

// The typed name is short; the length comes from the current folder that is put in front of it.
TEST_F(Program, APathLongerThanTheOriginalsFieldIsTaken) {
    const std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD";
    WriteFile(dir / deep / "LONGNAME.ZQ2", Records(16, 16, 1, 60));
    const Ran r = Start(LoadNamed("longname.zq2"), deep);
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(BoxShows(r.shot, 0, 16, 16, 60)) << "C:\\AAAAAAAA\\...\\LONGNAME.ZQ2 is 51 bytes";
}

TEST_F(Program, TheStoreGoesWithTheProgramHoweverItEnds) {
    // The private folder is made under the runtime folder, and nothing of it stays there.
    WriteFile(dir / "ICON.ZQ2", kTwoSizes);
    const fs::path runtime = dir / "RUN";
    fs::create_directory(runtime);
    // A runtime folder is meant to be open to its owner alone, and the mode create_directory gives
    // depends on the umask, so the mode is set outright.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const struct {
        const char* what;
        std::string keys;
        int status;
    } cases[] = {
        {"Alt-X", LoadNamed("icon.zq2") + "Alt-x", 0},
        {"the quit item", LoadNamed("icon.zq2") + "Left Enter Up Enter", 0},
        {"a script that runs out", LoadNamed("icon.zq2") + kBoxes + "Ctrl-PgDn", 124},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Start(c.keys, "", {{"XDG_RUNTIME_DIR", runtime.string()}}).status, c.status) << c.what;
        EXPECT_TRUE(fs::is_empty(runtime)) << c.what;
        // RUN is listed because the runtime folder lies inside dir.
        EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"ICON.ZQ2", "RUN", "ZQ2.ZQT"})) << c.what;
        EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), kTwoSizes)) << c.what;
    }
}

}  // namespace
}  // namespace filetest
