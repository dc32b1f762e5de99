// Runs the real zq2 headless in a directory of its own, with a key script, and reads back the
// screen it left.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/edit.h"
#include "tests/editor/screen.h"

namespace zq2test {

namespace fs = std::filesystem;

// A fresh directory for one run, holding a copy of ZQ2.ZQT unless told otherwise.
class Workdir {
public:
    explicit Workdir(bool withResources = true) {
        std::string name = (fs::temp_directory_path() / "zq2test.XXXXXX").string();
        path_ = mkdtemp(name.data());
        if (withResources) fs::copy_file(ZQ2_RESOURCES, path_ / "ZQ2.ZQT");
    }
    ~Workdir() { fs::remove_all(path_); }
    Workdir(const Workdir&) = delete;
    Workdir& operator=(const Workdir&) = delete;
    const fs::path& Path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

struct Result {
    int status = -1;  // exit status, or 128 + signal
    Screen shot;      // the screen at the end (PC_SHOT)
    std::string out;  // standard output
};

// Runs `program` (zq2 unless given) in `dir` with the key script and arguments.
inline Result RunZq2(const Workdir& dir, const std::string& keys, const std::vector<std::string>& args = {},
                  const std::vector<std::string>& env = {}, const std::string& program = ZQ2_PROGRAM) {
    const fs::path shot = dir / "shot.png", out = dir / "stdout.txt";
    fs::remove(shot);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(120);
        for (const char* name : {"PC_KEYS_FILE", "PC_DRIVE_C", "PC_DRIVE_D", "PC_DRIVE_A", "PC_VIDEO_MODE", "PC_ADAPTER",
                                 "PC_TIME", "PC_AUDIO_WAV", "DISPLAY", "WAYLAND_DISPLAY"})
            unsetenv(name);
        setenv("PC_DISPLAY", "headless", 1);
        setenv("PC_KEYS", keys.c_str(), 1);
        setenv("PC_SHOT", shot.c_str(), 1);
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        if (!freopen(out.c_str(), "w", stdout)) _exit(121);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        alarm(120);  // a program that never waits for a key must not hold the tests up
        execv(program.c_str(), argv.data());
        _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ReadPng(shot, &r.shot);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    r.out = text.str();
    return r;
}

// ---- Places on the screen of a set of 40x40 pictures ----------------------------------------
inline constexpr int kWorkX = 280, kWorkY = 67;            // the working copy
inline constexpr int kFieldX = 40, kFieldY = 112, kScale = 7;  // the grid
inline int BoxX(int i) { return zq2::kBoxLeft + i % 6 * zq2::BoxStep(40, zq2::kStartGap); }
inline int BoxY(int i) { return zq2::kBoxTop + i / 6 * zq2::BoxStep(40, zq2::kStartGap); }
inline int CellX(int c) { return kFieldX + c * kScale + kScale / 2; }
inline int CellY(int r) { return kFieldY + r * kScale + kScale / 2; }

// From the first screen into the pixel editor on box 0 of a new set of ten 40x40 pictures.
inline const std::string kEditBox0 = "Right Enter Enter ";

}  // namespace zq2test
