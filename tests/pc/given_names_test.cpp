// A program and the programs it starts share one meaning of every DOS name: a child sees the
// names its parent was given, and the parent takes back the names the child was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/hardware/machine.h"
#include "pc/services/dos.h"
#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;

// The probe with the commands, headless, in drive C:'s root `root`, and drive D: holding it.
zqtest::Ran Probe(const fs::path& root, const std::vector<std::string>& commands) {
    return zqtest::RunProgram({.path = PC_PROBE,
                               .args = commands,
                               .keys = "",
                               .cwd = root,
                               .drives = {{'C', root}, {'D', fs::path(PC_PROBE).parent_path()}},
                               .shot = false});
}

TEST(GivenNames, ParentAndChildShareThem) {
    const zqtest::WorkDir work;
    const fs::path& root = work.Path();
    fs::create_directory(root / "long-name-1");
    std::ofstream(root / "long-name-1" / "picture-one.zq2") << "one";

    // Each sibling sorts before the entries that were there: numbered afresh, each would take
    // the alias of an entry the program had seen.
    const zqtest::Ran r = Probe(root, {"cd:LONG-N~1", "find:*.*", "shell:mkdir ../long-name-0 && touch picture-0.zq2",
                                       "run:" PC_PROBE ":cwd find:*.* find:\\*.*", "shell:mkdir ../long-name--",
                                       "find:\\*.*", "host:\\LONG-N~2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "cd 0\n.\n..\nPICTUR~1.ZQ2\nstatus 0\n"
              // the child, in the parent's directory
              "C:\\LONG-N~1\n.\n..\nPICTUR~2.ZQ2\nPICTUR~1.ZQ2\nLONG-N~2\nLONG-N~1\nstatus 0\n"
              // the parent again, with the name the child gave
              "status 0\nLONG-N~3\nLONG-N~2\nLONG-N~1\n" +
                  (root / "long-name-0").string() + "\n");
}

// Host names may hold the bytes that end the state's lines and fields.
TEST(GivenNames, GoToTheChildWhateverBytesTheirHostNamesHold) {
    const std::vector<pc::dos::GivenName> names = {
        {"/tmp/a dir", "tab\there.txt", "TABHER~1.TXT"},
        {"/tmp/a dir", "new\nline%0A%.txt", "NEWLIN~1.TXT"},
        {"/tmp/100%\n", "a b", "AB~1"},
    };
    pc::dos::Reset();
    pc::dos::AdoptGivenNames(names);
    const std::string state = pc::SaveState(pc::TheMachine());
    pc::dos::Reset();
    pc::LoadState(state, &pc::TheMachine());
    std::vector<pc::dos::GivenName> back = pc::dos::GivenNamesSoFar();
    pc::dos::Reset();
    ASSERT_EQ(back.size(), names.size());
    for (const pc::dos::GivenName& n : names) {
        EXPECT_TRUE(std::any_of(back.begin(), back.end(), [&](const pc::dos::GivenName& b) {
            return b.dir == n.dir && b.host == n.host && b.dos == n.dos;
        })) << n.host;
    }
}

}  // namespace
