// A real program of the suite started in a window on the test's own X server, in a directory
// of its own, with its output kept in files; the test watches it from outside as a user would.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace sdltest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A file of the build's install directory.
inline std::string Dist(const char* name) { return std::string(ZQ_DIST) + "/" + name; }

// The launcher's two programs and the fonts it needs beside them.
inline std::vector<std::string> LauncherFiles() {
    return {Dist("tlv"), Dist("TLVKRNL.OVR"), Dist("hangul.fnt"), Dist("english.fnt"), Dist("special.fnt"),
            Dist("hanja.fnt")};
}

// A directory of the test's own, removed with everything in it at the end.
class TestDir {
public:
    TestDir() {
        std::string name = (fs::temp_directory_path() / "zq-window-XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~TestDir() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& Path() const { return path_; }
    // Programs and their files, copied in as a program finds its own beside it (through a link
    // the launcher's kernel would find the original's directory).
    void CopyIn(const std::vector<std::string>& files) const {
        for (const fs::path file : files) fs::copy_file(file, path_ / file.filename());
    }

private:
    fs::path path_;
};

class WindowProgram {
public:
    // Starts argv in `dir`, which is its drive C:, on `display`, in a process group of its own,
    // with the environment less every setting of ours plus `env` ("NAME=VALUE"). The speaker
    // plays into nothing unless `env` names an audio driver.
    WindowProgram(const TestDir& dir, const std::string& display, std::vector<std::string> argv,
                  const std::vector<std::string>& env)
        : out_(dir / "stdout.txt"), err_(dir / "stderr.txt") {
        // A program sees the first entry of a name: `env` before the defaults.
        std::vector<std::string> environment = env;
        environment.insert(environment.end(), {"PC_DISPLAY=sdl", "SDL_AUDIODRIVER=dummy", "DISPLAY=" + display,
                                               "PC_DRIVE_C=" + dir.Path().string()});
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            const bool ours = v.rfind("PC_", 0) == 0 || v.rfind("SDL_", 0) == 0 || v.rfind("DISPLAY=", 0) == 0 ||
                              v.rfind("WAYLAND_DISPLAY=", 0) == 0 || v.rfind("ALSA_", 0) == 0;
            if (!ours) environment.push_back(v);
        }
        std::vector<char*> args, envp;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.Path().c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        if (posix_spawn(&pid_, args[0], &actions, &attributes, args.data(), envp.data()) != 0) pid_ = 0;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    // Whatever is left of the program and what it started does not outlive the test.
    ~WindowProgram() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGKILL);
        if (!status_) waitpid(pid_, nullptr, 0);
    }
    WindowProgram(const WindowProgram&) = delete;
    WindowProgram& operator=(const WindowProgram&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // True once `file` exists (a screenshot of the key script says the program waits for keys);
    // false when the program ended first or the generous `limit` passed.
    bool WaitForFile(const fs::path& file, std::chrono::seconds limit = std::chrono::seconds(60)) {
        for (const auto end = std::chrono::steady_clock::now() + limit; !fs::exists(file);) {
            if (Ended() || std::chrono::steady_clock::now() > end) return fs::exists(file);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The exit status (128 + signal when one ended it), or nothing when it is still running
    // after the generous `limit`.
    std::optional<int> WaitForEnd(std::chrono::seconds limit = std::chrono::seconds(30)) {
        for (const auto end = std::chrono::steady_clock::now() + limit; !Ended();) {
            if (std::chrono::steady_clock::now() > end) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }

    // Processor time of the program and of the programs it waited for, once it ended.
    double CpuSeconds() const { return cpuSeconds_; }
    // No process of the program's group is left.
    bool NothingLeft() const { return kill(-pid_, 0) != 0; }
    std::string Out() const { return ReadText(out_); }
    std::string Err() const { return ReadText(err_); }

private:
    bool Ended() {
        if (status_) return true;
        int status = 0;
        rusage usage{};
        if (pid_ <= 0 || wait4(pid_, &status, WNOHANG, &usage) != pid_) return false;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        cpuSeconds_ = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        return true;
    }

    fs::path out_, err_;
    pid_t pid_ = 0;
    std::optional<int> status_;
    double cpuSeconds_ = 0;
};

// Runs xdotool on `display` with the arguments (a shell word list) and gives what it printed.
inline std::string Xdotool(const std::string& display, const std::string& arguments) {
    const std::string command = "DISPLAY=" + display + " xdotool " + arguments + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
        pclose(pipe);
    }
    return out;
}

}  // namespace sdltest
