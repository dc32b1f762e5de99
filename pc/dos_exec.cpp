// Program start, the command interpreter and the DOS shell. Children are started with an
// argument vector (never through a command line we build), in the host directory of the
// current DOS directory, and waited for.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "pc/dos.h"
#include "pc/dos_internal.h"
#include "pc/johab.h"
#include "pc/process.h"

extern char** environ;

namespace pc::dos {
namespace detail {
namespace {

// A DOS command tail holds 127 bytes after its length byte, the closing CR included.
constexpr size_t kMaxTail = 127;
constexpr char kEndOfText = 0x1A;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()))) s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    s = Trim(s);
    while (!s.empty()) {
        size_t n = 0;
        while (n < s.size() && !IsBlank(s[n])) ++n;
        words.emplace_back(s.substr(0, n));
        s = Trim(s.substr(n));
    }
    return words;
}

bool IsProgram(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The host environment with the entries pc::process adds for the child, which win.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (std::string& add : process::ChildEnvironment()) {
        const std::string prefix = add.substr(0, add.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; });
        env.push_back(std::move(add));
    }
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// While a child runs, Ctrl-C and Ctrl-\ are its own: this program ignores them, as DOS's
// parent goes on when Ctrl-Break ends the child. The child gets them back unless this program
// was started with them ignored.
class KeyboardSignalsToChild {
public:
    KeyboardSignalsToChild() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &savedInt_);
        sigaction(SIGQUIT, &ignore, &savedQuit_);
    }
    ~KeyboardSignalsToChild() {
        sigaction(SIGINT, &savedInt_, nullptr);
        sigaction(SIGQUIT, &savedQuit_, nullptr);
    }
    KeyboardSignalsToChild(const KeyboardSignalsToChild&) = delete;
    KeyboardSignalsToChild& operator=(const KeyboardSignalsToChild&) = delete;

    void Restore(sigset_t* set) const {
        sigemptyset(set);
        if (savedInt_.sa_handler != SIG_IGN) sigaddset(set, SIGINT);
        if (savedQuit_.sa_handler != SIG_IGN) sigaddset(set, SIGQUIT);
    }

private:
    struct sigaction savedInt_ {
    }, savedQuit_{};
};

class SpawnSettings {
public:
    SpawnSettings(const std::string& cwd, const KeyboardSignalsToChild& signals) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addchdir_np(&actions_, cwd.c_str());
        posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        signals.Restore(&defaults);
        sigaddset(&defaults, SIGPIPE);  // the window has this program ignore it; the child does not
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Starts argv[0] (a host path) in the current DOS directory and waits for it: its exit
// status, 128 + the signal that ended it, or -1 when it could not start.
int Run(std::vector<std::string> argv) {
    fflush(nullptr);
    process::BeforeChild();
    std::vector<std::string> env = ChildEnvironment();
    const std::vector<char*> args = Pointers(argv), envp = Pointers(env);
    int status = -1;
    {
        const KeyboardSignalsToChild signals;
        const SpawnSettings settings(CurrentHostDir(), signals);
        pid_t pid;
        const int error =
            posix_spawn(&pid, args[0], settings.actions(), settings.attributes(), args.data(), envp.data());
        if (error != 0) {
            Fail(error == ENOENT ? kFileNotFound : kAccessDenied);
        } else {
            process::ChildStarted(pid);
            int wstatus = 0;
            while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {}
            status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        }
    }
    process::AfterChild();
    return status;
}

std::string InterpreterHost() {
    const char* comspec = getenv("COMSPEC");
    return comspec && IsProgram(comspec) ? comspec : "/bin/sh";
}

// A batch file's lines, CR LF or LF, up to DOS's end-of-text mark, as one UTF-8 shell script.
bool ReadBatch(const std::string& dosPath, std::string* script) {
    FILE* file = FOpen(dosPath.c_str(), "rb");
    if (!file) return false;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    fclose(file);
    text = text.substr(0, text.find(kEndOfText));
    script->clear();
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view line = std::string_view(text).substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        *script += johab::ToUtf8(line) + "\n";
        begin = end + 1;
    }
    return true;
}

bool EndsWithBat(const std::string& name) { return name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".BAT"; }

int RunInterpreter(std::string_view tail) {
    const std::string shell = InterpreterHost();
    tail = Trim(tail);
    const bool command = tail.size() >= 2 && tail[0] == '/' && (tail[1] == 'c' || tail[1] == 'C') &&
                         (tail.size() == 2 || IsBlank(tail[2]));
    if (!command) return Run({shell});
    const std::string_view line = Trim(tail.substr(2));
    if (line.empty()) return 0;
    const size_t verbEnd = std::min(line.find_first_of(" \t"), line.size());
    const std::string verb(line.substr(0, verbEnd));
    if (EndsWithBat(verb)) {
        std::string script;
        if (!ReadBatch(verb, &script)) {
            fprintf(stderr, "Bad command or file name\n");
            return 1;
        }
        return Run({shell, "-c", script});
    }
    return Run({shell, "-c", johab::ToUtf8(line)});
}

}  // namespace
}  // namespace detail

using namespace detail;

int Exec(const char* path, const char* tail) {
    const std::string_view args = tail ? tail : "";
    if (args.size() > kMaxTail) return Fail(kInvalidFunction);
    if (FullDosPath(path) == kInterpreter) return RunInterpreter(args);
    Location where;
    if (!Resolve(path, &where)) return -1;
    if (where.given.empty() || where.host.empty()) return Fail(kFileNotFound);
    const std::string program = where.HostPath();
    if (!IsProgram(program)) return Fail(kAccessDenied);
    std::vector<std::string> argv = {program};
    for (const std::string& word : Words(args)) argv.push_back(johab::ToUtf8(word));
    return Run(std::move(argv));
}

int Shell() {
    const char* shell = getenv("SHELL");
    if (!shell || !*shell || !isatty(STDIN_FILENO)) return Fail(kFileNotFound);
    return Run({shell});
}

}  // namespace pc::dos
