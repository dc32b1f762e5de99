// A real program of the suite started in a window on the test's own X server, in a directory
// of its own; the test watches it from outside as a user would.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/workdir.h"
#include "xvfb.h"

namespace sdltest {

namespace fs = std::filesystem;
using zqtest::ReadFile;
using zqtest::WorkDir;

// A file of the build's install directory.
inline std::string Dist(const char* name) { return std::string(ZQ_DIST) + "/" + name; }

// The launcher's two programs and the fonts it needs beside them.
inline std::vector<std::string> LauncherFiles() {
    return {Dist("tlv"),         Dist("TLVKRNL.OVR"), Dist("hangul.fnt"),
            Dist("english.fnt"), Dist("special.fnt"), Dist("hanja.fnt")};
}

// Programs and their files, copied into `dir` as a program finds its own beside it (through a
// link the launcher's kernel would find the original's directory).
inline void CopyIn(const WorkDir& dir, const std::vector<std::string>& files) {
    for (const std::string& file : files) dir.CopyIn(file);
}

class WindowProgram {
public:
    // Starts argv in `dir`, which is its drive C:, on `display`, in a session of its own (with
    // a terminal of its own when `input` says so), with none of the user's settings, plus `env`.
    // The speaker plays into nothing unless `env` names an audio driver.
    WindowProgram(const WorkDir& dir, const std::string& display, std::vector<std::string> argv,
                  std::map<std::string, std::string> env = {}, zqtest::Input input = zqtest::Input::kNone)
        : running_(Program(dir, display, std::move(argv), std::move(env), input)) {}

    pid_t Pid() const { return running_.Pid(); }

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
        return ran_->status;
    }

    // Processor time of the program and of the programs it waited for, once it ended.
    double CpuSeconds() const { return ran_ ? ran_->cpuSeconds : 0; }
    // No process the program started is left, in whatever process group it put it.
    bool NothingLeft() const { return running_.SessionGone(); }
    std::string Out() const { return ran_ ? ran_->out : running_.OutSoFar(); }
    std::string Err() const { return ran_ ? ran_->err : running_.ErrSoFar(); }

private:
    static zqtest::Program Program(const WorkDir& dir, const std::string& display, std::vector<std::string> argv,
                                   std::map<std::string, std::string> env, zqtest::Input input) {
        env.insert({{"PC_DISPLAY", "sdl"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", display}});
        return {.path = argv.at(0),
                .args = {argv.begin() + 1, argv.end()},
                .env = std::move(env),
                .cwd = dir.Path(),
                .drives = {{'C', dir.Path()}},
                .input = input,
                .shot = false,
                .ownSession = true};
    }
    bool Ended() {
        if (!ran_) ran_ = running_.Poll();
        return ran_.has_value();
    }

    zqtest::Running running_;
    std::optional<zqtest::Ran> ran_;
};

// What an X client (a shell word list) run on `display` printed.
inline std::string XClient(const std::string& display, const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(("DISPLAY=" + display + " " + command + " 2>/dev/null").c_str(), "r")) {
        char chunk[4096];
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
        pclose(pipe);
    }
    return out;
}

// Runs xdotool on `display` with the arguments (a shell word list) and gives what it printed.
inline std::string Xdotool(const std::string& display, const std::string& arguments) {
    return XClient(display, "xdotool " + arguments);
}

// A test with an X server of its own and a directory for the programs it runs; skipped where
// Xvfb is not installed.
class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = FindInPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = Xvfb::Start(xvfb);
        ASSERT_TRUE(server_) << "Xvfb did not start";
    }

    WorkDir dir_;
    std::unique_ptr<Xvfb> server_;
};

// One on which xdotool types into the programs' windows; skipped where it is not installed either.
class XdotoolTest : public XvfbTest {
protected:
    void SetUp() override {
        if (FindInPath("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
        XvfbTest::SetUp();
    }
};

}  // namespace sdltest
