// Runs the real zq2 headless in a directory of its own with a key script, optionally on a
// terminal of its own, and reads back the screen it left.
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor_special/special_fixture.h"

namespace zq2 {

class Workdir {
public:
    Workdir() {
        std::string name = (fs::temp_directory_path() / "zqspXXXXXX").string();
        path_ = mkdtemp(name.data());
        fs::copy_file(ZQ2_RESOURCES, path_ / "ZQ2.ZQT");
    }
    ~Workdir() { fs::remove_all(path_); }
    Workdir(const Workdir&) = delete;
    Workdir& operator=(const Workdir&) = delete;
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& Path() const { return path_; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

struct Ran {
    int status = -1;  // exit status, or 128 + signal
    Shot shot;        // the screen at the end
};

struct Options {
    std::vector<std::string> args;
    std::vector<std::string> env;  // NAME=VALUE
    bool terminal = false;         // standard input is a terminal of its own
};

inline Ran RunZq2(const Workdir& dir, const std::string& keys, const Options& options = {}) {
    const fs::path shot = dir / "end.png";
    fs::remove(shot);
    int terminal = -1;
    std::string slave;
    if (options.terminal) {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) return {};
        slave = ptsname(terminal);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(120);
        for (const char* name : {"PC_KEYS_FILE", "PC_DRIVE_C", "PC_DRIVE_D", "PC_DRIVE_A", "PC_VIDEO_MODE",
                                 "PC_ADAPTER", "PC_TIME", "PC_AUDIO_WAV", "DISPLAY", "WAYLAND_DISPLAY", "SHELL"})
            unsetenv(name);
        setenv("PC_DISPLAY", "headless", 1);
        setenv("PC_KEYS", keys.c_str(), 1);
        setenv("PC_SHOT", shot.c_str(), 1);
        for (const auto& e : options.env) putenv(const_cast<char*>(e.c_str()));
        const int in = options.terminal ? open(slave.c_str(), O_RDWR) : open("/dev/null", O_RDONLY);
        if (in < 0 || dup2(in, 0) < 0) _exit(121);
        const int out = open("/dev/null", O_WRONLY);
        if (out < 0 || dup2(out, 1) < 0) _exit(121);
        std::vector<char*> argv{const_cast<char*>(ZQ2_PROGRAM)};
        for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        alarm(120);  // a program that never waits for a key must not hold the tests up
        execv(ZQ2_PROGRAM, argv.data());
        _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (terminal >= 0) close(terminal);
    Ran r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.shot = ReadShot(shot);
    return r;
}

}  // namespace zq2
