// Several editors and other programs at once on one folder and its files: each editor keeps its
// own store wherever it runs, a save never mixes what another program put under the file's name
// with what the editor loaded, and a file changed on disk since it was loaded or saved is written
// over only when the user says so.
#include "tests/editor_file/zq2.h"

namespace filetest {
namespace {

// In the picture boxes: the first picture of the size shown made black (the working copy is empty).
const std::string kBlackFirst = kBoxes + "c ";

// The file as the editor saved it: the bytes before `at` and after the record there as they were,
// that record black.
::testing::AssertionResult BlackAt(const Bytes& saved, const Bytes& before, size_t at, int w, int h) {
    const size_t r = BlackRecord(w, h).size();
    if (saved.size() != before.size())
        return ::testing::AssertionFailure() << "sizes " << saved.size() << " and " << before.size();
    if (saved.substr(0, at) != before.substr(0, at) || saved.substr(at + r) != before.substr(at + r))
        return ::testing::AssertionFailure() << "another picture changed";
    return SameRecords(saved.substr(at, r), BlackRecord(w, h), r);
}

TEST(SharedFolder, TwoEditorsInOneFolderEachSaveTheirOwnSizes) {
    WorkDir dir;
    const Bytes a = Records(16, 16, 3) + Records(32, 32, 2, 10), b = Records(20, 20, 3, 20) + Records(24, 24, 2, 30);
    WriteFile(dir / "A.ZQ2", a);
    WriteFile(dir / "B.ZQ2", b);
    // Both have their file open before either saves the first picture of its second size.
    const std::string change = kBoxes + "Ctrl-PgDn c " + kSaveFromBoxes + "Alt-x";
    Paused editorA({dir.Path(), "", ""}, LoadNamed("a.zq2"), change);
    Paused editorB({dir.Path(), "", ""}, LoadNamed("b.zq2"), change);
    ASSERT_TRUE(editorA.Reached() && editorB.Reached());
    EXPECT_EQ(editorA.Finish().status, 0);
    EXPECT_EQ(editorB.Finish().status, 0);
    EXPECT_TRUE(BlackAt(ReadFile(dir / "A.ZQ2"), a, 3 * 134, 32, 32));
    EXPECT_TRUE(BlackAt(ReadFile(dir / "B.ZQ2"), b, 3 * 246, 24, 24));
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"A.ZQ2", "B.ZQ2", "ZQ2.ZQT"}));
}

TEST(SharedFolder, AFileOfSeveralSizesOpensAndSavesFromAFolderTheEditorCannotWrite) {
    // cd / && zq2 ~/MULTI.ZQ2
    WorkDir dir;
    const fs::path home = dir / "HOME";
    const Bytes multi = Records(16, 16, 3) + Records(32, 32, 2, 10);
    WriteFile(home / "MULTI.ZQ2", multi);
    zqtest::Program program = Zq2({dir.Path(),
                                   "WORK",
                                   kBoxes + "Ctrl-PgDn c " + kSaveFromBoxes + "Alt-x",
                                   {{"HOME", home.string()}},
                                   {(home / "MULTI.ZQ2").string()},
                                   Unprivileged::Wrapper()});
    program.shot = false;
    Unprivileged::Prepare(dir.Path(), {home}, {dir / "WORK"});
    EXPECT_EQ(zqtest::RunProgram(program).status, 0);
    EXPECT_TRUE(BlackAt(ReadFile(home / "MULTI.ZQ2"), multi, 3 * 134, 32, 32));
    EXPECT_EQ(Listing(dir / "WORK"), std::vector<std::string>{"ZQ2.ZQT"});
}

TEST(SharedFolder, TheStoresOfEditorsThatAreGoneAreSweptAtStart) {
    WorkDir dir;
    const fs::path runtime = dir / "RUN";
    WriteFile(runtime / "zqGONE01" / "TEMPICON.CO1", Records(16, 16, 1));
    fs::permissions(runtime, fs::perms::owner_all);
    EXPECT_EQ(RunZq2({dir.Path(), "", "Alt-x", {{"XDG_RUNTIME_DIR", runtime.string()}}}).status, 0);
    EXPECT_TRUE(fs::is_empty(runtime));
}

TEST(SharedFile, AFileReplacedUnderTheEditorIsWrittenOverOnlyWhenTheUserSaysSo) {
    // A page of 16 x 16 pictures holds fewer than 400: the save copies the others from the file.
    const Bytes ours = Records(16, 16, 400), changed = BlackRecord(16, 16) + ours.substr(134);
    const Bytes large = Records(32, 32, 100, 500), small = Records(16, 16, 3, 600);
    const struct {
        const char* what;
        Bytes theirs;
        std::string answer;
        int status;
        bool written;         // ICON.ZQ2 holds the editor's set, not theirs
        const char* another;  // the editor's set went into this file instead
    } cases[] = {
        {"written over", large, "o Alt-x", 0, true, nullptr},
        {"written over, a shorter file put in its place", small, "O Alt-x", 0, true, nullptr},
        {"saved under another name", large, "n \"other.zq2\" Enter Alt-x", 0, false, "other.zq2"},
        {"not saved: the pictures stay unsaved, and Alt-X offers them again", large, "Esc Alt-x", 124, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDir dir;
        WriteFile(dir / "ICON.ZQ2", ours);
        Paused editor({dir.Path(), "", ""}, LoadNamed("icon.zq2") + kBlackFirst, kSaveFromBoxes + c.answer);
        ASSERT_TRUE(editor.Reached());
        // Another program saves its own file under the name, as the editors do: by a rename.
        WriteFile(dir / ".theirs", c.theirs);
        fs::rename(dir / ".theirs", dir / "ICON.ZQ2");
        const Ran r = editor.Finish();
        EXPECT_EQ(r.status, c.status) << r.err;
        const Bytes icon = ReadFile(dir / "ICON.ZQ2");
        EXPECT_TRUE(c.written ? SameRecords(icon, changed, 134) : SameBytes(icon, c.theirs));
        if (c.another) {
            EXPECT_TRUE(SameRecords(ReadFile(dir / c.another), changed, 134));
        }
    }
}

TEST(SharedFile, OfTwoEditorsSavingOneFileTheSecondIsAsked) {
    const Bytes ten = Records(16, 16, 10);
    const Bytes first = BlackRecord(16, 16) + ten.substr(134);                        // picture 1 black
    const Bytes second = ten.substr(0, 134) + BlackRecord(16, 16) + ten.substr(268);  // picture 2 black
    const struct {
        const char* what;
        std::string answer;
        Bytes file;
    } cases[] = {
        {"Esc keeps the first editor's save", "Esc Alt-x n", first},
        {"Overwrite puts the second's in its place", "o Alt-x", second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDir dir;
        WriteFile(dir / "ICON.ZQ2", ten);
        Paused later({dir.Path(), "", ""}, LoadNamed("icon.zq2") + kBoxes + "Right c", kSaveFromBoxes + c.answer);
        ASSERT_TRUE(later.Reached());
        EXPECT_EQ(RunZq2({dir.Path(), "", LoadNamed("icon.zq2") + kBlackFirst + kSaveFromBoxes + "Alt-x"}).status, 0);
        EXPECT_EQ(later.Finish().status, 0);
        EXPECT_TRUE(SameRecords(ReadFile(dir / "ICON.ZQ2"), c.file, 134));
    }
}

}  // namespace
}  // namespace filetest
