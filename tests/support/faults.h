// Faults a test brings on a real program: a disk that fills up, and a kill at a chosen system
// call (through strace's fault injection).
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zqtest {

// A small file system of its own mounted at a new directory `at` (which must not exist), gone
// with the object. Mounting needs the right to (CI runs as root); where it cannot, Mounted() is
// false and the test skips itself.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, std::uintmax_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return path_; }
    // Fills it with a file FILLER but for `left` bytes.
    void FillBut(std::uintmax_t left) const;

private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

// Whether strace can trace a program here (it needs the right to).
bool CanTrace();

// A wrapper command (zqtest::Program::wrapper) that kills the program and its children with
// SIGKILL at the n-th call of the system call `call`.
std::vector<std::string> KillAt(const std::string& call, int n);

// The setting that turns the sanitizer's leak check off: it cannot work under strace.
std::map<std::string, std::string> NoLeakCheck();

}  // namespace zqtest
