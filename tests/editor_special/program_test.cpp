// The special functions in the real program: the menu, the help from every screen, the DOS
// shell, quitting and the colour arrangement chosen at start.
#include "tests/editor_special/special_fixture.h"
#include "tests/support/run.h"

namespace zq2 {
namespace {

using zqtest::Input;
using zqtest::Ran;
using zqtest::RunProgram;
using zqtest::WorkDir;

// Turbo-C colours as a screenshot shows them.
const Rgb kBlue = ShownColour(1), kLightGray = ShownColour(7), kLightBlue = ShownColour(9), kWhite = ShownColour(15);

// From the first screen into the special menu; with a set of ten new pictures open first.
const std::string kSpecial = "Left Enter ";
// The first Enter opens the new set and Esc leaves it, with the main menu still on that item, so
// four Rights reach the special item that kSpecial reaches with one Left. The trailing space lets
// a test append its own keys.
const std::string kSpecialWithSet = "Right Enter Esc Right Right Right Right Enter ";

// The special menu item shown in the selected colours; -1 when none or several.
int Selected(const Screen& s) {
    // Each item is judged by one row of pixels, 19 rows apart, so item 3 is read at row 142. More
    // than 200 of the 312 pixels must be light blue, so a few pixels of that colour elsewhere do
    // not count as a selection.
    int found = -1;
    for (int i = 0; i < 8; ++i) {
        int n = 0;
        for (int x = 24; x < 336; ++x) n += s.At(x, 85 + 19 * i) == kLightBlue;
        if (n > 200) {
            // Two highlighted rows mean a broken menu or another screen, so no item is reported
            // instead of the first one found.
            if (found != -1) return -1;
            found = i;
        }
    }
    return found;
}

// Each case uses one item and reads the highlight from the last screenshot. Items count from 0 at
// the top and the menu wraps: from item 0, four Ups give item 4 and two give item 6.
TEST(SpecialMenu, ReopensOnTheItemUsedLast) {
    const struct {
        std::string keys;
        int item;
    } cases[] = {
        {kSpecial, 0},
        {kSpecial + "Enter x", 0},                          // the credits
        {kSpecial + "Down Enter x", 1},                     // the status view
        {kSpecial + "Down Down Enter", 2},                  // no set: nothing happens
        {kSpecial + "Down Down Down Enter", 3},             // no set: nothing happens
        {kSpecial + "Up Up Up Up Enter Esc", 4},            // the RGB editor
        {kSpecial + "Up Up Up Enter T", 5},                 // the palette chooser
        {kSpecial + "Up Up Enter", 6},                      // a DOS shell that is not there
        {kSpecialWithSet + "Down Down Down Enter Esc", 3},  // the animation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // A fresh directory for each run keeps files left by one case from changing the next.
        WorkDir dir{ZQ2_RESOURCES};
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = c.keys, .cwd = dir.Path()});
        // 124 is the status of a program still running when its keys are used up. One that quits
        // by itself ends with 0, as the Quit tests expect.
        EXPECT_EQ(r.status, 124);
        // The pixel checks need a full screenshot. An ASSERT leaves the whole test, so the
        // remaining cases are skipped too.
        ASSERT_EQ(r.shot.Width(), 640);
        EXPECT_EQ(Selected(r.shot), c.item);
    }
}

TEST(SpecialMenu, EscGoesBackToTheMainMenu) {
    WorkDir dir{ZQ2_RESOURCES};
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = kSpecial + "Esc", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 124);
    // No selected special item is not enough, since other screens give -1 as well. The lit label
    // below shows that it is the main menu.
    EXPECT_EQ(Selected(r.shot), -1);
    int label = 0;  // the main menu's last label, at (240, 209), in the selected colours
    for (int y = 209; y < 225; ++y)
        for (int x = 240; x < 328; ++x) label += r.shot.At(x, y) == kLightBlue;
    EXPECT_GT(label, 100);
}

// The same point is read while each dialog waits for a key. The desktop's blue there means that
// the menu window was cleared, and white means that its body still stands.
TEST(SpecialMenu, OnlyResizeClearsTheMenuWindowFirst) {
    const struct {
        const char* item;
        Rgb below;
    } cases[] = {{"Down Down Enter", kBlue}, {"Down Enter", kWhite}, {"Down Down Down Enter", kWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        WorkDir dir{ZQ2_RESOURCES};
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = kSpecialWithSet + c.item, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124);
        // left of the dialogs' texts, where the menu's body was
        EXPECT_EQ(r.shot.At(20, 220), c.below);
    }
}

// One run takes four screenshots: before the help, with the page open, after Enter and after the
// closing x. Comparing them shows both that Enter leaves the page alone and that closing restores
// the screen.
TEST(Help, EveryScreenOpensItsPageAndGetsItsScreenBack) {
    const struct {
        const char* screen;
        std::string keys;
        const char* opens;
        // The probes below are offsets from this corner. For the main menu's page at (40, 80) they
        // read (70, 88) in the title bar and (70, 128) in the body.
        int x, y;  // the page's window
    } cases[] = {
        {"main menu", "", "F1", 40, 80},
        {"picture boxes", "Right Enter ", "F1", 32, 60},
        {"edit field", "Right Enter Enter ", "F1", 280, 30},
        {"special menu", kSpecial, "F1", 40, 70},
        {"credits", kSpecial, "Enter", 80, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        WorkDir dir{ZQ2_RESOURCES};
        const Ran r = RunProgram(
            {.path = ZQ2_PROGRAM,
             .keys = c.keys + "shot:before.png " + c.opens + " shot:open.png Enter shot:enter.png x shot:after.png",
             .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124);
        const Screen before(dir / "before.png"), open = Screen(dir / "open.png");
        ASSERT_EQ(open.Width(), 640);
        EXPECT_EQ(open.At(c.x + 30, c.y + 8), kBlue) << "the help's title bar";
        EXPECT_EQ(open.At(c.x + 30, c.y + 48), kLightGray) << "the help's body, between two lines";
        EXPECT_TRUE(open == Screen(dir / "enter.png")) << "Enter does nothing";
        EXPECT_TRUE(before == Screen(dir / "after.png")) << "the screen comes back";
        // If the key had opened nothing, the two comparisons above would hold as well. This one
        // proves that there was a page to close.
        EXPECT_FALSE(before == open);
    }
}

// Pictures of w x h, all of colour 0.
std::string Pictures(int w, int h, int count) {
    // A record has 6 bytes besides its pixels, and each row has four planes rounded up to whole
    // bytes. A 16 x 16 picture takes 6 + 16 * 4 * 2 = 134 bytes, a 40 x 40 one 806.
    std::string r(size_t(6 + h * 4 * ((w + 7) / 8)), '\0');
    // Width and height are stored less one. Only their low bytes are set here, so neither may
    // exceed 256.
    r[0] = char(w - 1);
    r[2] = char(h - 1);
    std::string all;
    for (int i = 0; i < count; ++i) all += r;
    return all;
}

// Joins two machines: the real program makes the screenshot, and the fixture's machine in this
// process draws the expected text to compare it with.
class StatusInProgram : public SpecialScreen {
protected:
    // Whether the screenshot shows the text as the text engine draws it there.
    ::testing::AssertionResult ShotShows(const Screen& shot, int column, int row, const char* text) {
        // Each call starts the machine again, so nothing drawn for an earlier line is left, and
        // the colours are the Turbo-C ones.
        Start("");
        TextColours(DARKGRAY, WHITE);
        HputsXY(column, row, text);
        if (!pc::Screenshot(Path("text.png").c_str())) return ::testing::AssertionFailure() << "no screenshot";
        // Each byte of the text takes one column of 8 pixels, and the corners are inclusive, hence
        // the -1 here and the 15 rows below the first.
        const int x1 = column * 8, x2 = x1 + int(std::strlen(text)) * 8 - 1;
        return shot.Same(Screen(Path("text.png")), x1, row, x2, row + 15);
    }
};

TEST_F(StatusInProgram, ShowsPagesSizesAndThePaletteFile) {
    uint8_t same[16][3];
    // The palette file gets the default colours, so that only the name shown changes. With other
    // colours the comparison in ShotShows would fail on every line.
    std::memcpy(same, DefaultRgb[0], sizeof same);
    const struct {
        const char* name;
        std::string keys;
        const char *pages, *palette, *sizes;
    } cases[] = {
        {"one page", kSpecialWithSet + "Down Enter", J<"한 페이지">, "Turbo - C Palette", "1"},
        {"several pages", "Enter \"LONG.ZQ2\" Enter Left Enter Down Enter", J<"두 페이지 이상">, "Turbo - C Palette",
         "1"},
        {"several sizes", "Enter \"MULTI.ZQ2\" Enter Left Enter Down Enter", J<"두 페이지 이상">, "Turbo - C Palette",
         "2"},
        {"a palette file", kSpecial + "Up Up Up Enter p \"SAME.PAL\" Enter Up Up Up Up Enter", J<"한 페이지">,
         "SAME.PAL", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir{ZQ2_RESOURCES};
        dir.Write("LONG.ZQ2", Pictures(40, 40, 61));
        // Three pictures in two sizes. The status line counts the sizes, so it must say 2, and the
        // page line must tell of two pages or more despite the few pictures.
        dir.Write("MULTI.ZQ2", Pictures(16, 16, 2) + Pictures(32, 32, 1));
        dir.Write("SAME.PAL", PaletteBytes(same));
        // In the palette case the menu reopens on item 5, the chooser, so the four Ups that follow
        // lead to item 1, the status view.
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = c.keys, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124);
        char line[100];
        std::snprintf(line, sizeof line, J<"* 폰트 사용페이지  : %s">, c.pages);
        EXPECT_TRUE(ShotShows(r.shot, 3, 130, line));
        std::snprintf(line, sizeof line, J<"* 팔레트 설정상태  : %s">, c.palette);
        EXPECT_TRUE(ShotShows(r.shot, 3, 150, line));
        std::snprintf(line, sizeof line, J<"* %s가지 크기의 폰트를 가진 화일 편집 중">, c.sizes);
        EXPECT_TRUE(ShotShows(r.shot, 3, 170, line));
    }
}

// A shell that notes that it ran.
std::string Recorder(const WorkDir& dir) {
    const fs::path script = dir / "shell.sh";
    // The script appends to its log, so the log has one line for each run and a second start of
    // the shell would show.
    dir.Write("shell.sh", "#!/bin/sh\necho ran >> '" + (dir / "shell.log").string() + "'\n");
    // Without the execute permission the script could not be started, and the log would stay
    // missing for the wrong reason.
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
}

TEST(DosShell, RunsTheUsersShellAndKeepsThePaletteFile) {
    WorkDir dir{ZQ2_RESOURCES};
    uint8_t colours[16][3];
    std::memcpy(colours, DefaultRgb[0], sizeof colours);
    // Entry 1 is (0, 0, 42) by default, so a full red gives the (63, 0, 42) checked below.
    colours[1][0] = 63;  // the desktop's blue turns magenta
    dir.Write("MINE.PAL", PaletteBytes(colours));
    // Five Downs reach the palette chooser, item 5. The menu reopens there after the load, so a
    // single Down then selects the shell, item 6.
    const std::string palette = kSpecial + "Down Down Down Down Down Enter p \"MINE.PAL\" Enter ";
    const Ran r = RunProgram({.path = ZQ2_PROGRAM,
                              .keys = palette + "shot:before.png Down Enter",
                              .env = {{"SHELL", Recorder(dir)}},
                              .cwd = dir.Path(),
                              .input = Input::kTerminal});
    EXPECT_EQ(r.status, 124);
    // The exact text shows that the shell ran, and ran once.
    EXPECT_EQ(ReadFile(dir / "shell.log"), "ran\n");
    const Rgb magenta = Shown(63, 0, 42);
    // The colour is checked before the shell as well, so that the later check tells of a palette
    // kept and not of one that was never loaded.
    EXPECT_EQ(Screen(dir / "before.png").At(20, 300), magenta);
    EXPECT_EQ(r.shot.At(20, 300), magenta) << "the palette file is in force again";
    EXPECT_EQ(Selected(r.shot), 6) << "the menu opens again over the rebuilt screen";
}

// The shell needs both SHELL and a terminal. Each case takes away one of them, and the set opened
// first gives the rebuilt screen picture boxes to show.
TEST(DosShell, WithoutAShellOrATerminalTheScreenIsRebuiltAtOnce) {
    const struct {
        const char* name;
        bool shell, terminal;
    } cases[] = {{"no shell", false, true}, {"no terminal", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir dir{ZQ2_RESOURCES};
        std::map<std::string, std::string> env;
        if (c.shell) env["SHELL"] = Recorder(dir);
        const Ran r = RunProgram({.path = ZQ2_PROGRAM,
                                  .keys = kSpecialWithSet + "Up Up Enter",
                                  .env = env,
                                  .cwd = dir.Path(),
                                  .input = c.terminal ? Input::kTerminal : Input::kNone});
        EXPECT_EQ(r.status, 124);
        // This matters for the case without a terminal: a working shell is named there, so only
        // the lack of a terminal keeps it from running.
        EXPECT_FALSE(fs::exists(dir / "shell.log"));
        EXPECT_EQ(r.shot.At(20, 300), kBlue) << "the desktop";
        EXPECT_EQ(r.shot.At(400, 30), Shown(0, 0, 0)) << "the picture boxes";
        EXPECT_EQ(Selected(r.shot), 6);
    }
}

TEST(Quit, EndsTheProgramAndRemovesTheStore) {
    WorkDir dir{ZQ2_RESOURCES};
    const std::string multi = Pictures(16, 16, 2) + Pictures(32, 32, 1);
    dir.Write("MULTI.ZQ2", multi);
    // The store lies in a private folder under the runtime folder.
    const fs::path runtime = dir / "RUN";
    fs::create_directory(runtime);
    // Replacing the permissions leaves the owner alone with access, as a runtime folder must be,
    // whatever the umask gave it.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const std::string load = "Enter \"MULTI.ZQ2\" Enter ";
    // The set is loaded but not changed, so quitting asks nothing. Up wraps from item 0 to item 7,
    // which quits.
    EXPECT_EQ(RunProgram({.path = ZQ2_PROGRAM,
                          .keys = load + kSpecial + "Up Enter",
                          .env = {{"XDG_RUNTIME_DIR", runtime.string()}},
                          .cwd = dir.Path()})
                  .status,
              0);
    // An empty folder means that the private folder itself is gone, not just the files in it.
    EXPECT_TRUE(fs::is_empty(runtime));
    EXPECT_EQ(ReadFile(dir / "MULTI.ZQ2"), multi);
}

// The file lies in the program's current directory, where quitting must not remove it.
TEST(Quit, LeavesOtherFilesAlone) {
    WorkDir dir{ZQ2_RESOURCES};
    dir.Write("TEMPICON.CO2", "an old one");
    EXPECT_EQ(RunProgram({.path = ZQ2_PROGRAM, .keys = kSpecial + "Up Enter", .cwd = dir.Path()}).status, 0);
    EXPECT_TRUE(fs::exists(dir / "TEMPICON.CO2"));
}

TEST(Quit, OffersToSaveFirst) {
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(answer);
        WorkDir dir{ZQ2_RESOURCES};
        // a dot drawn in the first picture and stored in its box
        const std::string keys = "Right Enter Enter z Enter Esc Right Right Right Right Enter Up Enter ";
        // The answer is the last key, given to the question that quitting with changed pictures
        // brings up. Both answers end the program, and only y leaves a file.
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = keys + answer, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(fs::exists(dir / "NONAME.ZQ"), answer[0] == 'y');
    }
}

// Quitting, the shell and the palette chooser each ask to save first. When y leads to a failed
// save, x closes the message and the item must not go on.
TEST(Quit, AFailedSaveKeepsTheProgramAndItsPictures) {
    const struct {
        const char* item;
        int selected;
    } cases[] = {{"Up", 7}, {"Up Up", 6}, {"Up Up Up", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        WorkDir dir{ZQ2_RESOURCES};
        fs::create_directory(dir / "NONAME.ZQ");  // the set's file cannot be written
        const std::string edit = "Right Enter Enter z Enter Esc Right Right Right Right Enter ";
        const Ran r = RunProgram({.path = ZQ2_PROGRAM,
                                  .keys = edit + c.item + " Enter y x",
                                  .env = {{"SHELL", Recorder(dir)}},
                                  .cwd = dir.Path(),
                                  .input = Input::kTerminal});
        EXPECT_EQ(r.status, 124);
        EXPECT_EQ(Selected(r.shot), c.selected) << "the menu is back";
        // SHELL and a terminal are both provided, so in the shell's case a missing log proves that
        // the failed save stopped it.
        EXPECT_FALSE(fs::exists(dir / "shell.log"));
        EXPECT_EQ(r.shot.At(kBoxLeft, kBoxTop), kWhite) << "the dot drawn is still there";
    }
}

TEST(StartUp, SlashWChoosesTheWindowsColours) {
    // The components are colour register values from 0 to 63, which Shown turns into the colours
    // of a screenshot.
    const Rgb kWinBlue = Shown(0, 0, 32), kWinLightGray = Shown(48, 48, 48);
    // Any other argument names a picture file to open, and one that is not there is told with a
    // message that a key closes.
    const struct {
        // The capital /W is treated as a file name, so the switch depends on case. Space closes
        // the message before the colours are read.
        std::vector<std::string> args;
        const char* keys;
        Rgb blue, lightGray;
    } cases[] = {
        {{}, "", kBlue, kLightGray},
        {{"/w"}, "", kWinBlue, kWinLightGray},
        {{"/W"}, "Space", kBlue, kLightGray},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        WorkDir dir{ZQ2_RESOURCES};
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .args = c.args, .keys = c.keys, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124);
        EXPECT_EQ(r.shot.At(200, 60), c.blue) << "the menu's title bar";
        EXPECT_EQ(r.shot.At(20, 300), c.blue) << "the desktop";
        // The bottom left corner of the screen belongs to the frame, so light gray is checked
        // along with blue.
        EXPECT_EQ(r.shot.At(0, 479), c.lightGray) << "the frame";
    }
}

TEST(PaletteFile, MakesTheRoundTripThroughZq2tool) {
#ifndef ZQ2TOOL
    GTEST_SKIP() << "zq2tool is not built";
#else
    WorkDir dir{ZQ2_RESOURCES};
    // the desktop's blue, entry 1, gets a red of 21
    const std::string write =
        kSpecial + "Up Up Up Up Enter Right Enter " + Repeat("Up", 21) + "Enter F2 \"MY.PAL\" Enter Esc";
    ASSERT_EQ(RunProgram({.path = ZQ2_PROGRAM, .keys = write, .cwd = dir.Path()}).status, 124);
    const std::string mine = ReadFile(dir / "MY.PAL");
    // The header of 13 bytes, its closing zero included, and 16 triples of 3 bytes make 61.
    ASSERT_EQ(mine.size(), 61u);
    // The second name differs from MY.PAL only in case, so the file system must tell the two
    // apart, or the conversion would write over its own source.
    for (const char* other : {"my.gpl", "my.pal"}) {
        SCOPED_TRACE(other);
        // The tool draws no screen, so no screenshot is asked for and only the exit status counts.
        auto palette = [&](const std::string& from, const std::string& to) {
            return RunProgram({.path = ZQ2TOOL, .args = {"palette", from, to}, .cwd = dir.Path(), .shot = false})
                .status;
        };
        ASSERT_EQ(palette("MY.PAL", other), 0);
        ASSERT_EQ(palette(other, "BACK.PAL"), 0);
        // Equal bytes show that neither format loses anything of the colours. The run below then
        // shows that the program accepts the file.
        EXPECT_EQ(ReadFile(dir / "BACK.PAL"), mine);
        const std::string load = kSpecial + "Down Down Down Down Down Enter p \"BACK.PAL\" Enter";
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = load, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124);
        EXPECT_EQ(r.shot.At(20, 300), Shown(21, 0, 42));
        // Removed so that the second format cannot pass with the file the first one left.
        fs::remove(dir / "BACK.PAL");
    }
#endif
}

}  // namespace
}  // namespace zq2
