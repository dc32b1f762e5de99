// A DOS name, once given, keeps meaning the same host entry while the directory changes around
// it: siblings with the same stem, entries that go away and come back, names a child gave.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/services/dos.h"
#include "tests/dos/drive.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;
namespace dos = pc::dos;

void Touch(const fs::path& p, const std::string& content = "") { std::ofstream(p, std::ios::binary) << content; }

class GivenNames : public dostest::DriveTest {
protected:
    static bool Write(const std::string& dosName, const std::string& text) {
        FILE* f = dos::FOpen(dosName.c_str(), "wb");
        if (!f) return false;
        fputs(text.c_str(), f);
        return fclose(f) == 0;
    }
};

// The editor's case: its directory is LONG-N~1, and a sibling that sorts first appears. Going
// back to the directory by the name it showed, and the files in it, stay where they were.
TEST_F(GivenNames, ASiblingWithTheSameStemMovesNoCurrentDirectory) {
    fs::create_directory(root_ / "long-name-1");
    Touch(root_ / "long-name-1" / "BAD.ZQ2", "mine");
    ASSERT_EQ(dos::ChDir("C:\\LONG-N~1"), 0);
    const std::string shown = dos::GetCwd();
    EXPECT_EQ(shown, "C:\\LONG-N~1");

    fs::create_directory(root_ / "long-name-0");
    Touch(root_ / "long-name-0" / "BAD.ZQ2", "theirs");
    EXPECT_EQ(Find("C:\\*.*"), (std::vector<std::string>{"LONG-N~2", "LONG-N~1"}));
    ASSERT_EQ(dos::ChDir("\\"), 0);
    ASSERT_EQ(dos::ChDir(shown.c_str()), 0);
    EXPECT_EQ(dos::GetCwd(), shown);
    ASSERT_TRUE(Write("BAD.ZQ2", "saved"));
    ASSERT_TRUE(Write("C:\\LONG-N~1\\OTHER.ZQ2", "also"));
    EXPECT_EQ(zqtest::ReadFile(root_ / "long-name-1" / "BAD.ZQ2"), "saved");
    EXPECT_EQ(zqtest::ReadFile(root_ / "long-name-1" / "OTHER.ZQ2"), "also");
    EXPECT_EQ(zqtest::ReadFile(root_ / "long-name-0" / "BAD.ZQ2"), "theirs");
    EXPECT_EQ(dos::HostPath("C:\\LONG-N~2\\BAD.ZQ2"), (root_ / "long-name-0" / "BAD.ZQ2").string());
    EXPECT_EQ(dos::DosPath((root_ / "long-name-1").string()), "C:\\LONG-N~1");
}

// Files keep their names too, whether an alias or an 8.3 name in another case that a newcomer
// would have taken by sorting first.
TEST_F(GivenNames, ANewcomerNeverTakesAFilesName) {
    const struct {
        const char* host;
        const char* dos;
        const char* newcomer;
        const char* newcomerDos;
    } cases[] = {
        {"longname1.zq2", "LONGNA~1.ZQ2", "longname0.zq2", "LONGNA~2.ZQ2"},
        {"Icon.zq2", "ICON.ZQ2", "ICON.ZQ2", "ICON~1.ZQ2"},
        {"readme", "README", "README", "README~1"},
        {"two words.txt", "TWOWOR~1.TXT", "two wor.txt", "TWOWOR~2.TXT"},
        {"LONG-N~1", "LONG-N~1", "long-name", "LONG-N~2"},  // a host name that looks like an alias
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        dos::Reset();
        fs::remove_all(root_);
        fs::create_directory(root_);
        Touch(root_ / c.host, "old");
        EXPECT_EQ(Find("*.*"), std::vector<std::string>{c.dos});
        Touch(root_ / c.newcomer, "new");
        EXPECT_EQ(dos::HostPath(c.dos), (root_ / c.host).string());
        EXPECT_EQ(dos::HostPath(c.newcomerDos), (root_ / c.newcomer).string());
        ASSERT_TRUE(Write(c.dos, "saved"));
        EXPECT_EQ(zqtest::ReadFile(root_ / c.host), "saved");
        EXPECT_EQ(zqtest::ReadFile(root_ / c.newcomer), "new");
        EXPECT_EQ(dos::DosPath((root_ / c.newcomer).string()), std::string("C:\\") + c.newcomerDos);
    }
}

// A name that went away is not handed to another entry: a file made under it gets the host
// name it stood for, and a newcomer gets a number never given in that directory.
TEST_F(GivenNames, ARemovedEntrysAliasIsNotReused) {
    Touch(root_ / "longname1.zq2", "one");
    Touch(root_ / "longname2.zq2", "two");
    EXPECT_EQ(Find("*.ZQ2"), (std::vector<std::string>{"LONGNA~1.ZQ2", "LONGNA~2.ZQ2"}));
    ASSERT_EQ(dos::Delete("LONGNA~1.ZQ2"), 0);
    ASSERT_EQ(dos::Rename("LONGNA~2.ZQ2", "LONGNA~2.BAK"), 0);
    EXPECT_FALSE(dos::Exists("LONGNA~1.ZQ2"));
    Touch(root_ / "longname3.zq2", "three");
    EXPECT_EQ(Find("*.ZQ2"), std::vector<std::string>{"LONGNA~3.ZQ2"});
    EXPECT_FALSE(dos::Exists("LONGNA~1.ZQ2"));

    // saving under the old names, as the editor does after its backup
    ASSERT_TRUE(Write("LONGNA~1.ZQ2", "one again"));
    ASSERT_TRUE(Write("LONGNA~2.ZQ2", "two again"));
    EXPECT_EQ(zqtest::ReadFile(root_ / "longname1.zq2"), "one again");
    EXPECT_EQ(zqtest::ReadFile(root_ / "longname2.zq2"), "two again");
    EXPECT_EQ(zqtest::ReadFile(root_ / "LONGNA~2.BAK"), "two");
    EXPECT_EQ(zqtest::ReadFile(root_ / "longname3.zq2"), "three");
    EXPECT_EQ(Find("*.ZQ2"), (std::vector<std::string>{"LONGNA~1.ZQ2", "LONGNA~2.ZQ2", "LONGNA~3.ZQ2"}));

    // a directory made under a name that went away is the entry it stood for
    fs::create_directory(root_ / "directory-one");
    EXPECT_EQ(Find("DIRECT~1"), std::vector<std::string>{"DIRECT~1"});
    fs::remove(root_ / "directory-one");
    ASSERT_EQ(dos::MkDir("DIRECT~1"), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "directory-one"));
    EXPECT_FALSE(fs::exists(root_ / "DIRECT~1"));
}

// What a child takes over: the names the parent gave, however the directory changed since.
TEST_F(GivenNames, AdoptedNamesMeanWhatTheyMeantToTheirGiver) {
    fs::create_directory(root_ / "long-name-1");
    Touch(root_ / "long-name-1" / "picture-one.zq2");
    ASSERT_EQ(dos::ChDir("LONG-N~1"), 0);
    EXPECT_EQ(Find("*.*", 0), std::vector<std::string>{"PICTUR~1.ZQ2"});
    const std::vector<dos::GivenName> given = dos::GivenNamesSoFar();

    dos::Reset();
    fs::create_directory(root_ / "long-name-0");
    Touch(root_ / "long-name-1" / "picture-0.zq2");
    dos::AdoptGivenNames(given);
    EXPECT_EQ(dos::HostPath("C:\\LONG-N~1\\PICTUR~1.ZQ2"), (root_ / "long-name-1" / "picture-one.zq2").string());
    EXPECT_EQ(dos::HostPath("C:\\LONG-N~2"), (root_ / "long-name-0").string());
    EXPECT_EQ(dos::HostPath("C:\\LONG-N~1\\PICTUR~2.ZQ2"), (root_ / "long-name-1" / "picture-0.zq2").string());

    // what was given here first stays when the same entry or name comes again from elsewhere
    dos::AdoptGivenNames({{root_.string(), "long-name-0", "LONG-N~7"}, {root_.string(), "long-name-9", "LONG-N~1"}});
    EXPECT_EQ(dos::DosPath((root_ / "long-name-0").string()), "C:\\LONG-N~2");
    EXPECT_EQ(dos::HostPath("C:\\LONG-N~1"), (root_ / "long-name-1").string());
}

}  // namespace
