// Runs the real zq2 headless with drive C: at a test's own directory, from a directory in it,
// with a key script, and reads back the screen it left.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/editor/screen.h"
#include "tests/editor_file/files.h"

namespace filetest {

using zq2test::Screen;
constexpr auto ReadScreen = zq2test::ReadPng;

struct Result {
    int status = -1;  // exit status, or 128 + signal
    Screen shot;      // the screen at the end
};

struct Run {
    fs::path root;    // drive C:
    std::string cwd;  // below the root
    std::string keys;
    std::vector<std::string> env = {};  // more NAME=VALUE settings
    std::vector<std::string> args = {};  // the command line after the program's name
};

// A copy of the resource file in the directory the program starts in.
inline Result RunZq2(const Run& run) {
    const fs::path cwd = run.root / run.cwd, shot = run.root / ".shot.png";
    fs::create_directories(cwd);
    if (!fs::exists(cwd / "ZQ2.ZQT")) fs::copy_file(ZQ2_RESOURCES, cwd / "ZQ2.ZQT");
    fs::remove(shot);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(120);
        for (const char* name : {"PC_KEYS_FILE", "PC_DRIVE_A", "PC_DRIVE_D", "PC_VIDEO_MODE", "PC_ADAPTER", "PC_TIME",
                                 "PC_AUDIO_WAV", "DISPLAY", "WAYLAND_DISPLAY", "SHELL"})
            unsetenv(name);
        setenv("PC_DRIVE_C", run.root.c_str(), 1);
        setenv("PC_DISPLAY", "headless", 1);
        setenv("PC_KEYS", run.keys.c_str(), 1);
        setenv("PC_SHOT", shot.c_str(), 1);
        for (const auto& e : run.env) putenv(const_cast<char*>(e.c_str()));
        if (!freopen("/dev/null", "w", stdout)) _exit(121);
        alarm(120);  // a program that never waits for a key must not hold the tests up
        std::vector<char*> argv{const_cast<char*>(ZQ2_PROGRAM)};
        for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ZQ2_PROGRAM, argv.data());
        _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ReadScreen(shot, &r.shot);
    fs::remove(shot);
    return r;
}

// ---- Where the picture boxes are (gap 3) ---------------------------------------------------------
inline int BoxColumns(int w) {
    int k = 0;
    while (k * (w + 3) + w + 367 <= 630) ++k;
    return k;
}
inline int BoxX(int i, int w) { return 367 + i % BoxColumns(w) * (w + 3); }
inline int BoxY(int i, int w, int h) { return 33 + i / BoxColumns(w) * (h + 3); }

// Box i shows the pattern picture of that seed.
inline ::testing::AssertionResult BoxShows(const Screen& s, int i, int w, int h, int seed) {
    if (s.width != 640) return ::testing::AssertionFailure() << "no screen";
    const picture::Picture p = Pattern(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int shown = s.Index(BoxX(i, w) + x, BoxY(i, w, h) + y);
            if (shown != p.At(x, y))
                return ::testing::AssertionFailure() << "box " << i << " pixel (" << x << ", " << y << ") is " << shown
                                                     << ", picture " << seed << " has " << int(p.At(x, y));
        }
    return ::testing::AssertionSuccess();
}

inline bool BoxBlack(const Screen& s, int i, int w, int h) {
    return s.Count(BoxX(i, w), BoxY(i, w, h), BoxX(i, w) + w - 1, BoxY(i, w, h) + h - 1, 0) == w * h;
}

// A key n times.
inline std::string Times(int n, const std::string& key) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key + " ";
    return keys;
}

}  // namespace filetest
