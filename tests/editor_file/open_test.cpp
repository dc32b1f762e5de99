// Opening a picture file: named on the command line at start, as the load command opens a name
// (one that cannot be opened is told, and the editor starts empty); in a folder of any depth by
// every way in; and a file the user may not write.
#include <chrono>
#include <thread>

#include "tests/editor_file/zq2.h"
#include "tests/support/keys.h"

namespace filetest {
namespace {

// The tests put picture files in a work folder, run the program there with a key script, and judge
// it by its exit status, the last screen and the bytes left on disk. Pictures are made from seeds,
// so box i can be matched to the picture that belongs in it. This set has two sizes on purpose:
// ten 16 x 16 pictures (seeds 0 to 9), then five of 32 x 32 (seeds 100 to 104), since only a file
// of several sizes is split into the store.
const Bytes kTwoSizes = Records(16, 16, 10) + Records(32, 32, 5, 100);

// The red title bar of the editor's message box.
bool MessageShown(const Screen& s) { return s.Count(52, 338, 300, 338, 4) > 200; }

// Both corners belong to the area. Pixels are compared at the same coordinates by palette index,
// so the same message drawn at another place counts as different.
bool SameArea(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (a.Index(x, y) != b.Index(x, y)) return false;
    return true;
}

class OpenAtStart : public ::testing::Test {
protected:
    // `cwd` is relative to the test's folder, and empty means that folder itself. The empty braces
    // stand where the recovery test below passes its extra environment.
    Ran Start(const std::vector<std::string>& args, const std::string& keys = "", const std::string& cwd = "") {
        return RunZq2({dir.Path(), cwd, keys, {}, args});
    }
    WorkDir dir;
};

TEST_F(OpenAtStart, TakesTheNameAsTheHostGivesIt) {
    WriteFile(dir / "ICON.ZQ2", kTwoSizes);
    WriteFile(dir / "SUB" / "My Icons.zq2", kTwoSizes);
    WriteFile(dir / "그림.zq2", kTwoSizes);
    const struct {
        const char* what;
        std::string cwd;
        std::vector<std::string> args;
    } cases[] = {
        {"the DOS name in another case", "", {"icon.zq2"}},
        {"a long name in a directory", "", {"SUB/My Icons.zq2"}},
        {"a Korean name", "", {"그림.zq2"}},
        {"from a directory below", "SUB", {"../ICON.ZQ2"}},
        {"an absolute path", "SUB", {(dir / "ICON.ZQ2").string()}},
        {"/w first", "", {"/w", "icon.zq2"}},
        {"/w after it", "", {"icon.zq2", "/w"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran r = Start(c.args, "", c.cwd);
        EXPECT_EQ(r.status, 124);
        EXPECT_FALSE(MessageShown(r.shot));
        // The two sizes went into the store, which is no file of the directory the editor runs in.
        const std::vector<std::string> here = Listing(dir / c.cwd);
        // Loading two sizes writes TEMPICON files, so this would catch a store put in the current
        // directory instead of the private folder.
        EXPECT_EQ(
            std::count_if(here.begin(), here.end(), [](const std::string& n) { return n.rfind("TEMPICON", 0) == 0; }),
            0);
        // Only the two /w cases have two arguments. Their boxes are not compared; the blue of the
        // desktop tells the arrangements apart: 32 * 255 / 63 = 129 with /w, 42 * 255 / 63 = 170
        // without.
        const bool windows = c.args.size() == 2;
        for (int i = 0; i < 10 && !windows; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 16, 16, i));
        // The MS-Windows arrangement shows the desktop's blue as (0, 0, 32).
        EXPECT_EQ(r.shot.At(20, 300).b, windows ? 32 * 255 / 63 : 42 * 255 / 63);
    }
}

TEST_F(OpenAtStart, SavingWritesTheFileOpened) {
    const Bytes file = Records(16, 16, 4);
    const std::string kBlackFirstAndSave = "Right Enter c Esc Right Enter";
    for (const auto& [cwd, name] : {std::pair<std::string, std::string>{"", "ICON.ZQ2"},
                                    {"SUB", "../ICON.ZQ2"},
                                    {"SUB", (dir / "ICON.ZQ2").string()}}) {
        SCOPED_TRACE(name);
        // Written anew in each round, because the round before saved a black first picture into
        // it.
        WriteFile(dir / "ICON.ZQ2", file);
        EXPECT_EQ(Start({name}, kBlackFirstAndSave, cwd).status, 124);
        // A 16 x 16 record is 6 + 16 * 4 * 2 = 134 bytes, so substr(134) is pictures 1 to 3 as
        // they were. SameRecords passes over the last two bytes of each record, which a save may
        // change.
        EXPECT_TRUE(SameRecords(ReadFile(dir / "ICON.ZQ2"), BlackRecord(16, 16) + file.substr(134), 134));
        // For an empty cwd this is the opened file itself and must exist; for SUB it would be a
        // stray copy and must not.
        EXPECT_EQ(fs::exists(dir / cwd / "ICON.ZQ2"), cwd.empty()) << "no file made where the editor runs";
    }
}

TEST_F(OpenAtStart, ANameThatCannotBeOpenedIsToldAndTheEditorStartsEmpty) {
    WriteFile(dir / "NOTES.TXT", "no picture here");
    fs::create_directory(dir / "FOLDER");
    // Longer as a DOS path than any the machine gives (folders "+" are "_~1" to DOS): refused,
    // never cut short.
    fs::path deep = dir.Path();
    // One level at a time, as create_directory makes no missing parents. Each level costs two
    // characters on the host ("/+") but four in DOS ("\_~1"): about 2048 against 4096, so the host
    // can still make a path that is too long for the editor.
    for (int i = 0; i < 1024; ++i) fs::create_directory(deep /= "+");
    WriteFile(deep /= "ICON.ZQ2", kTwoSizes);
    // MISSING.ZQ2 has to stay first: its screen is the one the later cases are compared with.
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"no such file", "MISSING.ZQ2"},  {"a directory", "FOLDER"},
        {"outside drive C:", "/"},        {"a name longer than the editor holds", deep.string()},
        {"no picture file", "NOTES.TXT"},
    };
    Screen missing;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No keys, so the message is still up on the last screen. The second run below takes the
        // same start and goes on past it.
        const Ran told = Start({c.name});
        EXPECT_EQ(told.status, 124);
        EXPECT_TRUE(MessageShown(told.shot));
        if (c.name == "MISSING.ZQ2") missing = told.shot;
        // The title says which: "no such file" for all but the one that is no picture file.
        EXPECT_EQ(SameArea(told.shot, missing, 40, 337, 320, 356), c.name != "NOTES.TXT");
        // A key, and the empty start: editing the pictures gives the new set of 40 x 40.
        const Ran empty = Start({c.name}, "Space Right Enter");
        EXPECT_EQ(empty.status, 124);
        EXPECT_FALSE(MessageShown(empty.shot));
        EXPECT_TRUE(BoxBlack(empty.shot, 0, 40, 40));
        EXPECT_FALSE(fs::exists(dir / "TEMPICON.CO1"));
    }
    EXPECT_EQ(ReadFile(dir / "NOTES.TXT"), "no picture here");
}

// The status and the missing screen together show that the command line is turned down before the
// display opens.
TEST_F(OpenAtStart, TwoFilesAreABadCommandLine) {
    WriteFile(dir / "A.ZQ2", Records(16, 16, 1));
    WriteFile(dir / "B.ZQ2", Records(16, 16, 1));
    const Ran r = Start({"A.ZQ2", "B.ZQ2"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.shot.Empty()) << "no screen was ever shown";
}

// From the main menu on its first item: the first picture made black, and the set saved.
const std::string kBlackFirstAndSave = "Right Enter c Esc Right Enter ";

class AnyPath : public ::testing::Test {
protected:
    Ran Start(const std::string& cwd, const std::string& keys, const std::vector<std::string>& args = {}) {
        return RunZq2({dir.Path(), cwd, keys, {}, args});
    }
    WorkDir dir;
    // The members are initialised in the order they are declared, and each needs the ones above
    // it: `deep` needs `dir`, `below` needs both, `file` needs `deep`. Reordering them would read
    // a path not yet made.
    const fs::path deep = zqtest::DeepFolder(dir.Path());
    const std::string below = deep.lexically_relative(dir.Path()).string();
    const fs::path file = deep / "My Icons.zq2";
};

TEST_F(AnyPath, APictureFileInADeepFolderOpensAndSavesByEveryWayIn) {
    // Guards the premise of the test: with a shorter path the cases would pass without trying a
    // deep folder.
    ASSERT_GE(file.string().size(), 350u);
    const Bytes four = Records(16, 16, 4);
    const struct {
        const char* what;
        std::string cwd;
        std::vector<std::string> args;
        std::string keys;
    } cases[] = {
        {"zq2 FILE", "", {file.string()}, kBlackFirstAndSave},
        {"zq2 FILE from within", below, {"My Icons.zq2"}, kBlackFirstAndSave},
        {"a name typed in the folder", below, {}, LoadNamed("myicon~1.zq2") + kBlackFirstAndSave},
        {"the selector, 16 folders down", "", {}, kLoad + "Enter " + zqtest::Repeat("Enter", 17) + kBlackFirstAndSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way in ends by saving, so the next needs the four pictures restored.
        WriteFile(file, four);
        const Ran r = Start(c.cwd, c.keys, c.args);
        EXPECT_EQ(r.status, 124);
        // Box 0 is left out, as the key script has just made it black.
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 16, 16, i));
        EXPECT_TRUE(SameRecords(ReadFile(file), BlackRecord(16, 16) + four.substr(134), 134));
    }
}

TEST_F(AnyPath, TheDeepFolderStaysTheWorkingOneAfterTheDosShellAndForTheCopy) {
    WriteFile(file, Records(16, 16, 4));
    const fs::path shell = dir / "shell.sh";
    WriteFile(shell, "#!/bin/sh\npwd > ../ran-in\n");
    fs::permissions(shell, fs::perms::owner_all);
    // The script writes to ../ran-in, relative to where it is started, so the file turns up here
    // only if the shell began in the deep folder.
    const fs::path ranIn = deep.parent_path() / "ran-in";
    const std::string dosShell = "Left Enter Up Up Enter Esc ";
    const std::string copyFirstTwo = "Left Enter \"copy.zq2\" Enter 1 Enter 2 Enter ";
    const std::string blackFirstOfCopyAndSave = "Left Left Left Enter c Esc Right Enter ";
    // Zq2 only describes the run, which lets SHELL and the terminal input be set before RunProgram
    // starts it.
    zqtest::Program zq2 =
        Zq2({dir.Path(), below, LoadNamed("myicon~1.zq2") + dosShell + copyFirstTwo + blackFirstOfCopyAndSave});
    zq2.env["SHELL"] = shell.string();
    zq2.input = zqtest::Input::kTerminal;
    const Ran r = zqtest::RunProgram(zq2);
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(ReadFile(ranIn), deep.string() + "\n") << "the shell started in the folder";
    // The copy holds pictures 0 and 1, and the later blackening and save went to it: black, then
    // seed 1. The next check shows the source file kept all its bytes.
    EXPECT_TRUE(SameRecords(ReadFile(deep / "copy.zq2"), BlackRecord(16, 16) + Record(16, 16, 1), 134));
    EXPECT_TRUE(SameBytes(ReadFile(file), Records(16, 16, 4)));
}

TEST_F(AnyPath, TheRecoveryFileGoesBesideADeepPictureFile) {
    const Bytes four = Records(16, 16, 4);
    WriteFile(file, four);
    const fs::path ready = dir / "ready.png";
    // The script makes the change, takes a shot as a sign that it got there, and then waits, so
    // that the signal finds the program running with unsaved work.
    Running session(Zq2(
        {dir.Path(), "", kBoxes + "c shot:" + ready.string() + " wait:20000", {{"PC_TIME", "real"}}, {file.string()}}));
    // Polls for at most 6000 * 10 ms = 60 s. Sending the signal before the shot exists could hit
    // the program before the picture was changed.
    for (int i = 0; i < 6000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(ready));
    kill(session.Pid(), SIGTERM);
    const Ran r = session.Finish();
    EXPECT_EQ(r.status, 128 + SIGTERM);
    // The changed set is in the .SAV file, named by the DOS short name and beside the picture
    // file; the picture file itself must still hold the old pictures.
    EXPECT_TRUE(SameRecords(ReadFile(deep / "MYICON~1.SAV"), BlackRecord(16, 16) + four.substr(134), 134));
    EXPECT_TRUE(SameBytes(ReadFile(file), four));
}

TEST_F(AnyPath, AReadOnlyFileOpensByEveryWayInAndIsNeverWritten) {
    const Bytes four = Records(16, 16, 4);
    // Written once, outside the loop, unlike in the tests above: no run may change it, so each
    // case starts from the same bytes.
    WriteFile(file, four);
    fs::permissions(file, fs::perms(0444));
    const std::string changeAndSave = kBoxes + "c " + kSaveFromBoxes;
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string keys;
    } cases[] = {
        {"a typed name", {}, LoadNamed("myicon~1.zq2") + changeAndSave},
        {"the selector", {}, kLoad + "\"*.zq2\" Enter Enter " + changeAndSave},
        {"zq2 FILE", {"My Icons.zq2"}, changeAndSave},
    };
    Screen told;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran r = Start(below, c.keys, c.args);
        EXPECT_EQ(r.status, 124);
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 16, 16, i));
        EXPECT_TRUE(MessageShown(r.shot));
        // The message is the same by every way in: the one that says the file cannot be written.
        if (told.Empty()) told = r.shot;
        // The first case sets `told` and so compares with itself; the other two are held to its
        // message.
        EXPECT_TRUE(SameArea(r.shot, told, 40, 330, 340, 400));
        // Compares all bytes, the spare ones too, so even a save of equal pictures that altered
        // only those would show.
        EXPECT_TRUE(SameBytes(ReadFile(file), four));
    }
}

}  // namespace
}  // namespace filetest
