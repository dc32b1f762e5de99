// Runs the installed programs as a user starts them: from a folder of the test's own, with a home,
// configuration and runtime directories of its own, and none of the settings of the test's run.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/editor_file/files.h"

namespace installtest {

namespace fs = std::filesystem;
using filetest::Read;
using filetest::TempDir;
using filetest::Write;

// Where the install fixture put the suite.
inline const fs::path kPrefix = ZQ_PREFIX;

struct Ran {
    int status = -1;  // exit status, or 128 + signal
    std::string out, err;
};

// `argv` (argv[0] a path) in `cwd`, with `env` on top of this process's environment less the
// variables that would change what the programs do.
inline Ran RunProgram(const std::vector<std::string>& argv, const fs::path& cwd,
                      const std::map<std::string, std::string>& env = {}) {
    const TempDir outputs;
    const fs::path out = outputs / "out", err = outputs / "err";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0 || !freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr) ||
            !freopen("/dev/null", "r", stdin))
            _exit(120);
        std::vector<std::string> names;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string name = std::string(*e).substr(0, std::string(*e).find('='));
            if (name.rfind("PC_", 0) == 0 || name.rfind("XDG_", 0) == 0 || name == "DISPLAY" ||
                name == "WAYLAND_DISPLAY" || name == "HOME" || name == "TMPDIR" || name == "COMSPEC")
                names.push_back(name);
        }
        for (const std::string& name : names) unsetenv(name.c_str());
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        alarm(120);  // a program that never waits for a key must not hold the tests up
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), Read(out), Read(err)};
}

// Every path below `dir`, relative to it.
inline std::set<std::string> Tree(const fs::path& dir) {
    std::set<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(dir)) paths.insert(fs::relative(e.path(), dir).string());
    return paths;
}

}  // namespace installtest
