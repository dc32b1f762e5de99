// The real zq2 as run.h runs it, but started in the background, optionally under another command
// (strace), with its standard output kept in a file: for the tests that end the session under the
// program or kill it in the middle of a save.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/editor_file/run.h"

namespace filetest {

struct Session {
    pid_t pid = -1;
    fs::path out;  // what the program printed
};

inline Session StartZq2(const Run& run, const std::vector<std::string>& wrapper = {}) {
    const fs::path cwd = run.root / run.cwd;
    fs::create_directories(cwd);
    if (!fs::exists(cwd / "ZQ2.ZQT")) fs::copy_file(ZQ2_RESOURCES, cwd / "ZQ2.ZQT");
    Session s;
    s.out = run.root / ".out.txt";
    s.pid = fork();
    if (s.pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(120);
        for (const char* name : {"PC_KEYS_FILE", "PC_DRIVE_A", "PC_DRIVE_D", "PC_VIDEO_MODE", "PC_ADAPTER", "PC_TIME",
                                 "PC_AUDIO_WAV", "PC_SHOT", "DISPLAY", "WAYLAND_DISPLAY", "SHELL"})
            unsetenv(name);
        setenv("PC_DRIVE_C", run.root.c_str(), 1);
        setenv("PC_DISPLAY", "headless", 1);
        setenv("PC_KEYS", run.keys.c_str(), 1);
        for (const auto& e : run.env) putenv(const_cast<char*>(e.c_str()));
        if (!freopen(s.out.c_str(), "w", stdout)) _exit(121);
        std::vector<char*> argv;
        for (const auto& w : wrapper) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(const_cast<char*>(ZQ2_PROGRAM));
        argv.push_back(nullptr);
        alarm(120);  // a program that never waits for a key must not hold the tests up
        execvp(argv[0], argv.data());
        _exit(122);
    }
    return s;
}

// Its exit status, or 128 + the signal that ended it.
inline int WaitFor(const Session& s) {
    int status = 0;
    if (waitpid(s.pid, &status, 0) != s.pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every host name in a directory, hidden ones included.
inline std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace filetest
