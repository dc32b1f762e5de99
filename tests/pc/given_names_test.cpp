// A program and the programs it starts share one meaning of every DOS name: a child sees the
// names its parent was given, and the parent takes back the names the child was given.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/dos.h"
#include "pc/machine.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string out;
};

// The probe with the commands, headless, in drive C:'s root `root`, and drive D: holding it.
Ran Probe(const fs::path& root, const std::vector<std::string>& commands) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PC_", 0) != 0) env.emplace_back(*e);
    env.push_back("PC_KEYS=");
    env.push_back("PC_DRIVE_C=" + root.string());
    env.push_back("PC_DRIVE_D=" + fs::path(PC_PROBE).parent_path().string());
    std::vector<std::string> args{PC_PROBE};
    args.insert(args.end(), commands.begin(), commands.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Ran r;
    char chunk[4096];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) r.out.append(chunk, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

TEST(GivenNames, ParentAndChildShareThem) {
    std::string tmpl = (fs::temp_directory_path() / "pc-names.XXXXXX").string();
    const fs::path root = fs::canonical(mkdtemp(tmpl.data()));
    fs::create_directory(root / "long-name-1");
    std::ofstream(root / "long-name-1" / "picture-one.zq2") << "one";

    // Each sibling sorts before the entries that were there: numbered afresh, each would take
    // the alias of an entry the program had seen.
    const Ran r = Probe(root, {"cd:LONG-N~1", "find:*.*", "shell:mkdir ../long-name-0 && touch picture-0.zq2",
                               "run:" PC_PROBE ":cwd find:*.* find:\\*.*", "shell:mkdir ../long-name--",
                               "find:\\*.*", "host:\\LONG-N~2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "cd 0\n.\n..\nPICTUR~1.ZQ2\nstatus 0\n"
                     // the child, in the parent's directory
                     "C:\\LONG-N~1\n.\n..\nPICTUR~2.ZQ2\nPICTUR~1.ZQ2\nLONG-N~2\nLONG-N~1\nstatus 0\n"
                     // the parent again, with the name the child gave
                     "status 0\nLONG-N~3\nLONG-N~2\nLONG-N~1\n" +
                         (root / "long-name-0").string() + "\n");
    fs::remove_all(root);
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
