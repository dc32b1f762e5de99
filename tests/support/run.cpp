/*
 * Runs a program in a forked child and turns what it leaves into a Ran. The Running constructor
 * builds the environment, the argument arrays and the terminal before the fork, so that Start, in
 * the child, has little but system calls to make before the exec. Finish and Poll reap the child
 * with wait4 and pass the result to Collect, which sets ended_; the destructor reads that flag to
 * tell whether the pid is still its own to kill. Output goes through files in scratch_, so it can
 * be read during the run as well as after it.
 */
#include "tests/support/run.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "tests/support/environment.h"
#include "tests/support/workdir.h"

namespace zqtest {

namespace {

// A program that never waits for a key must not hold the tests up.
constexpr unsigned kWatchdogSeconds = 120;

// Later assignments win: an entry of program.env replaces the value that drives, keys or shot gave
// the same name, so env PC_KEYS=b beats keys "a".
std::vector<std::string> Environment(const Program& program, const fs::path& shot) {
    std::map<std::string, std::string> set;
    for (const auto& [drive, dir] : program.drives) set[std::string("PC_DRIVE_") + drive] = dir.string();
    if (program.keys) set["PC_KEYS"] = *program.keys;
    if (program.shot) set["PC_SHOT"] = shot.string();
    for (const auto& [name, value] : program.env) set[name] = value;
    std::vector<std::string> env;
    for (std::string& variable : CleanEnvironment()) {
        const std::string name = variable.substr(0, variable.find('='));
        // What the test sets takes the place of the inherited value: a program reads the first.
        const bool dropped = std::find(program.unset.begin(), program.unset.end(), name) != program.unset.end();
        // Only inherited variables are filtered by unset; a name that is also in program.env still
        // reaches the program, with the value given there.
        if (!dropped && !set.count(name)) env.push_back(std::move(variable));
    }
    for (const auto& [name, value] : set) env.push_back(name + "=" + value);
    return env;
}

// The pointers lead into the strings themselves, so the vector must outlive them and not change
// afterwards. The closing null is what exec takes as the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The name of a new terminal's far side; `terminal` is the near side, open until the run ends.
std::string OpenTerminal(int* terminal) {
    // Held here alone, so that closing it hangs the terminal up.
    *terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (*terminal < 0 || grantpt(*terminal) != 0 || unlockpt(*terminal) != 0)
        throw std::runtime_error("no terminal for the program");
    return ptsname(*terminal);
}

// In the child: only calls that are safe between fork and exec.
[[noreturn]] void Start(const Program& program, const std::string& input, const fs::path& out, const fs::path& err,
                        char** argv, char** envp) {
    const bool terminal = program.input == Input::kTerminal;
    // Leading a new session makes the child's pid the session id that SessionMembers looks for,
    // and lets it take a controlling terminal below.
    if ((program.ownSession || terminal) && setsid() < 0) _exit(126);
    if (!program.cwd.empty() && chdir(program.cwd.c_str()) != 0) _exit(126);
    const int in = open(input.c_str(), terminal ? O_RDWR : O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sharing one open file gives both streams one write position; two separate opens would
    // overwrite each other's text.
    const int e = program.mergeOutput ? o : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
    if (terminal && ioctl(0, TIOCSCTTY, 0) != 0) _exit(126);
    const Limits& l = program.limits;
    const rlimit memory{l.memory, l.memory}, fileSize{l.fileSize, l.fileSize};
    if (l.memory != 0 && setrlimit(RLIMIT_AS, &memory) != 0) _exit(126);
    if (l.fileSize != 0 && (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &fileSize) != 0)) _exit(126);
    // The alarm outlives the exec: a program it ends by SIGALRM (14) gives status 142.
    alarm(kWatchdogSeconds);
    execvpe(argv[0], argv, envp);  // a wrapper is found along PATH
    _exit(127);
}

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The processes of session `id` that have not ended (a zombie has).
std::vector<pid_t> SessionMembers(pid_t id) {
    std::vector<pid_t> members;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // After the name in parentheses: state, parent, group, session.
        const std::string stat = ReadFile(entry.path() / "stat");
        // The name may itself hold blanks or parentheses: in "12 (a) b) S 1 12 12" only the last
        // ')' leaves the fields in place.
        const size_t end = stat.rfind(')');
        // A process that ended after the directory was listed gives an empty text here.
        if (end == std::string::npos) continue;
        char state = 0;
        long parent = 0, group = 0, session = 0;
        if (std::sscanf(stat.c_str() + end + 1, " %c %ld %ld %ld", &state, &parent, &group, &session) == 4 &&
            session == id && state != 'Z')
            members.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return members;
}

}  // namespace

Running::Running(const Program& program) : ownSession_(program.ownSession || program.input == Input::kTerminal) {
    scratch_ = std::make_unique<WorkDir>();
    const fs::path out = *scratch_ / "out", err = *scratch_ / "err", shot = *scratch_ / "shot.png";
    std::vector<std::string> args = program.wrapper, env = Environment(program, shot);
    args.push_back(program.path.string());
    args.insert(args.end(), program.args.begin(), program.args.end());
    // Taken once both vectors are complete, since adding a string later could move the ones
    // pointed to.
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    const std::string input = program.input == Input::kTerminal ? OpenTerminal(&terminal_) : "/dev/null";
    startSeconds_ = Seconds();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + program.path.string());
    if (pid_ == 0) Start(program, input, out, err, argv.data(), envp.data());
}

Running::~Running() {
    // Done even when the program itself has ended, because processes it left behind may still be
    // in the session.
    if (ownSession_)
        for (const pid_t member : SessionMembers(pid_)) kill(member, SIGKILL);
    if (!ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
}

std::string Running::OutSoFar() const { return ReadFile(*scratch_ / "out"); }
std::string Running::ErrSoFar() const { return ReadFile(*scratch_ / "err"); }

bool Running::SessionGone() const { return SessionMembers(pid_).empty(); }

void Running::Type(const std::string& keys) const {
    if (terminal_ >= 0 && write(terminal_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        throw std::runtime_error("cannot type on the program's terminal");
}

void Running::HangUp() {
    if (terminal_ >= 0) close(terminal_);
    // Keeps a later Type, HangUp or destructor away from a descriptor number that may have been
    // given out again.
    terminal_ = -1;
}

Ran Running::Collect(int status, const struct rusage& usage) {
    ended_ = true;
    Ran r;
    r.wallSeconds = Seconds() - startSeconds_;
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    r.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    r.peakMiB = double(usage.ru_maxrss) / 1024;  // kilobytes
    // Killed by SIGKILL (9) gives 137, the same as a program that exits with 137.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(*scratch_ / "out");
    r.err = ReadFile(*scratch_ / "err");
    r.shot = Screen(*scratch_ / "shot.png");
    return r;
}

Ran Running::Finish() {
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    return Collect(status, usage);
}

std::optional<Ran> Running::Poll() {
    int status = 0;
    rusage usage{};
    // Nothing is returned both while the program runs and after its run was handed out; testing
    // ended_ first avoids waiting for a reaped pid.
    if (ended_ || wait4(pid_, &status, WNOHANG, &usage) != pid_) return std::nullopt;
    return Collect(status, usage);
}

Ran RunProgram(const Program& program) { return Running(program).Finish(); }

}  // namespace zqtest
