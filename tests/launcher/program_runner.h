// A drive C: of the test's own with the launcher's real programs in C:\TLV, run headless from
// C:\ with key scripts.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/launcher/fixtures.h"
#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace launcher_test {

namespace fs = std::filesystem;
using zqtest::Ran;
using zqtest::Screen;

// A temporary drive C: holding the launcher in C:\TLV with fonts made for the test, and the user's
// runtime folder C:\RUN (the launcher hands its commands over below it, and the DOS side must see
// them). A deep drive has the launcher and the user's home instead in zqtest::DeepFolder(C:\).
class Drive {
public:
    explicit Drive(bool deep = false);

    fs::path Root() const { return root_.Path(); }
    // Where the programs are started from: C:\, or the deep folder.
    fs::path Home() const { return home_; }
    fs::path LauncherDir() const { return home_ / "TLV"; }
    fs::path RuntimeDir() const { return Root() / "RUN"; }

    // Starts tlv (or another program of the launcher directory) from Home() with the key script; `env` adds variables
    // (PC_SHOT=..., PC_MOUSE=0 ...) or takes the place of XDG_RUNTIME_DIR. Standard output and error come together in
    // `out`.
    Ran Run(const std::string& program, const std::string& script,
            const std::map<std::string, std::string>& env = {}) const;
    Ran Tlv(const std::string& script, const std::map<std::string, std::string>& env = {}) const {
        return Run("tlv", script, env);
    }
    // The same in the background, in a session of its own, for a test that acts on it meanwhile.
    std::unique_ptr<zqtest::Running> Start(const std::string& program, const std::string& script,
                                           const std::map<std::string, std::string>& env = {}) const;

    std::vector<uint8_t> Read(const fs::path& path) const;
    void Write(const fs::path& path, const std::vector<uint8_t>& bytes) const;

private:
    zqtest::Program Program(const std::string& program, const std::string& script,
                            const std::map<std::string, std::string>& env) const;

    zqtest::WorkDir root_;
    fs::path home_;
};

}  // namespace launcher_test
