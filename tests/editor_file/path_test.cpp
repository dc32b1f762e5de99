// The selector's path handling: the typed text made a full path, relative names, the pattern's
// way up and down the tree, the list's order.
#include "tests/editor_file/machine.h"

namespace filetest {
namespace {

using namespace zq2;

// The tree the path tests share: ICONS, where several start, with SUB below it and GAMES beside
// it, and a five-level branch for long paths. Starting the machine is left to the single tests,
// since they need different current folders and a drive A: with or without a disk.
class Paths : public Machine {
protected:
    void SetUp() override {
        Machine::SetUp();
        // With the four upper levels of the long branch, C:\AAAAAAAA\...\DDDDDDDD\NAME1234.ZQ2
        // comes to 2 + 4 * 9 + 13 = 51 characters.
        for (const char* d : {"GAMES", "ICONS/SUB", "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE"})
            fs::create_directories(dir / d);
        fs::create_directories(floppy.Path() / "FLOP");
    }
    WorkDir floppy;
};

TEST_F(Paths, SetPathNameMakesFullPaths) {
    const struct {
        const char* typed;
        int result;
        const char* path;
    } cases[] = {
        {"*.zq2", 1, "C:\\ICONS\\*.ZQ2"},
        {"a.zq2", 1, "C:\\ICONS\\A.ZQ2"},
        {"\\GAMES", 1, "C:\\GAMES\\*.zq2"},
        {"\\games\\", 0, "C:\\GAMES\\*.zq2"},
        {"\\games\\*.zq2", 0, "C:\\GAMES\\*.ZQ2"},
        {"\\*.zq2", 0, "C:\\*.ZQ2"},
        {"\\", 1, "C:\\*.zq2"},
        {"SUB", 1, "C:\\ICONS\\SUB\\*.zq2"},
        {"..", 1, "C:\\*.zq2"},
        {"..\\games\\x.zq2", 0, "C:\\GAMES\\X.ZQ2"},
        {"C:", 1, "C:\\ICONS\\*.zq2"},
        {"c:sub", 1, "C:\\ICONS\\SUB\\*.zq2"},
        {"C:x.zq2", 0, "C:\\ICONS\\X.ZQ2"},
        {"B:", 1, "A:\\*.zq2"},
        {"a:\\flop", 1, "A:\\FLOP\\*.zq2"},
        {"A:\\x.zq2", 0, "A:\\X.ZQ2"},
        {"\\NOWHERE\\x.zq2", -1, ""},
        {"\\NOWHERE\\", -1, ""},
        {"D:", -1, ""},
        {"F:\\x.zq2", -1, ""},
        {"1:", -1, ""},
        // longer than the 50 bytes of the original's field
        {"\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\NAME1234.ZQ2", 0,
         "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\NAME1234.ZQ2"},
        {"\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE", 1,
         "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\*.zq2"},
    };
    for (const auto& c : cases) {
        // A new start for each case, so that a current folder moved by one could not change what
        // the next resolves against.
        Start(dir / "ICONS", floppy.Path());
        std::strcpy(FilePath, c.typed);
        char out[kPathRoom] = "untouched";
        EXPECT_EQ(SetPathName(out, "*.zq2"), c.result) << c.typed;
        EXPECT_STREQ(out, c.result == -1 ? "untouched" : c.path) << c.typed;
        EXPECT_EQ(pc::dos::GetCwd(), "C:\\ICONS") << c.typed << ": the current place is kept";
        EXPECT_EQ(pc::dos::GetCwd(1), "A:\\") << c.typed << ": so is drive A's";
    }
}

TEST_F(Paths, AFolderOfAnyDepthHoldsNamesAndPatterns) {
    const fs::path deep = zqtest::DeepFolder(dir.Path());
    Start(deep, floppy.Path());
    const std::string here = pc::dos::GetCwd();
    ASSERT_GT(here.size(), 63u);
    const struct {
        const char* typed;
        int result;
        std::string path;
    } cases[] = {
        {"*.zq2", 1, here + "\\*.ZQ2"},
        {"my.zq2", 1, here + "\\MY.ZQ2"},
        {"..\\*.zq2", 0, here.substr(0, size_t(LastBackslash(here.c_str()))) + "\\*.ZQ2"},
        {"\\games", 1, "C:\\GAMES\\*.zq2"},
    };
    for (const auto& c : cases) {
        std::strcpy(FilePath, c.typed);
        char out[kPathRoom] = "";
        EXPECT_EQ(SetPathName(out, "*.zq2"), c.result) << c.typed;
        EXPECT_EQ(out, c.path) << c.typed;
        EXPECT_EQ(pc::dos::GetCwd(), here) << c.typed << ": the current place is kept";
    }
    // The selector's pattern walks down from the root by the folders' DOS names, and a name
    // chosen there is made relative again.
    std::strcpy(FilePath, "C:\\*.ZQ2");
    size_t from = 3;
    for (size_t to; (to = here.find('\\', from)) != std::string::npos || from < here.size(); from = to + 1) {
        if (to == std::string::npos) to = here.size();
        ASSERT_EQ(CdSubdir(FilePath, (here.substr(from, to - from) + "\\").c_str()), 0);
    }
    EXPECT_EQ(FilePath, here + "\\*.ZQ2");
    std::snprintf(F.Name, kPathRoom, "%s\\A.ZQ2", here.c_str());
    SkipCurPath();
    EXPECT_STREQ(FilePath, "*.ZQ2");
    EXPECT_STREQ(F.Name, "A.ZQ2");
}

TEST_F(Paths, APathLongerThanItsFieldIsRefusedNotCut) {
    // 1023 folders named "+" are "C:\_~1\..." of 4094 bytes, as deep as DOS paths go.
    fs::path deep = dir.Path();
    // On the host a level adds two characters, /+, against the four of \_~1 in the DOS path: 2 +
    // 1023 * 4 = 4094 DOS characters take 2046 below the work folder.
    for (int i = 0; i < 1023; ++i) fs::create_directory(deep /= "+");
    Start(deep, "");
    ASSERT_EQ(pc::dos::GetCwd().size(), kPathRoom - 2);
    std::strcpy(FilePath, "a.zq2");
    char out[kPathRoom] = "untouched";
    EXPECT_EQ(SetPathName(out, "*.zq2"), -1);
    EXPECT_STREQ(out, "untouched");
    std::strcpy(FilePath, pc::dos::GetCwd().c_str());
    EXPECT_EQ(CdSubdir(FilePath, "SUB\\"), -1);
    EXPECT_EQ(FilePath, pc::dos::GetCwd()) << "unchanged";
}

TEST_F(Paths, AFloppyDriveWithoutADiskIsRefused) {
    for (const char* typed : {"B:", "A:", "A:X.ZQ2", "A:\\X.ZQ2"}) {
        Start(dir / "ICONS", "");
        std::strcpy(FilePath, typed);
        char out[kPathRoom] = "";
        EXPECT_EQ(SetPathName(out, "*.zq2"), -1) << typed;
        EXPECT_EQ(pc::dos::GetCwd(), "C:\\ICONS") << typed;
    }
    // DriveSeek counts drives from 0, so 2 is C:, while GetCwd takes 1 for A:.
    EXPECT_EQ(DriveSeek(0), 0);
    EXPECT_EQ(DriveSeek(2), 1);
}

TEST_F(Paths, SkipCurPathShortensNamesInTheCurrentDirectory) {
    const struct {
        const char* cwd;
        const char* name;
        const char* shortened;
    } cases[] = {
        {"ICONS", "C:\\ICONS\\A.ZQ2", "A.ZQ2"},
        {"ICONS", "C:\\ICONSX\\A.ZQ2", "C:\\ICONSX\\A.ZQ2"},
        {"ICONS", "C:\\ICONS", "C:\\ICONS"},
        {"ICONS", "C:\\ICONS\\SUB\\A.ZQ2", "SUB\\A.ZQ2"},
        {"", "C:\\A.ZQ2", "A.ZQ2"},
        {"", "C:\\GAMES\\A.ZQ2", "GAMES\\A.ZQ2"},
        {"", "A:\\A.ZQ2", "A:\\A.ZQ2"},
    };
    for (const auto& c : cases) {
        Start(dir / c.cwd, "");
        std::strcpy(FilePath, c.name);
        std::strcpy(F.Name, c.name);
        SkipCurPath();
        EXPECT_STREQ(FilePath, c.shortened) << c.cwd << " " << c.name;
        EXPECT_STREQ(F.Name, c.shortened) << c.cwd << " " << c.name;
    }
}

// A Johab syllable whose second byte has the code of a backslash.
#define SYLLABLE "\x89\x5C"

// A plain byte search for the last backslash would stop inside SYLLABLE and split the character. A
// pattern in the root has no parent, so CdParents leaves it as it is.
TEST(PathText, PatternsMoveUpAndDownTheTree) {
    const struct {
        const char* path;
        const char* parent;
        const char* only;
    } cases[] = {
        {"C:\\A\\B\\*.ZQ2", "C:\\A\\*.ZQ2", "C:\\A\\B"},
        {"C:\\A\\*.ZQ2", "C:\\*.ZQ2", "C:\\A"},
        {"C:\\A\\" SYLLABLE "\\*.ZQ2", "C:\\A\\*.ZQ2", "C:\\A\\" SYLLABLE},
        {"C:\\" SYLLABLE ".ZQ2", "C:\\" SYLLABLE ".ZQ2", "C:"},
    };
    for (const auto& c : cases) {
        char path[kPathRoom], only[kPathRoom];
        std::strcpy(path, c.path);
        SetPathOnly(only, path);
        EXPECT_STREQ(only, c.only) << c.path;
        CdParents(path);
        EXPECT_STREQ(path, c.parent) << c.path;
    }
    char path[kPathRoom] = "C:\\A\\*.ZQ2";
    ASSERT_EQ(CdSubdir(path, "SUB\\"), 0);
    EXPECT_STREQ(path, "C:\\A\\SUB\\*.ZQ2");
}

TEST(PathText, ListSortOrdersTheGivenRangeByItsBytes) {
    ListEntry list[6];
    const char* names[6] = {"Z.ZQ2       ", "B.ZQ2       ",  "A1.ZQ2      ",
                            "A.ZQ2       ", "SUB\\        ", "ABC\\        "};
    for (int i = 0; i < 6; ++i) std::strcpy(list[i], names[i]);
    ListSort(list, 0, 4);
    ListSort(list, 4, 6);
    const char* sorted[6] = {"A.ZQ2       ", "A1.ZQ2      ",  "B.ZQ2       ",
                             "Z.ZQ2       ", "ABC\\        ", "SUB\\        "};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(list[i], sorted[i]) << i;
}

}  // namespace
}  // namespace filetest
