/*
 * Drives the DOS file, directory, drive and program calls of pc::dos, and the Johab conversion,
 * against real files and processes on the host. A test mostly sets the scene from one side, with
 * std::filesystem or Touch, and looks from the other through a DOS call, or the reverse, so the
 * mapping of names is checked along with the call. In the fixture, root_ is the host folder behind
 * C: and base_ a folder outside that drive, where other drives and helper files go. The current
 * drive, the current directories, dos::Error() and the environment are shared by the whole
 * process. For that reason dos::Reset() follows each change of a PC_DRIVE_ variable, and an error
 * code is read right after the call that set it.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "pc/services/dos.h"
#include "pc/services/johab.h"
#include "tests/dos/drive.h"
#include "tests/dos/process_stub.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;
namespace dos = pc::dos;

// Johab text of a few syllables. The second bytes of the last two look like ASCII: 'a', 'e',
// 'i' (which upper-casing must leave alone) and the backslash (which must not split a path).
const std::string kGa = "\x88\x61";               // 가
const std::string kHangeul = "\xD0\x65\x8B\x69";  // 한글
const std::string kGyup = "\x8B\x5C";             // 귶

// The temporary stream closes at the end of the statement, so the content is in the file before
// the next call looks at it. An existing file is replaced, and binary mode keeps line ends as
// given.
void Touch(const fs::path& p, const std::string& content = "") { std::ofstream(p, std::ios::binary) << content; }

// The first line lets the host start the file through sh, and the mode becomes 0700 because a
// freshly written file has no execute bit.
void Script(const fs::path& p, const std::string& body) {
    Touch(p, "#!/bin/sh\n" + body);
    fs::permissions(p, fs::perms::owner_all);
}

// Adds to the drive fixture a search whose result can be compared without regard to order.
class Dos : public dostest::DriveTest {
protected:
    // The set drops order and duplicates alike, so a name found twice would go unnoticed here.
    // Tests that care about either compare the vector from Find itself.
    static std::set<std::string> FindSet(const std::string& pattern, uint8_t attrib) {
        const auto names = Find(pattern, attrib);
        return {names.begin(), names.end()};
    }
};

// ---- Johab ---------------------------------------------------------------------------------------

TEST(Johab, ConvertsBothWaysAndKeepsAscii) {
    // Each row is converted in both directions, so it may hold only text that has a counterpart on
    // both sides.
    const struct {
        std::string johab, utf8;
    } cases[] = {
        {"C:\\GAMES\\RUN.BAT", "C:\\GAMES\\RUN.BAT"},  // glibc would make 0x5C a Won sign
        {kGa, "가"},
        {kHangeul + ".ZQ2", "한글.ZQ2"},
        {kGyup + "\\" + kGa, "귶\\가"},
        {"A" + kHangeul + "B~", "A한글B~"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_TRUE(pc::johab::ToUtf8(c.johab, &out));
        EXPECT_EQ(out, c.utf8);
        // The string still holds the UTF-8 text from the first conversion, so this also shows that
        // the output is replaced and not appended to.
        EXPECT_TRUE(pc::johab::FromUtf8(c.utf8, &out));
        EXPECT_EQ(out, c.johab);
    }
}

TEST(Johab, CharactersWithoutCounterpartBecomeQuestionMarks) {
    // Some literals are split because B and a are hex digits and would be read as part of the
    // escape before them. A bad two-byte code gives one question mark, not two: the four bytes 41
    // D4 80 42 become "A?B". A single byte that is no UTF-8 costs only itself, as in "?a".
    const struct {
        bool toUtf8;
        std::string in, lossy;
    } cases[] = {
        {true,
         "A\xD4\x80"
         "B",
         "A?B"},                // the programs' own special glyphs are no Johab text
        {true, "A\x84", "A?"},  // cut off in the middle of a character
        {false, "1₩2", "1?2"},  // would come back as a backslash
        {false, "x😀y", "x?y"},
        {false,
         "\xFF"
         "a",
         "?a"},  // no UTF-8 at all
    };
    for (const auto& c : cases) {
        std::string out;
        // The form with an output pointer reports the loss through its result, while the form
        // below returns the text with the question marks in it.
        EXPECT_FALSE(c.toUtf8 ? pc::johab::ToUtf8(c.in, &out) : pc::johab::FromUtf8(c.in, &out)) << c.in;
        EXPECT_EQ(c.toUtf8 ? pc::johab::ToUtf8(c.in) : pc::johab::FromUtf8(c.in), c.lossy);
    }
}

// ---- Names ---------------------------------------------------------------------------------------

TEST_F(Dos, HostNamesShowAsStableAliases) {
    // A name that has to be changed to fit 8.3 gets a number even when the shortened form would be
    // free: "a.b.c" loses its inner dot and becomes AB~1.C. The base is cut to six bytes before
    // "~1". Five syllables take ten bytes in Johab, so the cut keeps three whole ones. LONGNAME is
    // exactly eight letters and stays as it is, while longname2 and longname3 share the stem
    // LONGNA and are told apart by their numbers.
    const struct {
        const char* host;
        std::string dos;
    } cases[] = {
        {".hidden", "HIDDEN~1"},
        {"ICON.ZQ2", "ICON.ZQ2"},
        {"Icon.zq2", "ICON~1.ZQ2"},  // the same 8.3 name as ICON.ZQ2, which sorts first
        {"a.b.c", "AB~1.C"},
        {"longname.zq2", "LONGNAME.ZQ2"},
        {"longname2.zq2", "LONGNA~1.ZQ2"},
        {"longname3.zq2", "LONGNA~2.ZQ2"},
        {"readme", "README"},
        {"two words.txt", "TWOWOR~1.TXT"},
        {"한글.zq2", kHangeul + ".ZQ2"},
        {"한글한글한.zq2", kHangeul + "\xD0\x65~1.ZQ2"},
        {"😀.txt", "_~1.TXT"},
    };
    std::set<std::string> expected;
    for (const auto& c : cases) {
        // The content is the file's own host name, so reading it back through the alias shows
        // which file was really opened.
        Touch(root_ / c.host, c.host);
        expected.insert(c.dos);
    }
    // The hidden bit is needed because a host name with a leading dot counts as a hidden file.
    const auto first = Find("C:\\*.*", dos::kHidden);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), expected);
    // Numbers must not depend on what was looked up before: after a reset the same names have to
    // come back in the same order, as the vectors are compared here.
    dos::Reset();
    EXPECT_EQ(Find("C:\\*.*", dos::kHidden), first);
    for (const auto& c : cases) {
        const std::string path = "C:\\" + c.dos;
        EXPECT_EQ(dos::HostPath(path.c_str()), (root_ / c.host).string());
        EXPECT_EQ(dos::DosPath((root_ / c.host).string()), path);
        FILE* f = dos::FOpen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << c.host;
        // Zero-filled and read one byte short of its size, so the text is terminated for the
        // string comparison.
        char buffer[64] = {};
        fread(buffer, 1, sizeof buffer - 1, f);
        fclose(f);
        EXPECT_STREQ(buffer, c.host);
    }
}

TEST_F(Dos, NamesAreFoundInAnyCaseAndNewOnesKeepTheirs) {
    Touch(root_ / "icon.zq2", "old");
    const int h = dos::Create("ICON.ZQ2");  // the existing file, emptied
    ASSERT_GE(h, 0);
    dos::Close(h);
    EXPECT_EQ(zqtest::ReadFile(root_ / "icon.zq2"), "");
    // Together with the emptied icon.zq2 this shows that no second file was made beside it, which
    // takes a host file system that tells upper from lower case.
    EXPECT_FALSE(fs::exists(root_ / "ICON.ZQ2"));

    const std::string hangul = kGa + ".zq2";  // 'a' inside the syllable, 'zq' outside
    for (const std::string& name : {std::string("New.Txt"), hangul}) {
        FILE* f = dos::FOpen(name.c_str(), "wb");
        ASSERT_NE(f, nullptr) << name;
        fclose(f);
    }
    EXPECT_TRUE(fs::exists(root_ / "New.Txt"));
    EXPECT_TRUE(fs::exists(root_ / "가.zq2"));
    EXPECT_TRUE(dos::Exists("new.TXT"));
    EXPECT_TRUE(dos::Exists((kGa + ".ZQ2").c_str()));
    // Searches show the upper-case form, although the host keeps New.Txt and the lower-case
    // extensions as they were typed.
    EXPECT_EQ(FindSet("*.*", 0), (std::set<std::string>{"ICON.ZQ2", "NEW.TXT", kGa + ".ZQ2"}));

    // A syllable whose second byte is a backslash is one name, not two.
    ASSERT_EQ(dos::MkDir(kGyup.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "귶"));
    // The path is the bytes 5C 8B 5C. The first is a separator and the last is half of a syllable,
    // so it must not be taken for a trailing backslash, which ChDir refuses.
    ASSERT_EQ(dos::ChDir(("\\" + kGyup).c_str()), 0);
    EXPECT_EQ(dos::GetCwd(), "C:\\" + kGyup);
    EXPECT_EQ(dos::HostPath("X.BIN"), (root_ / "귶" / "X.BIN").string());
}

TEST_F(Dos, WildcardsMatchAsDosDoes) {
    for (const char* name : {"ICON.ZQ2", "icon", "A.B", "AB.ZQ2", "icon1.zq2", "README.TXT"}) Touch(root_ / name);
    using Names = std::set<std::string>;
    // A '*' fills the rest of its part of the name with '?', and a '?' also matches the blank
    // after a short name. So "*ON.zq2" means the same as "*.ZQ2" and finds AB.ZQ2, and "ICON?.ZQ2"
    // finds ICON.ZQ2. A pattern without an extension asks for an empty one, which is why "*" finds
    // just ICON.
    const struct {
        const char* pattern;
        Names found;
    } cases[] = {
        {"*.*", {"ICON.ZQ2", "ICON", "A.B", "AB.ZQ2", "ICON1.ZQ2", "README.TXT"}},
        {"*", {"ICON"}},
        {"*.", {"ICON"}},
        {"*.ZQ2", {"ICON.ZQ2", "AB.ZQ2", "ICON1.ZQ2"}},
        {"*ON.zq2", {"ICON.ZQ2", "AB.ZQ2", "ICON1.ZQ2"}},  // what follows '*' does not count
        {"ICON?.ZQ2", {"ICON.ZQ2", "ICON1.ZQ2"}},          // '?' may match nothing
        {"A?.*", {"A.B", "AB.ZQ2"}},
        {"?.?", {"A.B"}},
        {"Icon.Zq2", {"ICON.ZQ2"}},
        {"NONE.*", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindSet(c.pattern, 0), c.found) << c.pattern;
        // A search that matches nothing reports kNoMoreFiles, not kFileNotFound as opening a
        // missing file does.
        if (c.found.empty()) {
            EXPECT_EQ(dos::Error(), dos::kNoMoreFiles);
        }
    }
}

TEST_F(Dos, AttributesDecideWhatIsFound) {
    Touch(root_ / "f.txt", std::string(1234, 'x'));
    Touch(root_ / "ro.txt");
    // No one keeps a write bit, which is what makes the file read-only to DOS.
    fs::permissions(root_ / "ro.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Touch(root_ / ".dot");
    fs::create_directory(root_ / "sub");
    fs::create_directory(root_ / ".hdir");
    ASSERT_EQ(mkfifo((root_ / "pipe").c_str(), 0600), 0);
    // The target is never created. A link that leads nowhere is still listed, but like the pipe
    // only when the system bit is asked for.
    fs::create_symlink(root_ / "gone", root_ / "dangling");

    using Names = std::set<std::string>;
    // These two come back whatever the bits are: asking for read-only or archive neither adds nor
    // removes a name.
    const Names files = {"F.TXT", "RO.TXT"};
    // Hidden, directory and system entries are added when their bits are set, and an entry with
    // two such attributes needs both. HDIR~1 is therefore missing from the hidden row and from the
    // directory row, and appears only where the two are combined.
    const struct {
        uint8_t attrib;
        Names more;
    } cases[] = {
        {0, {}},
        {dos::kReadOnly | dos::kArchive, {}},
        {dos::kHidden, {"DOT~1"}},
        {dos::kDirectory, {"SUB"}},
        {dos::kDirectory | dos::kHidden, {"SUB", "DOT~1", "HDIR~1"}},
        {dos::kSystem, {"PIPE", "DANGLING"}},
    };
    for (const auto& c : cases) {
        Names expected = files;
        expected.insert(c.more.begin(), c.more.end());
        EXPECT_EQ(FindSet("C:\\*.*", c.attrib), expected) << int(c.attrib);
    }
    // A search for the volume label alone returns no files, not even the ordinary ones.
    EXPECT_TRUE(Find("C:\\*.*", dos::kLabel).empty());

    const struct {
        const char* name;
        uint8_t attrib;
    } shown[] = {
        {"F.TXT", dos::kArchive},
        {"RO.TXT", dos::kArchive | dos::kReadOnly},
        {"SUB", dos::kDirectory},
        {"DOT~1", dos::kArchive | dos::kHidden},
        {"HDIR~1", dos::kDirectory | dos::kHidden},
        {"PIPE", dos::kSystem},
    };
    for (const auto& s : shown) {
        dos::FindData f;
        // Every bit but the label's is set so that any kind of entry can be found. The label bit
        // stays out because, as above, a label search would leave out the files.
        ASSERT_EQ(dos::FindFirst(s.name, &f, 0xFF & ~dos::kLabel), 0) << s.name;
        EXPECT_EQ(f.attrib, s.attrib) << s.name;
    }

    // Below the root, "." and ".." come first, and only with the directory bit.
    Touch(root_ / "sub" / "x");
    EXPECT_EQ(Find("SUB\\*.*", dos::kDirectory), (std::vector<std::string>{".", "..", "X"}));
    EXPECT_EQ(Find("SUB\\*.*", 0), (std::vector<std::string>{"X"}));

    // A read-only file stays as it is, whatever the host would let us do.
    EXPECT_EQ(dos::Open("RO.TXT", dos::kWrite), -1);
    EXPECT_EQ(dos::Error(), dos::kAccessDenied);
    EXPECT_EQ(dos::Create("RO.TXT"), -1);
    EXPECT_EQ(dos::FOpen("RO.TXT", "r+b"), nullptr);
    EXPECT_EQ(dos::Delete("RO.TXT"), -1);
    // Reading is still allowed, and the file is still there after the refused Create and Delete.
    const int h = dos::Open("RO.TXT", dos::kRead);
    EXPECT_GE(h, 0);
    dos::Close(h);
}

TEST_F(Dos, SizesTimesAndDatesInDosForm) {
    Touch(root_ / "a.dat", std::string(1234, 'x'));
    Touch(root_ / "old.dat");
    tm when{};
    // tm counts years from 1900 and months from 0, so this is 15 June 1995, 13:45:31 local time.
    when.tm_year = 95, when.tm_mon = 5, when.tm_mday = 15, when.tm_hour = 13, when.tm_min = 45, when.tm_sec = 31;
    // Lets mktime work out whether summer time applies. A fixed value could shift the hour that
    // comes back.
    when.tm_isdst = -1;
    const timeval times[2] = {{mktime(&when), 0}, {mktime(&when), 0}};
    ASSERT_EQ(utimes((root_ / "a.dat").c_str(), times), 0);
    const timeval epoch[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(utimes((root_ / "old.dat").c_str(), epoch), 0);

    dos::FindData f;
    ASSERT_EQ(dos::FindFirst("A.DAT", &f, 0), 0);
    EXPECT_EQ(f.size, 1234u);
    // The date word holds the years since 1980 from bit 9, the month from bit 5 and the day below:
    // 15 * 512 + 6 * 32 + 15 = 7887.
    EXPECT_EQ(f.date, (15 << 9) | (6 << 5) | 15);
    // Seconds are stored in steps of two, so 31 becomes 15 and the odd second is lost.
    EXPECT_EQ(f.time, (13 << 11) | (45 << 5) | 15);
    ASSERT_EQ(dos::FindFirst("OLD.DAT", &f, 0), 0);
    // A file time of zero lies before the range and is raised to its first day: year 0, month 1,
    // day 1.
    EXPECT_EQ(f.date, (1 << 5) | 1);  // DOS has no date before 1980
}

TEST_F(Dos, TwoHundredFilesAreAllFound) {
    std::set<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        char name[32];
        // half of them long names, so the aliases must stay apart too
        snprintf(name, sizeof name, i % 2 ? "F%03d.DAT" : "picture-%03d.zq2", i);
        Touch(root_ / name);
    }
    // The count shows that no file is lost, and the size of the set shows that no two share an
    // alias.
    const auto names = Find("*.*", 0);
    EXPECT_EQ(names.size(), 200u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 200u);
    EXPECT_EQ(Find("*.DAT", 0).size(), 100u);
    // The long names share their first letters, and a number of three digits such as ~100 leaves
    // room for only four of the eight characters, so the pattern goes no further than PICT.
    EXPECT_EQ(Find("PICT*.ZQ2", 0).size(), 100u);
}

// ---- Paths and directories -----------------------------------------------------------------------

TEST_F(Dos, PathsNeverClimbAboveTheRoot) {
    fs::create_directories(root_ / "a" / "b");
    // Steps above the root are dropped, not refused. In the last row the first two ".." reach C:\,
    // the third has no effect, A and B are entered and the final ".." leaves C:\A. Forward slashes
    // separate folders too.
    const struct {
        const char* path;
        const char* cwd;
    } cases[] = {
        {"..", "C:\\A"},      {"..\\..\\..\\..", "C:\\"}, {"\\..\\A", "C:\\A"}, {"/a/b", "C:\\A\\B"},
        {".\\.", "C:\\A\\B"}, {"C:..", "C:\\A"},          {"C:\\", "C:\\"},     {"..\\..\\..\\A\\.\\B\\..", "C:\\A"},
    };
    for (const auto& c : cases) {
        // Puts every row back to the same start, since the row before has moved the current
        // directory.
        ASSERT_EQ(dos::ChDir("C:\\A\\B"), 0);
        EXPECT_EQ(dos::ChDir(c.path), 0) << c.path;
        EXPECT_EQ(dos::GetCwd(), c.cwd) << c.path;
    }
    ASSERT_EQ(dos::ChDir("\\A\\B"), 0);
    // X does not exist: a path is mapped to the host even when there is no file behind it yet.
    EXPECT_EQ(dos::HostPath("..\\..\\..\\X"), (root_ / "X").string());
    // GetCwd counts drives from 1, so 3 is C:, whereas SetDrive and DriveExists count from 0.
    EXPECT_EQ(dos::GetCwd(3), "C:\\A\\B");
}

TEST_F(Dos, BadAndTooLongPathsAreErrors) {
    fs::create_directory(root_ / "dir");
    Touch(root_ / "file");
    // The code tells which part of the path failed: kFileNotFound when the folder is there but the
    // name is not, kPathNotFound when the folder part is wrong or the name is empty. A name that
    // does not fit 8.3 is simply not found; it is not cut down to one that might exist. Q: is no
    // drive at all, while A: is a drive with nothing in it.
    const struct {
        const char* path;
        int error;
    } opens[] = {
        {"NOPE.TXT", dos::kFileNotFound},
        {"NODIR\\X.TXT", dos::kPathNotFound},
        {"FILE\\X.TXT", dos::kPathNotFound},
        {"LONGFILENAME.TXT", dos::kFileNotFound},
        {"NAME.TEXT", dos::kFileNotFound},
        {"TWO WORDS", dos::kFileNotFound},
        {"A*.TXT", dos::kFileNotFound},
        {"A.B.C", dos::kFileNotFound},
        {"DIR\\", dos::kPathNotFound},
        {"DIR\\\\FILE", dos::kPathNotFound},
        {"", dos::kPathNotFound},
        {"Q:\\X", dos::kInvalidDrive},
        {"A:\\X", dos::kNotReady},
    };
    for (const auto& c : opens) {
        EXPECT_EQ(dos::Open(c.path, dos::kRead), -1) << c.path;
        EXPECT_EQ(dos::Error(), c.error) << c.path;
    }
    EXPECT_EQ(dos::ChDir("DIR\\"), -1);  // DOS takes no trailing backslash but the root's
    EXPECT_EQ(dos::ChDir("FILE"), -1);
}

TEST_F(Dos, PathsGoAsDeepAsTheHostsFoldersWithTheirAliases) {
    const fs::path deep = zqtest::DeepFolder(root_);
    Touch(deep / "My Icons.zq2", "mine");
    const std::string dir = dos::DosPath(deep.string());
    // Guards the test itself: with a shorter path the checks below would prove nothing about
    // depth.
    ASSERT_GT(dir.size(), 63u) << "deeper than DOS kept a directory";
    EXPECT_EQ(dir.find(' '), std::string::npos) << "each folder by its 8.3 alias: " << dir;
    ASSERT_EQ(dos::ChDir(dir.c_str()), 0);
    EXPECT_EQ(dos::GetCwd(), dir);
    // Without its space the name has seven letters and would fit, but since it was changed it is
    // cut to MYICON and numbered.
    EXPECT_EQ(dos::HostPath("MYICON~1.ZQ2"), (deep / "My Icons.zq2").string());
    EXPECT_EQ(dos::DosPath((deep / "My Icons.zq2").string()), dir + "\\MYICON~1.ZQ2");
    EXPECT_EQ(Find("*.ZQ2", 0), std::vector<std::string>{"MYICON~1.ZQ2"});
    FILE* f = dos::FOpen("NEW.ZQ2", "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_TRUE(fs::exists(deep / "NEW.ZQ2"));
    ASSERT_EQ(dos::MkDir("SUB"), 0);
    ASSERT_EQ(dos::ChDir("SUB"), 0);
    EXPECT_EQ(dos::GetCwd(), dir + "\\SUB");
    // Back at the root, the rename below has to resolve two full-length paths in one call and gets
    // no help from the current directory.
    ASSERT_EQ(dos::ChDir("\\"), 0);
    EXPECT_EQ(dos::Rename((dir + "\\NEW.ZQ2").c_str(), (dir + "\\SUB\\OLD.ZQ2").c_str()), 0);
    EXPECT_TRUE(fs::exists(deep / "SUB" / "OLD.ZQ2"));
}

TEST_F(Dos, NoPathLongerThanABufferOfTheLongestHolds) {
    // A folder named "+" is "_~1" to DOS: the DOS path grows faster than the host's, and 1023 of
    // them make "C:\_~1\..." of 4094 bytes.
    fs::path host = root_;
    // The path grows by one folder in each pass, so it ends 1024 folders deep, one more than the
    // DOS path built below.
    for (int i = 0; i < 1024; ++i) fs::create_directory(host /= "+");
    std::string dir = "C:";
    for (int i = 0; i < 1023; ++i) dir += "\\_~1";
    // Two bytes for "C:" and 1023 times four make 4094, which leaves one byte of kMaxPath for the
    // terminating zero.
    ASSERT_EQ(dir.size(), dos::kMaxPath - 1);
    ASSERT_EQ(dos::ChDir(dir.c_str()), 0);
    EXPECT_EQ(dos::GetCwd(), dir);
    // The parent is the folder at depth 1023, the last one whose DOS path still fits.
    EXPECT_EQ(dos::DosPath(host.parent_path().string()), dir);
    const struct {
        const char* what;
        // Lambdas without captures turn into plain function pointers. The folder in the first row
        // really exists, as number 1024, so nothing but the length can be the reason for the
        // refusal.
        int (*call)();
    } refused[] = {
        {"a folder one deeper", [] { return dos::ChDir("_~1"); }},
        {"a file in it", [] { return dos::Create("X"); }},
        {"a folder made in it", [] { return dos::MkDir("Y"); }},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(c.call(), -1) << c.what;
        EXPECT_EQ(dos::Error(), dos::kPathNotFound) << c.what;
    }
    EXPECT_EQ(dos::DosPath(host.string()), "") << "a path no buffer of the programs holds";
    // The refused calls must not have moved the current directory.
    EXPECT_EQ(dos::GetCwd(), dir);
}

TEST_F(Dos, StartsInTheHostDirectory) {
    const fs::path deep = zqtest::DeepFolder(root_ / "work");
    const fs::path saved = fs::current_path();
    dos::Reset();
    // Worked out while the host path is at hand, so that the loop can compare it with what GetCwd
    // reports after starting there.
    const std::string deepDos = dos::DosPath(deep.string());
    const struct {
        fs::path host;
        std::string cwd;
    } cases[] = {
        {root_ / "work", "C:\\WORK"}, {deep, deepDos}, {base_.Path(), "C:\\"},  // outside the root
    };
    for (const auto& c : cases) {
        fs::current_path(c.host);
        // The starting directory is taken from the host's current directory at the reset, so the
        // order of these two calls matters. A host directory on no drive gives the root of C:.
        dos::Reset();
        EXPECT_EQ(dos::GetCwd(), c.cwd);
    }
    // The host's current directory belongs to the whole process, and later tests would otherwise
    // start in the last row's folder.
    fs::current_path(saved);
}

TEST_F(Dos, MakeAndRemoveDirectories) {
    ASSERT_EQ(dos::MkDir("Sub"), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "Sub"));
    EXPECT_EQ(dos::MkDir("SUB"), -1);
    Touch(root_ / "Sub" / "x");
    EXPECT_EQ(dos::RmDir("SUB"), -1);  // not empty
    // The folder is empty from here on, so the next refusal can only come from its being the
    // current directory.
    fs::remove(root_ / "Sub" / "x");
    ASSERT_EQ(dos::ChDir("SUB"), 0);
    EXPECT_EQ(dos::RmDir("\\SUB"), -1);
    EXPECT_EQ(dos::Error(), dos::kCurrentDirectory);
    ASSERT_EQ(dos::ChDir(".."), 0);
    EXPECT_EQ(dos::RmDir("SUB"), 0);
    EXPECT_FALSE(fs::exists(root_ / "Sub"));
}

// ---- Files ---------------------------------------------------------------------------------------

TEST_F(Dos, HandlesReadWriteSeekAndResize) {
    const int h = dos::Create("DATA.BIN");
    ASSERT_EQ(h, 5);  // the first handle after DOS's five standard ones
    EXPECT_EQ(dos::Write(h, "0123456789", 10), 10);
    EXPECT_EQ(dos::FileLength(h), 10);
    EXPECT_EQ(dos::Seek(h, 4, SEEK_SET), 4);
    EXPECT_EQ(dos::Write(h, "", 0), 0);  // a write of nothing ends the file here
    EXPECT_EQ(dos::FileLength(h), 4);
    // Growing the file from 4 to 8 bytes fills the gap with zeros, as the read below shows.
    EXPECT_EQ(dos::ChSize(h, 8), 0);
    EXPECT_EQ(dos::Seek(h, 0, SEEK_CUR), 4);  // resizing leaves the position
    EXPECT_EQ(dos::Seek(h, -8, SEEK_END), 0);
    char buffer[16] = {};
    // Sixteen bytes are asked for and eight are there: a short read returns what it got and is no
    // error.
    EXPECT_EQ(dos::Read(h, buffer, sizeof buffer), 8);
    // The length is given because the text contains zeros, where a plain C string would end.
    EXPECT_EQ(std::string(buffer, 8), std::string("0123\0\0\0\0", 8));
    EXPECT_EQ(dos::ChSize(h, 2), 0);
    EXPECT_EQ(dos::Close(h), 0);
    EXPECT_EQ(zqtest::ReadFile(root_ / "DATA.BIN"), "01");
    EXPECT_EQ(dos::Close(h), -1);
    EXPECT_EQ(dos::Error(), dos::kInvalidHandle);
    EXPECT_EQ(dos::Read(h, buffer, 1), -1);
    EXPECT_EQ(dos::Seek(99, 0, SEEK_SET), -1);

    const int r = dos::Open("data.bin", dos::kRead);
    ASSERT_GE(r, 0);
    EXPECT_EQ(dos::Write(r, "x", 1), -1);
    dos::Close(r);
    // 3 is none of the access modes, so the call fails before the file matters, with its own error
    // code.
    EXPECT_EQ(dos::Open("DATA.BIN", 3), -1);
    EXPECT_EQ(dos::Error(), dos::kInvalidAccess);
}

TEST_F(Dos, CreateNewMakesOnlyAFileThatIsNotThere) {
    Touch(root_ / "OLD.TXT", "old");
    Touch(root_ / "target", "kept");
    fs::create_symlink(root_ / "target", root_ / "LINK.TXT");
    fs::create_symlink(root_ / "nowhere", root_ / "DANGLING.TXT");
    fs::create_directory(root_ / "DIR.TXT");
    ASSERT_EQ(mkfifo((root_ / "FIFO.TXT").c_str(), 0600), 0);
    // Any kind of entry under the name counts as taken, and the error is kFileExists for each of
    // them. Links are not followed: going through DANGLING.TXT would create "nowhere", and going
    // through LINK.TXT would reach "target".
    for (const char* taken : {"OLD.TXT", "LINK.TXT", "DANGLING.TXT", "DIR.TXT", "FIFO.TXT"}) {
        EXPECT_EQ(dos::CreateNew(taken), -1) << taken;
        EXPECT_EQ(dos::Error(), dos::kFileExists) << taken;
    }
    EXPECT_EQ(zqtest::ReadFile(root_ / "OLD.TXT"), "old");
    EXPECT_EQ(zqtest::ReadFile(root_ / "target"), "kept");
    EXPECT_FALSE(fs::exists(root_ / "nowhere"));

    const int h = dos::CreateNew("NEW.TXT");
    ASSERT_GE(h, 0);
    EXPECT_EQ(dos::Write(h, "new", 3), 3);
    dos::Close(h);
    EXPECT_EQ(zqtest::ReadFile(root_ / "NEW.TXT"), "new");
}

TEST_F(Dos, HandlesRunOutAsOnDos) {
    Touch(root_ / "f");
    std::vector<int> open;
    // Ends at the first refusal. DOS gives a program 20 handles, and with five standard ones 15
    // remain.
    for (int h; (h = dos::Open("F", dos::kRead)) >= 0;) open.push_back(h);
    EXPECT_EQ(open.size(), 15u);
    EXPECT_EQ(dos::Error(), dos::kTooManyOpen);
    dos::Close(open[3]);
    // The closed handle is the only free one, so its number has to be handed out again.
    EXPECT_EQ(dos::Open("F", dos::kRead), open[3]);
}

TEST_F(Dos, StreamsInEveryMode) {
    FILE* f = dos::FOpen("T.TXT", "wt");
    ASSERT_NE(f, nullptr);
    fputs("a\r\nb\n", f);  // text mode writes the bytes as they are
    fclose(f);
    EXPECT_EQ(zqtest::ReadFile(root_ / "T.TXT"), "a\r\nb\n");
    f = dos::FOpen("t.txt", "a");
    fputs("c", f);
    fclose(f);
    // This mode opens the existing file without emptying it and starts at its beginning, so one
    // byte is overwritten and the rest stays.
    f = dos::FOpen("T.TXT", "r+b");
    fputs("X", f);
    fclose(f);
    EXPECT_EQ(zqtest::ReadFile(root_ / "T.TXT"), "X\r\nb\nc");
    EXPECT_EQ(dos::FOpen("MISSING", "rb"), nullptr);
    EXPECT_EQ(dos::Error(), dos::kFileNotFound);
    EXPECT_EQ(dos::FOpen("T.TXT", "q"), nullptr);
    fs::create_directory(root_ / "dir");
    // A folder cannot be opened even for reading, and the error tells it apart from a missing
    // file.
    EXPECT_EQ(dos::FOpen("DIR", "rb"), nullptr);
    EXPECT_EQ(dos::Error(), dos::kAccessDenied);
}

TEST_F(Dos, OnlyPlainFilesOpenAndNothingWaitsOnAFifo) {
    // Another program may put a FIFO under a name the program reads or writes: opening it must
    // neither block nor read what is fed into it.
    ASSERT_EQ(mkfifo((root_ / "FIFO.ZQ2").c_str(), 0600), 0);
    // An ordinary open of a FIFO waits until someone opens the other end. Here no one does, so a
    // call that waited would hang the test instead of failing it.
    const struct {
        const char* how;
        std::function<bool()> opened;
    } cases[] = {
        {"Open to read", [] { return dos::Open("FIFO.ZQ2", dos::kRead) >= 0; }},
        {"Open to write", [] { return dos::Open("FIFO.ZQ2", dos::kWrite) >= 0; }},
        {"Create", [] { return dos::Create("FIFO.ZQ2") >= 0; }},
        {"FOpen rb", [] { return dos::FOpen("FIFO.ZQ2", "rb") != nullptr; }},
        {"FOpen wb", [] { return dos::FOpen("FIFO.ZQ2", "wb") != nullptr; }},
        {"FOpen a", [] { return dos::FOpen("FIFO.ZQ2", "a") != nullptr; }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.opened()) << c.how;
        EXPECT_EQ(dos::Error(), dos::kAccessDenied) << c.how;
    }
    // A plain file still opens every way, and appending still appends.
    Touch(root_ / "PLAIN.TXT", "ab");
    FILE* f = dos::FOpen("PLAIN.TXT", "a");
    ASSERT_NE(f, nullptr);
    fputs("c", f);
    fclose(f);
    // Reads back through a handle what was appended through a stream.
    const int h = dos::Open("PLAIN.TXT", dos::kReadWrite);
    ASSERT_GE(h, 0);
    char bytes[4] = {};
    EXPECT_EQ(dos::Read(h, bytes, 3), 3);
    EXPECT_STREQ(bytes, "abc");
    dos::Close(h);
}

TEST_F(Dos, RenameAndDelete) {
    Touch(root_ / "icon.zq2", "pictures");
    Touch(root_ / "ICON.BAK", "backup");
    fs::create_directory(root_ / "sub");
    // the backup name exists: nothing is overwritten
    EXPECT_EQ(dos::Rename("ICON.ZQ2", "ICON.BAK"), -1);
    EXPECT_EQ(dos::Error(), dos::kAccessDenied);
    // A rename on the host would silently replace the target, so Rename has to look for it first.
    EXPECT_EQ(zqtest::ReadFile(root_ / "ICON.BAK"), "backup");
    EXPECT_EQ(dos::Rename("NONE.ZQ2", "X.ZQ2"), -1);
    EXPECT_EQ(dos::Error(), dos::kFileNotFound);
    // A rename can move a file into another folder, and the new name keeps the case it was given
    // in.
    EXPECT_EQ(dos::Rename("ICON.ZQ2", "SUB\\Moved.zq2"), 0);
    EXPECT_EQ(zqtest::ReadFile(root_ / "sub" / "Moved.zq2"), "pictures");
    EXPECT_FALSE(dos::Exists("ICON.ZQ2"));

    EXPECT_EQ(dos::Delete("SUB\\MOVED.ZQ2"), 0);
    EXPECT_FALSE(fs::exists(root_ / "sub" / "Moved.zq2"));
    EXPECT_EQ(dos::Delete("SUB\\MOVED.ZQ2"), -1);
    EXPECT_EQ(dos::Error(), dos::kFileNotFound);
    EXPECT_EQ(dos::Delete("SUB"), -1);
    EXPECT_TRUE(fs::is_directory(root_ / "sub"));

    fs::create_directory(base_ / "d");
    setenv("PC_DRIVE_D", (base_ / "d").c_str(), 1);
    // The new drive letter takes effect with the reset. The rename is then refused because the two
    // letters differ; the file is not copied instead.
    dos::Reset();
    EXPECT_EQ(dos::Rename("C:\\ICON.BAK", "D:\\ICON.BAK"), -1);
    EXPECT_EQ(dos::Error(), dos::kNotSameDevice);
}

// ---- Drives --------------------------------------------------------------------------------------

TEST_F(Dos, DrivesFromTheSettings) {
    // Drives are counted from 0 here: 0 is A:, 2 is C:, 3 is D:.
    EXPECT_TRUE(dos::DriveExists(2));
    EXPECT_TRUE(dos::DriveExists(0));  // a floppy drive is always there, even when empty
    EXPECT_FALSE(dos::DriveReady(0));
    EXPECT_FALSE(dos::DriveReady(1));
    EXPECT_FALSE(dos::DriveExists(3));
    char sector[512];
    EXPECT_EQ(dos::AbsRead(0, 1, 0, sector), -1);
    EXPECT_EQ(dos::Error(), dos::kNotReady);
    // The result is 5 although there is no D: yet, so only GetDrive tells whether the change took
    // place.
    EXPECT_EQ(dos::SetDrive(3), 5);
    EXPECT_EQ(dos::GetDrive(), 2);

    fs::create_directories(base_ / "d" / "sub");
    fs::create_directory(base_ / "a");
    setenv("PC_DRIVE_D", (base_ / "d").c_str(), 1);
    setenv("PC_DRIVE_A", (base_ / "a").c_str(), 1);
    dos::Reset();
    EXPECT_TRUE(dos::DriveReady(0));
    EXPECT_TRUE(dos::DriveReady(1));
    EXPECT_TRUE(dos::DriveReady(3));
    // The filler makes the zeros below count: they must have been written by AbsRead, over all 512
    // bytes.
    memset(sector, 0x55, sizeof sector);
    EXPECT_EQ(dos::AbsRead(1, 1, 0, sector), 0);
    EXPECT_TRUE(std::all_of(sector, sector + 512, [](char c) { return c == 0; }));

    // B: is the same floppy as A:
    FILE* f = dos::FOpen("A:\\DISK.TXT", "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_TRUE(fs::exists(base_ / "a" / "DISK.TXT"));
    EXPECT_TRUE(dos::Exists("B:\\DISK.TXT"));

    // each drive keeps its own current directory
    ASSERT_EQ(dos::ChDir("D:\\SUB"), 0);
    EXPECT_EQ(dos::GetCwd(), "C:\\");
    EXPECT_EQ(dos::GetCwd(4), "D:\\SUB");
    EXPECT_EQ(dos::GetCwd(5), "") << "no drive E:";
    dos::SetDrive(3);
    EXPECT_EQ(dos::GetCwd(), "D:\\SUB");
    EXPECT_EQ(dos::HostPath("X"), (base_ / "d" / "sub" / "X").string());
    // A letter without a backslash starts from that drive's own current directory, which for C: is
    // still the root.
    EXPECT_EQ(dos::HostPath("C:X"), (root_ / "X").string());
    EXPECT_EQ(dos::DosPath((base_ / "d" / "sub").string()), "D:\\SUB");
    // The folder is behind both A: and B:, and the answer is the first of them.
    EXPECT_EQ(dos::DosPath((base_ / "a").string()), "A:\\");
    EXPECT_EQ(dos::DosPath(base_.Path().string()), "");  // on no drive
}

// ---- Programs ------------------------------------------------------------------------------------

TEST_F(Dos, ExecStartsAProgramOfAnyName) {
    fs::create_directories(root_ / "launch" / "work");
    // The script reports its own path, its arguments, a variable and its directory, and its exit
    // code of 7 has to come back from Exec. The output name is relative, so the place where the
    // file appears shows where the program ran.
    Script(root_ / "launch" / "TLVKRNL.OVR",
           "printf '%s|%s|%s|%s' \"$0\" \"$*\" \"$DOS_TEST_CHILD\" \"$(pwd)\" > out.txt\nexit 7\n");
    Touch(root_ / "launch" / "data.ovr");  // not executable
    ASSERT_EQ(dos::ChDir("\\LAUNCH\\WORK"), 0);
    const int before = process_stub::before, after = process_stub::after;
    // A DOS command tail ends at the carriage return. The blanks separate arguments, so the double
    // one disappears when the script joins them again, and the Johab syllables arrive as UTF-8.
    const std::string tail = " one  two " + kHangeul + "\r";
    EXPECT_EQ(dos::Exec("C:\\LAUNCH\\tlvkrnl.ovr", tail.c_str()), 7);
    // The hooks around a program run once each. The script must also see before + 1 in
    // DOS_TEST_CHILD, so the first hook has to come before the start.
    EXPECT_EQ(process_stub::before, before + 1);
    EXPECT_EQ(process_stub::after, after + 1);
    const fs::path program = root_ / "launch" / "TLVKRNL.OVR";
    EXPECT_EQ(
        zqtest::ReadFile(root_ / "launch" / "work" / "out.txt"),
        program.string() + "|one two 한글|" + std::to_string(before + 1) + "|" + (root_ / "launch" / "work").string());
    EXPECT_EQ(dos::GetCwd(), "C:\\LAUNCH\\WORK");

    const std::string tooLong(128, 'x');
    // A missing file, one without the execute bit, a folder and a tail that is too long. The
    // result is -1, which no exit code of a program can be, as those run from 0 to 255.
    const struct {
        const char* path;
        const char* tail;
    } failures[] = {
        {"C:\\LAUNCH\\MISSING.EXE", ""},
        {"C:\\LAUNCH\\DATA.OVR", ""},
        {"C:\\LAUNCH", ""},
        {"C:\\LAUNCH\\TLVKRNL.OVR", tooLong.c_str()},
    };
    for (const auto& c : failures) EXPECT_EQ(dos::Exec(c.path, c.tail), -1) << c.path;
    EXPECT_FALSE(fs::exists(root_ / "launch" / "out.txt"));
}

TEST_F(Dos, BatchFileRunsInOneShell) {
    EXPECT_STREQ(dos::GetEnv("COMSPEC"), "C:\\COMMAND.COM");
    // The text is Johab and the file it writes must be UTF-8, so the batch file is converted
    // before the shell gets it.
    const std::string echo = "echo " + kHangeul + " > out.txt";
    // The cd has to last until the echo, or out.txt would land in home instead of work. That is
    // why the lines cannot each get a shell of their own. In the last row the code 3 shows that
    // nothing after Ctrl-Z is run, as the line there would give 9.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CRLF.BAT", "cd work\r\n\r\n" + echo + "\r\nexit 3\r\n"},
        {"LF.BAT", "cd work\n" + echo + "\nexit 3"},
        {"EOF.BAT", "cd work\n" + echo + "\nexit 3\x1A\r\nexit 9\r\n"},  // ends at Ctrl-Z
    };
    fs::create_directory(root_ / "home");
    for (const auto& c : cases) {
        // A fresh folder for each row, so that an out.txt left by the row before cannot pass for a
        // new one.
        fs::remove_all(root_ / "home" / "work");
        fs::create_directory(root_ / "home" / "work");
        Touch(root_ / c.name, c.text);
        ASSERT_EQ(dos::ChDir("C:\\HOME"), 0);
        const std::string tail = std::string("/c C:\\") + c.name + "\r";
        EXPECT_EQ(dos::Exec(dos::GetEnv("COMSPEC"), tail.c_str()), 3) << c.name;
        EXPECT_EQ(zqtest::ReadFile(root_ / "home" / "work" / "out.txt"), "한글\n") << c.name;
        // The cd inside the batch file moves the shell, not the caller.
        EXPECT_EQ(dos::GetCwd(), "C:\\HOME");
    }
    EXPECT_EQ(dos::Exec("\\command.com", "/C exit 5\r"), 5);
    const std::string direct = "/c printf " + kGa + " > direct.txt\r";
    EXPECT_EQ(dos::Exec("C:\\COMMAND.COM", direct.c_str()), 0);
    EXPECT_EQ(zqtest::ReadFile(root_ / "home" / "direct.txt"), "가");
    // A batch file that is not there gives the interpreter's own exit code of 1, not the -1 of a
    // program that could not be started.
    EXPECT_EQ(dos::Exec("C:\\COMMAND.COM", "/c NONE.BAT\r"), 1);
}

// A batch file another user could have made or changed would run their commands as this user's:
// the interpreter runs only a plain file of this user's in a folder no one else can write.
TEST_F(Dos, BatchFilesOfOthersOrInTheirReachAreNotRun) {
    constexpr uid_t kOther = 65534;
    // Makes a folder that only this user can enter and returns the path for a batch file in it.
    // Each case starts from this acceptable state and then breaks a single condition.
    const auto batch = [&](const char* dir) {
        fs::create_directories(root_ / dir);
        fs::permissions(root_ / dir, fs::perms::owner_all);
        return root_ / dir / "RUN.BAT";
    };
    const std::string ran = "echo ran >> " + (base_ / "ran.txt").string() + "\r\n";
    Touch(batch("mine"), ran);
    Touch(base_ / "profile", ran);
    // The file behind the link is a plain one of this user's, so it is the link itself that has to
    // be refused.
    fs::create_symlink(base_ / "profile", batch("link"));
    ASSERT_EQ(mkfifo(batch("fifo").c_str(), 0666), 0);
    Touch(batch("other"), ran);
    // Giving a file to another user takes root's rights on the host; without them the test stops
    // here.
    ASSERT_EQ(chown((root_ / "other" / "RUN.BAT").c_str(), kOther, kOther), 0);
    Touch(batch("shared"), ran);
    fs::permissions(root_ / "shared", fs::perms::all);
    Touch(batch("group"), ran);
    // Write access for the group alone is already too much, even while others have none.
    fs::permissions(root_ / "group", fs::perms::group_write, fs::perm_options::add);
    Touch(batch("theirs"), ran);
    // The batch file still belongs to this user, but the owner of a folder can replace what is in
    // it.
    ASSERT_EQ(chown((root_ / "theirs").c_str(), kOther, kOther), 0);
    const struct {
        const char* dir;
        bool runs;
    } cases[] = {
        {"mine", true},    {"link", false},  {"fifo", false},   {"other", false},
        {"shared", false}, {"group", false}, {"theirs", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        // Clears the trace of the row before, so that the file's presence speaks for this row
        // alone. Removing a missing file is no error.
        fs::remove(base_ / "ran.txt");
        const std::string path = std::string("C:\\") + c.dir + "\\RUN.BAT";
        testing::internal::CaptureStderr();
        // A FIFO would hold the interpreter for ever if it waited for someone to write into it.
        const int status = dos::Exec(dos::GetEnv("COMSPEC"), ("/c " + path + "\r").c_str());
        const std::string said = testing::internal::GetCapturedStderr();
        // A refusal looks like a failed command, with exit code 1, and the reason goes to standard
        // error.
        EXPECT_EQ(status, c.runs ? 0 : 1);
        EXPECT_EQ(fs::exists(base_ / "ran.txt"), c.runs);
        EXPECT_EQ(said,
                  c.runs ? "" : path + " is not run: it is not a plain file of yours in a folder only you can write\n");
    }
    EXPECT_TRUE(fs::is_fifo(root_ / "fifo" / "RUN.BAT"));
    // The file behind the link is neither changed nor, as its row shows, run.
    EXPECT_EQ(zqtest::ReadFile(base_ / "profile"), ran);
}

// Standard input taken from a descriptor (which it owns) for as long as it lives.
class StdinFrom {
public:
    // Members are initialised in the order of their declaration, and both before the body, so the
    // old input is saved before dup2 replaces it.
    explicit StdinFrom(int fd) : fd_(fd), saved_(dup(STDIN_FILENO)) { dup2(fd_, STDIN_FILENO); }
    ~StdinFrom() {
        // The old input goes back first; closing its copy earlier would leave nothing to restore
        // from.
        dup2(saved_, STDIN_FILENO);
        close(saved_);
        close(fd_);
    }
    // A copy would close the same descriptors a second time.
    StdinFrom(const StdinFrom&) = delete;
    StdinFrom& operator=(const StdinFrom&) = delete;

private:
    int fd_, saved_;
};

// An environment variable put back as it was when this ends.
class SavedVariable {
public:
    // Being unset and being empty are different states, so had_ is kept beside the value. The name
    // is held as a pointer and has to outlive the object, as a literal does.
    explicit SavedVariable(const char* name) : name_(name), had_(getenv(name) != nullptr) {
        // Copied into a string, because the pointer from getenv may no longer hold once the
        // variable is changed.
        if (had_) value_ = getenv(name);
    }
    ~SavedVariable() {
        if (had_) {
            setenv(name_, value_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    std::string value_;
};

TEST_F(Dos, ShellNeedsATerminalAndAShell) {
    // Declared first so that the variable is put back on every way out, including the skip and a
    // failed assertion.
    const SavedVariable savedShell("SHELL");
    Script(base_ / "shell", "pwd > \"$0.out\"\nexit 4\n");
    setenv("SHELL", (base_ / "shell").c_str(), 1);
    {
        // SHELL is valid here, so the refusal comes from the input, which is no terminal.
        const StdinFrom input(open("/dev/null", O_RDONLY));
        EXPECT_EQ(dos::Shell(), -1);
    }
    const int pty = posix_openpt(O_RDWR | O_NOCTTY);
    if (pty < 0) GTEST_SKIP() << "no pseudo terminal here";
    // Both calls have to come before the other end of the pseudo terminal can be opened.
    grantpt(pty);
    unlockpt(pty);
    {
        const StdinFrom input(open(ptsname(pty), O_RDWR | O_NOCTTY));
        // The reverse of the first case: a terminal is there, but no shell is named.
        unsetenv("SHELL");
        EXPECT_EQ(dos::Shell(), -1);
        setenv("SHELL", (base_ / "shell").c_str(), 1);
        fs::create_directory(root_ / "here");
        ASSERT_EQ(dos::ChDir("HERE"), 0);
        // The shell's own exit code comes back, and its output file shows that it started in the
        // DOS current directory.
        EXPECT_EQ(dos::Shell(), 4);
        EXPECT_EQ(zqtest::ReadFile(base_ / "shell.out"), (root_ / "here").string() + "\n");
    }
    // Closed after the block, when standard input no longer comes from the other end.
    close(pty);
}

}  // namespace
