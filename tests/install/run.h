// Runs the installed programs as a user starts them: from a folder of the test's own, with a home,
// configuration and runtime directories of its own, and none of the settings of the test's run.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace installtest {

namespace fs = std::filesystem;
using zqtest::ReadFile;
using zqtest::WorkDir;
using zqtest::WriteFile;

// Where the install fixture put the suite.
inline const fs::path kPrefix = ZQ_PREFIX;

using zqtest::Ran;

// `argv` (argv[0] a path) in `cwd`, with `env` on top of a clean environment that also lacks the
// variables that decide where an installed program keeps its files.
inline Ran RunProgram(const std::vector<std::string>& argv, const fs::path& cwd,
                      const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> unset{"HOME", "TMPDIR"};
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).rfind("XDG_", 0) == 0)
            unset.emplace_back(std::string_view(*e).substr(0, std::string_view(*e).find('=')));
    return zqtest::RunProgram({.path = argv.at(0),
                               .args = {argv.begin() + 1, argv.end()},
                               .env = env,
                               .cwd = cwd,
                               .shot = false,
                               .unset = unset});
}

// Every path below `dir`, relative to it.
inline std::set<std::string> Tree(const fs::path& dir) {
    std::set<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(dir)) paths.insert(fs::relative(e.path(), dir).string());
    return paths;
}

}  // namespace installtest
