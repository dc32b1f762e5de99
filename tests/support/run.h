// Runs a real program of the build as a user would start it, and reads back what it left.
//
//   const zqtest::Ran r = zqtest::RunProgram({.path = ZQ2_PROGRAM, .keys = "Right Enter", .cwd = dir.Path()});
//   EXPECT_EQ(r.status, 124);
//   EXPECT_EQ(r.shot.Index(20, 300), 1);
//
// The program starts from a clean environment (see environment.h) plus what the test names, with
// standard input on /dev/null unless the test asks for a terminal, and a watchdog of two minutes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/screen.h"
#include "tests/support/workdir.h"

namespace zqtest {

enum class Input {
    kNone,      // /dev/null
    kTerminal,  // a terminal of its own that nobody types on, its controlling terminal in a session of its own
};

// Limits on what the program may take, 0 for none: its address space, and the size of a file it
// writes (a write beyond fails with EFBIG instead of raising SIGXFSZ).
struct Limits {
    uint64_t memory = 0;
    uint64_t fileSize = 0;
};

// The fields in the order a designated initializer names them.
struct Program {
    std::filesystem::path path;                         // the executable
    std::vector<std::string> args = {};                 // its arguments
    std::optional<std::string> keys = {};               // the key script (PC_KEYS); none: no script is set
    std::map<std::string, std::string> env = {};        // more variables, NAME to value
    std::filesystem::path cwd = {};                     // where it starts; empty: the test's current directory
    std::map<char, std::filesystem::path> drives = {};  // 'C' to the host directory of C: ...
    Input input = Input::kNone;
    bool shot = true;                       // read the screen at the end (PC_SHOT) into Ran::shot
    bool mergeOutput = false;               // standard error goes to `out` too, interleaved as a terminal shows it
    std::vector<std::string> wrapper = {};  // a command that runs the program ("strace", "-o", ...)
    std::vector<std::string> unset = {};    // more of the caller's variables it must not see (HOME ...)
    Limits limits = {};
    bool ownSession = false;  // in a session of its own (as with a terminal), which goes whole when the run goes
};

struct Ran {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
    Screen shot;             // the screen at the end; empty without one
    double cpuSeconds = 0;   // user and system time of the program and the programs it waited for
    double wallSeconds = 0;  // for benchmarks only: tests never time things
    double peakMiB = 0;      // for benchmarks: the largest resident size of the program or its children
};

Ran RunProgram(const Program& program);

// A program started in the background, for tests that act on it while it runs (a signal, a kill,
// the X server going away); Finish waits for it and reads what it left. A program still running
// when the object goes is killed.
class Running {
public:
    explicit Running(const Program& program);
    // Kills what is left of it: the program, or every process of its session.
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    int Pid() const { return pid_; }
    // What it printed so far.
    std::string OutSoFar() const;
    std::string ErrSoFar() const;
    // The run once the program ended: Finish waits for the end, Poll only looks.
    Ran Finish();
    std::optional<Ran> Poll();
    // In a session of its own: no process of the session is left, whatever process group the
    // program put it in.
    bool SessionGone() const;
    // With a terminal: `keys` typed on it (Ctrl-C is "\x03"), and the terminal going away under the
    // program, as when its window is closed.
    void Type(const std::string& keys) const;
    void HangUp();

private:
    Ran Collect(int status, const struct rusage& usage);

    std::unique_ptr<WorkDir> scratch_;  // the captures and the screenshot
    int pid_ = -1;
    bool ownSession_ = false;
    bool ended_ = false;
    int terminal_ = -1;
    double startSeconds_ = 0;
};

}  // namespace zqtest
