// The real zq2 with drive C: at a test's directory, started in a directory below it that holds a
// copy of the resource file: run to its end, in the background for the tests that end the session
// under the program or kill it in the middle of a save, or held still half-way while the test (or
// another editor) changes its files.
#pragma once
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/editor_file/boxes.h"
#include "tests/support/run.h"

namespace filetest {

using zqtest::Ran;
using zqtest::Running;

struct Run {
    fs::path root;    // drive C:
    std::string cwd;  // below the root
    std::string keys;
    std::map<std::string, std::string> env = {};  // more settings
    std::vector<std::string> args = {};           // the command line after the program's name
    std::vector<std::string> wrapper = {};        // a command that runs it (strace ...)
};

// Key steps from the main menu on its first item: load a file by name; into the picture boxes;
// from the boxes back to the menu and save.
inline const std::string kLoad = "Enter ";
inline std::string LoadNamed(const std::string& name) { return kLoad + "\"" + name + "\" Enter "; }
inline const std::string kBoxes = "Right Enter ";
inline const std::string kSaveFromBoxes = "Esc Right Enter ";

inline zqtest::Program Zq2(const Run& run) {
    const fs::path cwd = run.root / run.cwd;
    fs::create_directories(cwd);
    if (!fs::exists(cwd / "ZQ2.ZQT")) fs::copy_file(ZQ2_RESOURCES, cwd / "ZQ2.ZQT");
    return {.path = ZQ2_PROGRAM,
            .args = run.args,
            .keys = run.keys,
            .env = run.env,
            .cwd = cwd,
            .drives = {{'C', run.root}},
            .wrapper = run.wrapper};
}

inline Ran RunZq2(const Run& run) { return zqtest::RunProgram(Zq2(run)); }

// zq2 in real time, stopped once it has typed the keys `before` (at a screenshot that a file
// `ready` gives) until Go() lets it type `after`.
class Paused {
public:
    Paused(Run run, const std::string& before, const std::string& after) {
        const fs::path ready = run.root / ("ready-" + std::to_string(++count_) + ".png");
        // The stop comes within the wait, which no longer holds the program up when it goes on.
        run.keys = before + " shot:" + ready.string() + " wait:1500 " + after;
        run.env["PC_TIME"] = "real";
        program_ = std::make_unique<Running>(Zq2(run));
        for (int i = 0; i < 6000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        reached_ = fs::exists(ready);
        kill(program_->Pid(), SIGSTOP);
        fs::remove(ready);
    }
    // False when the program never got to the end of `before`.
    bool Reached() const { return reached_; }
    Ran Finish() {
        kill(program_->Pid(), SIGCONT);
        return program_->Finish();
    }

private:
    static inline int count_ = 0;
    std::unique_ptr<Running> program_;
    bool reached_ = false;
};

// Runs zq2 as a user who cannot write the folders a test makes read-only. Root writes anything, so
// under root (as in CI) that is the unprivileged user nobody, through setpriv, and the folders it
// must write are given to it; another user is that user itself.
struct Unprivileged {
    static constexpr uid_t kNobody = 65534;
    static bool Root() { return geteuid() == 0; }
    static std::vector<std::string> Wrapper() {
        if (!Root()) return {};
        return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    }
    // The test's root folder open to that user, `folders` made its own, `readOnly` made
    // read-only (and its files readable).
    static void Prepare(const fs::path& root, const std::vector<fs::path>& folders,
                        const std::vector<fs::path>& readOnly) {
        fs::permissions(root, fs::perms(0755));
        for (const fs::path& folder : folders) {
            fs::create_directories(folder);
            if (Root())
                for (const auto& entry : fs::recursive_directory_iterator(folder))
                    if (chown(entry.path().c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << entry.path();
            if (Root() && chown(folder.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << folder;
        }
        for (const fs::path& folder : readOnly) {
            for (const auto& entry : fs::directory_iterator(folder)) fs::permissions(entry.path(), fs::perms(0644));
            fs::permissions(folder, fs::perms(0555));
        }
    }
};

}  // namespace filetest
