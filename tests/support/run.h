// Runs a real program of the build as a user would start it, and reads back what it left.
//
//   const zqtest::Ran r = zqtest::RunProgram({.path = ZQ2_PROGRAM, .keys = "Right Enter", .cwd = dir.Path()});
//   EXPECT_EQ(r.status, 124);
//   EXPECT_EQ(r.shot.Index(20, 300), 1);
//
// The program starts from a clean environment (see environment.h) plus what the test names, with
// standard input on /dev/null unless the test asks for a terminal, and a watchdog of two minutes.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/screen.h"

namespace zqtest {

enum class Input {
    kNone,      // /dev/null
    kTerminal,  // a terminal of its own that nobody types on
};

// The fields in the order a designated initializer names them.
struct Program {
    std::filesystem::path path;              // the executable
    std::vector<std::string> args = {};      // its arguments
    std::optional<std::string> keys = {};    // the key script (PC_KEYS); none: no script is set
    std::map<std::string, std::string> env = {};        // more variables, NAME to value
    std::filesystem::path cwd = {};          // where it starts; empty: the test's current directory
    std::map<char, std::filesystem::path> drives = {};  // 'C' to the host directory of C: ...
    Input input = Input::kNone;
    bool shot = true;          // read the screen at the end (PC_SHOT) into Ran::shot
    bool mergeOutput = false;  // standard error goes to `out` too, interleaved as a terminal shows it
};

struct Ran {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
    Screen shot;  // the screen at the end; empty without one
    double cpuSeconds = 0;   // user and system time of the program and the programs it waited for
    double wallSeconds = 0;  // for benchmarks only: tests never time things
};

Ran RunProgram(const Program& program);

}  // namespace zqtest
