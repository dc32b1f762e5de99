// The launcher's programs run whole, headless, from key and mouse scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/launcher/dat.h"
#include "tests/launcher/program_runner.h"

namespace launcher_test {
namespace {

// A file that cannot be opened gives an empty string, so comparing with a non-empty text also
// checks that the file was made.
std::string FileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture, and so a new drive, for each test. Runs within one test share
// the drive: a second Tlv() starts from the TLV.DAT that the first one left.
class Launcher : public testing::Test {
protected:
    Drive drive;
    fs::path Dat() const { return drive.LauncherDir() / "TLV.DAT"; }
    fs::path Shot(const char* name) const { return drive.Root() / name; }
    void WriteDat(const std::vector<uint8_t>& d) const { drive.Write(Dat(), d); }
    std::vector<uint8_t> ReadDat() const { return drive.Read(Dat()); }
};

// A dialog that ends waits until no mouse button is down, and that wait takes the script's next
// mouse steps; "wait:10" after the key that closes one lets the main loop have them. A button is
// held for 10 ms between its press and its release, so that a poll sees it down.

// Pixel positions of the screen, from the windows' text cells.
int TitlePixelX(int column) { return 8 * (column + 2) + 1; }
// Text cells are 8 pixels wide and 16 high, and the added 1 steps just inside the cell. Row 9
// gives 145 here; column 8 gives 81 in TitlePixelX, which also skips two cells.
int TitlePixelY(int row) { return 16 * row + 1; }

// Space closes the start-up box, 4 brings up the fourth window and the arrows go to column 2, row
// 1. The caption field takes Hangul from the start, so "gksrmf" becomes 한글 there, while the
// command fields start with Latin letters and need LShift-Space before and after the Hangul. The
// first Enter accepts the dialog, the second runs the entry.
TEST_F(Launcher, WholeCycleRunsTheCommandsAndComesBack) {
    Ran r = drive.Tlv(
        "shot:first.png Space "
        "4 Right Right Down "
        "F2 \"gksrmf\" Down "
        "\"echo\" Space \"one>ONE.TXT\" Down "
        "\"echo\" Space LShift-Space \"gksrmf\" LShift-Space \">TWO.TXT\" Enter "
        "Enter "
        "shot:back.png F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(FileText(drive.Root() / "ONE.TXT"), "one\n");
    EXPECT_EQ(FileText(drive.Root() / "TWO.TXT"), "한글\n");
    EXPECT_TRUE(fs::is_empty(drive.RuntimeDir())) << "the hand-over folder stays behind";
    EXPECT_FALSE(fs::exists(drive.LauncherDir() / "$TLV$CMD.BAT"));

    std::vector<uint8_t> d = ReadDat();
    ASSERT_EQ(d.size(), kDatSize);
    // Keys count windows from 1 but the DAT file from 0, so key 4 leaves index 3 at the head of
    // the order.
    EXPECT_EQ(d[kOrderAt], 3);
    // Bytes 2 and 3 of a window's record hold its selected column and row.
    EXPECT_EQ(d[WindowAt(3) + 2], 2);
    EXPECT_EQ(d[WindowAt(3) + 3], 1);
    EXPECT_EQ(TextAt(d, CaptionAt(3, 2, 1)), J("한글"));
    EXPECT_EQ(TextAt(d, CommandAt(3, 2, 1, 0)), "echo one>ONE.TXT");
    EXPECT_EQ(TextAt(d, CommandAt(3, 2, 1, 1)), J("echo 한글>TWO.TXT"));
    EXPECT_EQ(TextAt(d, CommandAt(3, 2, 1, 2)), "");

    // The start-up box (light magenta) shows at the first start only.
    Screen first(Shot("first.png")), back(Shot("back.png"));
    ASSERT_FALSE(first.Empty() || back.Empty());
    EXPECT_EQ(first.Index(95, 130), 13);
    EXPECT_NE(back.Index(95, 130), 13);
    // Window 4 is in front again: its title bar is active, window 1's is not.
    EXPECT_EQ(back.Index(TitlePixelX(8), TitlePixelY(9)), 9);
    EXPECT_EQ(back.Index(TitlePixelX(2), TitlePixelY(12)), 3);
}

// The drive starts without a TLV.DAT, so the one read here was made by this run.
TEST_F(Launcher, QuitAtOnceWritesTheDefaults) {
    Ran r = drive.Tlv("Space F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ReadDat(), DefaultDat());
    EXPECT_FALSE(fs::exists(drive.LauncherDir() / "TLV.$$$"));
    EXPECT_NE(r.out.find("<Talvine>  ver 1.10"), std::string::npos) << r.out;
}

TEST_F(Launcher, KernelStartedByHandRefuses) {
    Ran r = drive.Run("TLVKRNL.OVR", "F9");
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.out.find("This Program is a Overlay file of <Talvine>\n"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(Dat()));
}

TEST_F(Launcher, MissingEnglishFontEndsTheLauncher) {
    fs::remove(drive.LauncherDir() / "english.fnt");
    Ran r = drive.Tlv("Space F9");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ENGLISH.FNT not found or out of memory !\n"), std::string::npos) << r.out;
    // The number in the message is not the launcher's own exit status, which is 1.
    EXPECT_NE(r.out.find("status 5"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(Dat()));
}

TEST_F(Launcher, KernelWantsAVga) {
    Ran r = drive.Tlv("Space F9", {{"PC_ADAPTER", "ega"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Run on VGA board !\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status 2"), std::string::npos) << r.out;
}

TEST_F(Launcher, MissingKernelIsReported) {
    fs::remove(drive.LauncherDir() / "TLVKRNL.OVR");
    Ran r = drive.Tlv("F9");
    EXPECT_EQ(r.status, 1);
    // The message names the file by its DOS path, which follows from the drive's root being mapped
    // as C:.
    EXPECT_NE(r.out.find("Program not found or Can not run C:\\TLV\\TLVKRNL.OVR\n"), std::string::npos) << r.out;
}

// The entry's second command deletes a font the kernel needs, so the kernel fails when it is
// started again after the commands. The first command appends with >>, so a launcher that ran the
// batch once more would leave "x" twice in COUNT.TXT.
TEST_F(Launcher, KernelThatCannotComeBackEndsTheLauncherWithoutRepeating) {
    std::vector<uint8_t> d = DefaultDat();
    Put(d, CommandAt(0, 0, 0, 0), "echo x>>COUNT.TXT");
    Put(d, CommandAt(0, 0, 0, 1), "rm TLV/english.fnt");
    WriteDat(d);
    Ran r = drive.Tlv("Space Enter F9");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(FileText(drive.Root() / "COUNT.TXT"), "x\n");
    EXPECT_NE(r.out.find("ENGLISH.FNT not found"), std::string::npos) << r.out;
}

// The launcher in a folder and started from one, both shallow or both deeper than any fixed
// buffer of a DOS path.
class LauncherAtAnyDepth : public testing::TestWithParam<bool> {};

// IN.TXT lands in SUB only if the cd of one command line still holds for the next. HOME.TXT then
// shows that the second entry starts from the home folder again and not from SUB, where the first
// one ended.
TEST_P(LauncherAtAnyDepth, CommandsRunInOneShellFromTheHomeDirectory) {
    const Drive drive(GetParam());
    std::vector<uint8_t> d = DefaultDat();
    Put(d, CommandAt(0, 0, 0, 0), "mkdir SUB");
    Put(d, CommandAt(0, 0, 0, 1), "cd SUB");
    Put(d, CommandAt(0, 0, 0, 2), "echo in>IN.TXT");
    Put(d, CommandAt(0, 1, 0, 0), "echo home>HOME.TXT");
    drive.Write(drive.LauncherDir() / "TLV.DAT", d);
    Ran r = drive.Tlv("Space Enter Right Enter F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(FileText(drive.Home() / "SUB" / "IN.TXT"), "in\n");
    EXPECT_EQ(FileText(drive.Home() / "HOME.TXT"), "home\n");
}

// The parameter goes to Drive's constructor: false keeps the launcher in C:\TLV, true puts it and
// the home folder in the deep folder.
INSTANTIATE_TEST_SUITE_P(Folders, LauncherAtAnyDepth, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Deep" : "Shallow"; });

TEST_F(Launcher, EmptyCommandsRunWithoutEffect) {
    Ran r = drive.Tlv("Space Enter F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(fs::is_empty(drive.RuntimeDir()));
}

// A folder already bears the batch file's name, so the file cannot be created. The launcher must
// then show a message and go on: the Space after the shot closes the box and F9 still ends with
// status 0.
TEST_F(Launcher, BatchFileThatCannotBeMadeRunsNothing) {
    std::vector<uint8_t> d = DefaultDat();
    Put(d, CommandAt(0, 0, 0, 0), "echo x>RAN.TXT");
    WriteDat(d);
    // A hand-over folder of the user's own, where the batch file's name is a folder's.
    const fs::path session = drive.RuntimeDir() / "SESSION";
    fs::create_directories(session / "$TLV$CMD.BAT");
    fs::permissions(session, fs::perms::owner_all);
    Ran r = drive.Tlv("Space Enter shot:message.png Space F9", {{"PC_SESSION_DIR", session.string()}});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_FALSE(fs::exists(drive.Root() / "RAN.TXT"));
    Screen message(Shot("message.png"));
    ASSERT_FALSE(message.Empty());
    EXPECT_EQ(message.Index(62, 158), 13);  // the message box
}

TEST_F(Launcher, NumberKeysBringWindowsToTheFront) {
    Ran r = drive.Tlv("Space 3 0 1 0 F9");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> d = ReadDat();
    // Each key moves its window to the head and keeps the rest in order; key 0 means window 10.
    // From 0 1 2 3..., key 3 gives 2 0 1 3..., key 0 gives 9 2 0 1 3..., key 1 gives 0 9 2 1 3...,
    // and the last 0 gives 9 0 2 1 3...
    const uint8_t expected[10] = {9, 0, 2, 1, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::vector<uint8_t>(d.begin() + kOrderAt, d.end()), std::vector<uint8_t>(expected, expected + 10));
}

TEST_F(Launcher, ClicksOnCoveredWindowsBringThemToTheFront) {
    // Window 2 shows right of window 1; window 10 above window 9.
    Ran r = drive.Tlv(
        "Space wait:10 mouse:480,300,1 wait:10 mouse:480,300,0 mouse:600,60,1 wait:10 mouse:600,60,0 shot:end.png F9");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> d = ReadDat();
    // The first click puts index 1 at the head and the second puts index 9 before it, which leaves
    // 9 1 0 2 and so on.
    const uint8_t expected[10] = {9, 1, 0, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::vector<uint8_t>(d.begin() + kOrderAt, d.end()), std::vector<uint8_t>(expected, expected + 10));
    Screen end(Shot("end.png"));
    ASSERT_FALSE(end.Empty());
    // Colour 9 marks the active title bar and 3 an inactive one. Window 10 is sampled at column
    // 20, row 3, and window 2, which was in front until the second click, at column 4, row 11.
    EXPECT_EQ(end.Index(TitlePixelX(20), TitlePixelY(3)), 9);
    EXPECT_EQ(end.Index(TitlePixelX(4), TitlePixelY(11)), 3);
}

TEST_F(Launcher, ClickSelectsASlotAndASecondClickRunsIt) {
    std::vector<uint8_t> d = DefaultDat();
    Put(d, CommandAt(0, 1, 0, 0), "echo x>>RAN.TXT");
    WriteDat(d);
    // Slot (1, 0) of window 1 spans pixels 144..239 across and 224..319 down.
    Ran once = drive.Tlv("Space wait:10 mouse:200,250,1 wait:10 mouse:200,250,0 F9");
    EXPECT_EQ(once.status, 0) << once.out;
    EXPECT_FALSE(fs::exists(drive.Root() / "RAN.TXT"));
    // The click moved the selection to column 1 and quitting saved it. The next run therefore
    // starts with this slot selected, and the very same click runs it.
    EXPECT_EQ(ReadDat()[WindowAt(0) + 2], 1);

    Ran twice = drive.Tlv("Space wait:10 mouse:200,250,1 wait:10 mouse:200,250,0 F9");
    EXPECT_EQ(twice.status, 0) << twice.out;
    // The command appends, so a single "x" shows that one click ran it exactly once.
    EXPECT_EQ(FileText(drive.Root() / "RAN.TXT"), "x\n");
}

// In window 1, Left from column 0 wraps to 3 and Down goes to row 1. In window 2, two Rights reach
// column 2, the first Up wraps from row 0 to 1, the second returns to 0 and Down ends on 1.
TEST_F(Launcher, ArrowKeysWrapTheSelection) {
    Ran r = drive.Tlv("Space Left Down 2 Right Right Up Up Down F9");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> d = ReadDat();
    EXPECT_EQ(d[WindowAt(0) + 2], 3);
    EXPECT_EQ(d[WindowAt(0) + 3], 1);
    EXPECT_EQ(d[WindowAt(1) + 2], 2);
    EXPECT_EQ(d[WindowAt(1) + 3], 1);
}

// The first shot is taken with the button still down and the second after its release, so the pair
// shows that the press alone only sinks the button. Space then closes the help screen.
TEST_F(Launcher, KeyBarButtonActsOnRelease) {
    // The F1 button spans pixels 8..103 across and 8..39 down.
    Ran r = drive.Tlv(
        "Space wait:10 mouse:50,20,1 wait:10 shot:pressed.png mouse:50,20,0 shot:help.png Space shot:after.png F9",
        {{"PC_SHOT", (drive.Root() / "end.png").string()}});
    EXPECT_EQ(r.status, 0) << r.out;
    Screen pressed(Shot("pressed.png")), help(Shot("help.png")), after(Shot("after.png"));
    ASSERT_FALSE(pressed.Empty() || help.Empty() || after.Empty());
    EXPECT_EQ(pressed.Index(8, 8), 8);  // sunken: dark at the top left
    EXPECT_EQ(pressed.Index(103, 39), 15);
    EXPECT_NE(pressed.Index(20, 85), 7);  // no help screen yet
    EXPECT_EQ(help.Index(20, 85), 7);     // the blank third line of the help text
    EXPECT_EQ(help.Index(8 * 18 + 1, 17), 9);
    EXPECT_EQ(after.Index(8, 8), 15);  // raised again, the screen restored
    EXPECT_EQ(after.Index(20, 100), 9);
}

// Without a mouse the number and arrow keys must still work: 5 puts index 4 in front and Right
// selects its column 1.
TEST_F(Launcher, NoMouseDriverLeavesTheKeys) {
    Ran r = drive.Tlv("Space 5 Right F9", {{"PC_MOUSE", "0"}});
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> d = ReadDat();
    EXPECT_EQ(d[kOrderAt], 4);
    EXPECT_EQ(d[WindowAt(4) + 2], 1);
}

// The dialog opens on the caption, so Up wraps to the last command and Down from there wraps back.
// Esc drops both "new" and "cap". In the second round "last" takes the place of "keep" instead of
// being added to it, and the caption, passed on the way to the first command, keeps "OLD".
TEST_F(Launcher, EntryDialogFieldsWrapAndEscapeDiscards) {
    std::vector<uint8_t> d = DefaultDat();
    Put(d, CaptionAt(0, 0, 0), "OLD");
    Put(d, CommandAt(0, 0, 0, 3), "keep");
    WriteDat(d);
    Ran r = drive.Tlv("Space F2 Up \"new\" Down \"cap\" Esc F2 Up \"last\" Down Down \"one\" Enter F9");
    EXPECT_EQ(r.status, 0) << r.out;
    d = ReadDat();
    EXPECT_EQ(TextAt(d, CommandAt(0, 0, 0, 3)), "last");
    EXPECT_EQ(TextAt(d, CommandAt(0, 0, 0, 0)), "one");
    EXPECT_EQ(TextAt(d, CaptionAt(0, 0, 0)), "OLD");
}

// Two keys make each syllable, so the first twelve letters fill the caption with six. The seventh,
// typed as "tk", finds no room and is dropped.
TEST_F(Launcher, CaptionTakesSixSyllables) {
    Ran r = drive.Tlv("Space F2 \"rkskekfkakqk\" \"tk\" Enter F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(TextAt(ReadDat(), CaptionAt(0, 0, 0)), J("가나다라마바"));
}

// Enter keeps the new title of window 10, which is index 9; Esc leaves window 1 with its default
// title.
TEST_F(Launcher, RetitleWindowTen) {
    Ran r = drive.Tlv("Space 0 F4 \"tjqj\" Enter 1 F4 \"x\" Esc F9");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> d = ReadDat();
    EXPECT_EQ(TextAt(d, TitleAt(9)), J("서버"));
    EXPECT_EQ(TextAt(d, TitleAt(0)), J("유틸리티"));
}

// Choice 2 of the F3 menu clears the icon name, and the caption and command next to it must
// survive.
TEST_F(Launcher, IconMenuRemovesTheIconOnly) {
    std::vector<uint8_t> d = DefaultDat();
    Put(d, CaptionAt(0, 0, 0), "CAP");
    Put(d, IconAt(0, 0, 0), "GONE.ICO");
    Put(d, CommandAt(0, 0, 0, 0), "echo");
    WriteDat(d);
    Ran r = drive.Tlv("Space F3 2 F9");
    EXPECT_EQ(r.status, 0) << r.out;
    d = ReadDat();
    EXPECT_EQ(TextAt(d, IconAt(0, 0, 0)), "");
    EXPECT_EQ(TextAt(d, CaptionAt(0, 0, 0)), "CAP");
    EXPECT_EQ(TextAt(d, CommandAt(0, 0, 0, 0)), "echo");
}

class Chooser : public Launcher {
protected:
    // 21 icons whose names sort differently from the order they were made in.
    void MakeIcons() {
        for (int i = 20; i >= 0; --i) {
            char name[16];
            // 8 and 21 share no factor, so the remainders give each number from 0 to 20 once. The
            // files are made in the order 13, 5, 18 and so on, which lets a chooser that does not
            // sort be noticed.
            std::snprintf(name, sizeof name, "I%02d.ICO", (i * 8) % 21);
            drive.Write(drive.LauncherDir() / name, SolidPicture(32, 32, 4));
        }
    }
    // Reads the DAT file, so it tells the choice only after a run has ended and saved it.
    std::string ChosenIcon() { return TextAt(ReadDat(), IconAt(0, 0, 0)); }
};

// The first page holds I00 to I19 and the second only I20. Right has nowhere to go on a page of
// one icon and the second PgDn has no further page, so Enter still takes I20.
TEST_F(Chooser, PagesHoldTwentySortedNames) {
    MakeIcons();
    Ran r = drive.Tlv("Space F3 1 PgDn Right PgDn Enter F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ChosenIcon(), "I20.ICO");
}

// A row holds five names, so row 1, column 2 is index 1 * 5 + 2 = 7.
TEST_F(Chooser, KeysMoveOverTheFirstPage) {
    MakeIcons();
    Ran r = drive.Tlv("Space F3 1 Down Right Right Enter F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ChosenIcon(), "I07.ICO");
}

TEST_F(Chooser, LeftClickChoosesRightClickCancels) {
    MakeIcons();
    // Cell (column 2, row 1) spans pixels 272..368 across and 160..240 down.
    Ran left = drive.Tlv("Space F3 1 wait:10 mouse:300,200,1 wait:10 mouse:300,200,0 F9");
    EXPECT_EQ(left.status, 0) << left.out;
    EXPECT_EQ(ChosenIcon(), "I07.ICO");
    Ran right = drive.Tlv("Space F3 1 wait:10 mouse:300,200,2 wait:10 mouse:300,200,0 F9");
    EXPECT_EQ(right.status, 0) << right.out;
    EXPECT_EQ(ChosenIcon(), "I07.ICO");
}

// With no icon files F3 1 shows a message instead of the chooser; Space closes it and the entry
// keeps its empty icon name.
TEST_F(Chooser, NoIconFilesChangesNothing) {
    Ran r = drive.Tlv("Space F3 1 wait:10 shot:none.png Space F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ChosenIcon(), "");
    Screen none(Shot("none.png"));
    ASSERT_FALSE(none.Empty());
    EXPECT_EQ(none.Index(8 * 32 + 1, 16 * 13 + 1), 13);  // the blank after the first word
}

// A 64 by 64 picture is the largest drawn here, and one a single pixel wider is skipped. Of a file
// with two pictures the first, in colour 2, is shown. A file cut off after 100 bytes and a name
// without a file must not stop the launcher.
TEST_F(Launcher, IconsAreDrawnOrSkipped) {
    std::vector<uint8_t> several = SolidPicture(32, 32, 2);
    std::vector<uint8_t> second = SolidPicture(32, 32, 4);
    several.insert(several.end(), second.begin(), second.end());
    std::vector<uint8_t> cut = SolidPicture(64, 64, 4);
    cut.resize(100);
    drive.Write(drive.LauncherDir() / "BIG.ICO", SolidPicture(64, 64, 4));
    drive.Write(drive.LauncherDir() / "WIDE.ICO", SolidPicture(65, 64, 4));
    drive.Write(drive.LauncherDir() / "TWO.ICO", several);
    drive.Write(drive.LauncherDir() / "CUT.ICO", cut);
    std::vector<uint8_t> d = DefaultDat();
    Put(d, IconAt(0, 0, 0), "BIG.ICO");
    Put(d, IconAt(0, 1, 0), "WIDE.ICO");
    Put(d, IconAt(0, 2, 0), "TWO.ICO");
    Put(d, IconAt(0, 3, 0), "CUT.ICO");
    Put(d, IconAt(0, 0, 1), "NONE.ICO");
    WriteDat(d);
    Ran r = drive.Tlv("Space wait:10 shot:icons.png F9");
    EXPECT_EQ(r.status, 0) << r.out;
    Screen icons(Shot("icons.png"));
    ASSERT_FALSE(icons.Empty());
    // Slot c of row 0 shows its picture from pixel (48 + 112c, 224).
    EXPECT_EQ(icons.Index(48, 224), 4);
    // The opposite corner of BIG.ICO, so the two checks together show the full 64 by 64 pixels
    // being drawn.
    EXPECT_EQ(icons.Index(48 + 63, 224 + 63), 4);
    // Colour 15 is the bare slot: WIDE.ICO here and CUT.ICO below leave nothing behind.
    EXPECT_EQ(icons.Index(160 + 10, 234), 15);
    EXPECT_EQ(icons.Index(272 + 10, 234), 2);
    EXPECT_EQ(icons.Index(384 + 10, 234), 15);
}

TEST_F(Launcher, ShortDatFileGivesWindowOneOnly) {
    std::vector<uint8_t> d = DefaultDat();
    d[WindowAt(0)] = 5;
    d[WindowAt(0) + 1] = 6;
    d[WindowAt(0) + 2] = 3;
    Put(d, TitleAt(0), "ABC");
    d[kOrderAt] = 7;  // beyond the file: the default order stays
    // The file ends after the first window's record, so the nine other windows and the order have
    // to come from the defaults.
    std::vector<uint8_t> file(d.begin(), d.begin() + kWindowSize);
    WriteDat(file);
    Ran r = drive.Tlv("Space F9");
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<uint8_t> expected = DefaultDat();
    std::copy(file.begin(), file.end(), expected.begin());
    EXPECT_EQ(ReadDat(), expected);
}

// Every field gets a value inside its allowed range, since anything outside would be mended and
// differ on the way back. Most values depend on the window number, so mixed-up records show:
// window index 9 gets 10, 4, 1 and 1 in its first four bytes, and the order runs from 9 down to 0.
TEST_F(Launcher, FullDatFileRoundTrips) {
    std::vector<uint8_t> d = DefaultDat();
    for (int w = 0; w < 10; ++w) {
        d[WindowAt(w)] = uint8_t(1 + w);
        d[WindowAt(w) + 1] = uint8_t(13 - w);
        d[WindowAt(w) + 2] = uint8_t(w % 4);
        d[WindowAt(w) + 3] = uint8_t(w % 2);
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 2; ++row) {
                Put(d, CaptionAt(w, c, row), J("캡션") + std::to_string(w));
                for (int n = 0; n < 4; ++n) Put(d, CommandAt(w, c, row, n), "cmd " + std::to_string(n));
            }
        d[kOrderAt + w] = uint8_t(9 - w);
    }
    WriteDat(d);
    Ran r = drive.Tlv("Space F9");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ReadDat(), d);
}

TEST_F(Launcher, BadDatFilesLoadAndAreMended) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> garbage(kDatSize);
    uint32_t seed = 12345;
    // A fixed seed and unsigned arithmetic, which wraps, give the same garbage on each run, so a
    // failure can be repeated.
    for (uint8_t& b : garbage) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    std::vector<uint8_t> oversized = DefaultDat();
    oversized.resize(30000, 0xEE);
    std::vector<uint8_t> truncated(garbage.begin(), garbage.begin() + 3000);
    for (const Case& c :
         {Case{"garbage", garbage}, Case{"oversized", oversized}, Case{"truncated", truncated}, Case{"empty", {}}}) {
        WriteDat(c.bytes);
        // Brings up all ten windows, then opens and accepts the entry and title dialogs, so the
        // damaged values are drawn, edited and saved and not merely loaded.
        Ran r = drive.Tlv("Space 1 2 3 4 5 6 7 8 9 0 Right Down F2 Enter F4 Enter F9");
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.out;
        std::vector<uint8_t> d = ReadDat();
        ASSERT_EQ(d.size(), kDatSize) << c.name;
        bool seen[10] = {};
        for (int i = 0; i < 10; ++i) {
            // Has to stop the test, because the value is the index into seen on the next line. Ten
            // values below 10 that leave no window unseen mean that each occurs exactly once.
            ASSERT_LT(d[kOrderAt + i], 10) << c.name;
            seen[d[kOrderAt + i]] = true;
            EXPECT_GE(d[WindowAt(i)], 1) << c.name;
            EXPECT_LE(d[WindowAt(i)], 22) << c.name;
            EXPECT_GE(d[WindowAt(i) + 1], 1) << c.name;
            EXPECT_LE(d[WindowAt(i) + 1], 13) << c.name;
            EXPECT_LE(d[WindowAt(i) + 2], 3) << c.name;
            EXPECT_LE(d[WindowAt(i) + 3], 1) << c.name;
            // The byte at offset 30 must be the end of the text, so a title of garbage cannot run
            // on into the next field.
            EXPECT_EQ(d[TitleAt(i) + 30], 0) << c.name;
        }
        for (bool s : seen) EXPECT_TRUE(s) << c.name;
        // Key 0 was the last number key in the script, so window 10 is in front whatever order was
        // loaded.
        EXPECT_EQ(d[kOrderAt], 9) << c.name;
    }
}

TEST_F(Launcher, FloppyDriveIsRefused) {
    fs::path floppy = drive.Root() / "floppy";
    fs::create_directory(floppy);
    fs::copy_file(drive.LauncherDir() / "tlv", floppy / "tlv");
    fs::permissions(floppy / "tlv", fs::perms::owner_all, fs::perm_options::add);
    // Program names are taken relative to the launcher's folder, hence the step up to reach the
    // copy. PC_DRIVE_A makes its folder drive A:, and the refusal still ends with status 0.
    Ran r = drive.Run("../floppy/tlv", "F9", {{"PC_DRIVE_A", floppy.string()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Run on Hard Disk !\n");
}

}  // namespace
}  // namespace launcher_test
