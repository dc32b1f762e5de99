// Runs the launcher's real programs headless in a drive C: of their own, and reads what they
// leave: exit status, output, files and screenshots.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/launcher/fixtures.h"

namespace launcher_test {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;   // standard output and error together
    double cpuSeconds = 0;   // user and system time of the program and the programs it waited for
    double wallSeconds = 0;
};

// A temporary drive C: holding the launcher in C:\TLV with fonts made for the test.
class Drive {
public:
    Drive();
    ~Drive();
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    fs::path Root() const { return root_; }
    fs::path LauncherDir() const { return root_ / "TLV"; }

    // Starts C:\TLV\tlv (or another program of the launcher directory) with C:\ current and the
    // key script; `env` adds variables (PC_SHOT=..., PC_MOUSE=0 ...).
    Result Run(const std::string& program, const std::string& script,
               const std::map<std::string, std::string>& env = {}) const;
    Result Tlv(const std::string& script, const std::map<std::string, std::string>& env = {}) const {
        return Run("tlv", script, env);
    }

    std::vector<uint8_t> Read(const fs::path& path) const;
    void Write(const fs::path& path, const std::vector<uint8_t>& bytes) const;

private:
    fs::path root_;
};

}  // namespace launcher_test
