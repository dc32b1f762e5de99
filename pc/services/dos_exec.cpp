// Program start, the command interpreter and the DOS shell. Children are started with an
// argument vector (never through a command line we build), in the host directory of the
// current DOS directory, and waited for.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "pc/host/private_dir.h"
#include "pc/host/process.h"
#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"
#include "pc/services/dos_job.h"
#include "pc/services/johab.h"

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

class SpawnSettings {
public:
    explicit SpawnSettings(const std::string& cwd) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addchdir_np(&actions_, cwd.c_str());
        posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);  // the window has this program ignore it; the child does not
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
        job::Prepare(&attributes_, &actions_);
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
        const SpawnSettings settings(CurrentHostDir());
        pid_t pid;
        const int error =
            posix_spawn(&pid, args[0], settings.actions(), settings.attributes(), args.data(), envp.data());
        if (error != 0) {
            Fail(error == ENOENT ? kFileNotFound : kAccessDenied);
        } else {
            const int wstatus = job::Wait(pid);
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

enum class Batch { kRead, kMissing, kRefused };

// A batch file that another user made, or could have put in place or changed, would run that
// user's commands as this one's: only a plain file of this user's, in a folder of this user's that
// no one else can write, is read. It is opened without following a link and without waiting on a
// FIFO, and the folder and the file checked are the ones read.
Batch ReadHostBatch(const std::string& hostPath, std::string* text) {
    const size_t slash = hostPath.rfind('/');
    const std::string dir = slash == 0 ? "/" : hostPath.substr(0, slash), name = hostPath.substr(slash + 1);
    const int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return Batch::kMissing;
    struct stat st;
    const bool ownFolder = fstat(folder, &st) == 0 && install::OnlyMine(st);
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    close(folder);
    if (fd < 0) return errno == ENOENT ? Batch::kMissing : Batch::kRefused;
    const bool ownFile = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
    char buffer[4096];
    for (ssize_t n; ownFolder && ownFile && (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n > 0) text->append(buffer, static_cast<size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    close(fd);
    return ownFolder && ownFile ? Batch::kRead : Batch::kRefused;
}

// A batch file's lines, CR LF or LF, up to DOS's end-of-text mark, as one UTF-8 shell script.
Batch ReadBatch(const std::string& dosPath, std::string* script) {
    Location where;
    if (!Resolve(dosPath.c_str(), &where) || where.host.empty()) return Batch::kMissing;
    std::string text;
    if (const Batch read = ReadHostBatch(where.HostPath(), &text); read != Batch::kRead) return read;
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
    return Batch::kRead;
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
        const Batch read = ReadBatch(verb, &script);
        if (read == Batch::kRead) return Run({shell, "-c", script});
        if (read == Batch::kMissing)
            fprintf(stderr, "Bad command or file name\n");
        else
            fprintf(stderr, "%s is not run: it is not a plain file of yours in a folder only you can write\n",
                    johab::ToUtf8(verb).c_str());
        return 1;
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
