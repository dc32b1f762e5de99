/*
 * Sets up faults from outside the program under test, with a size-limited tmpfs for full disks and
 * strace command lines for kills.
 */
#include "tests/support/faults.h"

#include <sys/mount.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace zqtest {

namespace fs = std::filesystem;

SmallDisk::SmallDisk(const fs::path& at, std::uintmax_t bytes) : path_(at) {
    fs::create_directory(path_);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    // A detached mount leaves the directory tree at once, even while a file on it is still open.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

void SmallDisk::FillBut(std::uintmax_t left) const {
    const std::uintmax_t free = fs::space(path_).available;
    // The sizes are unsigned, so free - left would wrap to a huge length without this check.
    if (free < left) throw std::runtime_error("the small disk has less room than asked");
    std::ofstream(path_ / "FILLER", std::ios::binary) << std::string(free - left, 'f');
}

bool CanTrace() { return std::system("strace -f -qq -o /dev/null true >/dev/null 2>&1") == 0; }

std::vector<std::string> KillAt(const std::string& call, int n) {
    return {
        "strace", "-f", "-qq", "-o", "/dev/null", "-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(n)};
}

std::map<std::string, std::string> NoLeakCheck() {
    const char* options = std::getenv("ASAN_OPTIONS");
    // A later option overrides an earlier one: "a=1" becomes "a=1:detect_leaks=0".
    return {{"ASAN_OPTIONS", std::string(options ? options : "") + ":detect_leaks=0"}};
}

}  // namespace zqtest
