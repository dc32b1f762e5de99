// The real zq2 with drive C: at a test's directory, started in a directory below it that holds a
// copy of the resource file: run to its end, or in the background for the tests that end the
// session under the program or kill it in the middle of a save.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/editor_file/boxes.h"
#include "tests/support/run.h"

namespace filetest {

using zqtest::Ran;
using zqtest::Running;

struct Run {
    fs::path root;    // drive C:
    std::string cwd;  // below the root
    std::string keys;
    std::map<std::string, std::string> env = {};  // more settings
    std::vector<std::string> args = {};           // the command line after the program's name
    std::vector<std::string> wrapper = {};        // a command that runs it (strace ...)
};

inline zqtest::Program Zq2(const Run& run) {
    const fs::path cwd = run.root / run.cwd;
    fs::create_directories(cwd);
    if (!fs::exists(cwd / "ZQ2.ZQT")) fs::copy_file(ZQ2_RESOURCES, cwd / "ZQ2.ZQT");
    return {.path = ZQ2_PROGRAM,
            .args = run.args,
            .keys = run.keys,
            .env = run.env,
            .cwd = cwd,
            .drives = {{'C', run.root}},
            .wrapper = run.wrapper};
}

inline Ran RunZq2(const Run& run) { return zqtest::RunProgram(Zq2(run)); }

// Every host name in a directory, hidden ones included, sorted.
inline std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace filetest
