// Start-up, the resource file and the two ways the program ends.
#include <gtest/gtest.h>

#include "tests/editor/places.h"

namespace zq2test {
namespace {

// Runs the built program as a process in a fresh directory, feeds it a script of keys, and judges
// it by exit status, printed text, last screen and the files left behind. Status 124 means the
// keys ran out while the program was still waiting, 255 that start-up gave up, and 0 that Alt-X
// ended it. The directory matters because the program looks there for its resource file and, on
// quitting, for temporary files.
TEST(StartUp, ShowsTheDesktopAndTheMainMenu) {
    WorkDir dir{ZQ2_RESOURCES};
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 124);
    ASSERT_EQ(r.shot.Width(), 640);
    EXPECT_EQ(r.shot.Index(0, 479), 7) << "the frame around the screen";
    EXPECT_EQ(r.shot.Index(20, 300), 1) << "the desktop tile";
    EXPECT_EQ(r.shot.Index(10, 290), 8) << "the desktop tile";
    EXPECT_EQ(r.shot.Index(200, 60), 1) << "the menu's title bar";
    EXPECT_EQ(r.shot.Index(200, 240), 15) << "the menu's body";
    EXPECT_EQ(r.shot.Index(8, 100), 0) << "the window is aligned to a text column";
    EXPECT_EQ(r.shot.Index(7, 100), 1) << "the window is aligned to a text column";
}

TEST(StartUp, FindsTheResourceFileBesideTheProgram) {
    WorkDir dir;
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(r.shot.Index(200, 60), 1);
}

TEST(StartUp, EndsWithoutAResourceFile) {
    // The program is copied away from its resource file: run from ZQ2_PROGRAM it would find the
    // one beside it and start.
    WorkDir dir, programDir;
    fs::copy_file(ZQ2_PROGRAM, programDir / "zq2");
    const Ran r = RunProgram({.path = programDir / "zq2", .keys = "", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
}

std::string Resources() { return ReadFile(ZQ2_RESOURCES); }

TEST(StartUp, EndsWithAResourceFileCutShort) {
    WorkDir dir;
    // The short file in the working directory must end the run, not be passed over for the whole
    // one beside the program.
    dir.Write("ZQ2.ZQT", Resources().substr(0, 13000));
    EXPECT_EQ(RunProgram({.path = ZQ2_PROGRAM, .keys = "", .cwd = dir.Path()}).status, 255);
}

TEST(StartUp, ADamagedPictureEndsTheProgram) {
    WorkDir dir;
    std::string bytes = Resources();
    // Sizes are stored as width - 1 and height - 1, low byte first, so FF 00 reads as 255 and
    // means 256. The tile follows six icon records of 806 bytes: 6 * 806 = 4836.
    bytes[4836] = bytes[4838] = char(0xFF);  // the tile claims to be 256x256
    bytes[4837] = bytes[4839] = 0;
    dir.Write("ZQ2.ZQT", bytes);
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "ZQ2.ZQT is damaged\n");
}

TEST(StartUp, RefusesAScreenThatIsNotText) {
    WorkDir dir{ZQ2_RESOURCES};
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "", .env = {{"PC_VIDEO_MODE", "18"}}, .cwd = dir.Path()});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "\nThis Program support 'VGA' only !!!!!\n");
}

TEST(Quit, AltXEndsFromAnyWait) {
    // The closing n declines the offer to save; without it the script would run out at the
    // question and give 124.
    const char* const scripts[] = {
        "Alt-x",              // the main menu
        "Right Enter Alt-x",  // the picture boxes
        // from the edit field the edit goes into its box first, so the offer to save comes
        "Right Enter Enter Alt-x n",                         // the edit field
        "Right Enter Enter L Alt-x n",                       // a line mode, keys from a list
        "Right Enter Enter Ctrl-h Alt-x n",                  // choosing a rotation centre
        "Right Enter Enter Ctrl-h Enter 9 0 Enter Alt-x n",  // confirming a turn
    };
    for (const char* keys : scripts) {
        WorkDir dir{ZQ2_RESOURCES};
        EXPECT_EQ(RunProgram({.path = ZQ2_PROGRAM, .keys = keys, .cwd = dir.Path()}).status, 0) << keys;
    }
}

TEST(Quit, LeavesTheFilesOfTheWorkingDirectoryAlone) {
    // The store lies in the program's own private folder: files of the store's names here are
    // another program's (or an older editor's), however the program ends.
    const struct {
        const char* what;
        const char* keys;
        int status;
    } cases[] = {
        {"Alt-X with a set open", "Right Enter Alt-x", 0},
        {"Alt-X at once", "Alt-x", 0},
        {"a script that runs out", "Right", 124},
    };
    for (const auto& c : cases) {
        WorkDir dir{ZQ2_RESOURCES};
        for (const char* name : {"TEMPICON.CO1", "TEMPICON.CO2", "TEMPICON.CO9"}) dir.Write(name, "x");
        EXPECT_EQ(RunProgram({.path = ZQ2_PROGRAM, .keys = c.keys, .cwd = dir.Path()}).status, c.status) << c.what;
        for (const char* name : {"TEMPICON.CO1", "TEMPICON.CO2", "TEMPICON.CO9"})
            EXPECT_EQ(ReadFile(dir / name), "x") << c.what << ": " << name;
    }
}

}  // namespace
}  // namespace zq2test
