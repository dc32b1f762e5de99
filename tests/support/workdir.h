// A temporary directory of the test's own that removes itself, and whole-file reads and writes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zqtest {

namespace fs = std::filesystem;

// The bytes of a file; empty when there is none.
std::string ReadFile(const fs::path& path);
std::vector<uint8_t> ReadBytes(const fs::path& path);
// Writes the file whole, making the directories it is in.
void WriteFile(const fs::path& path, std::string_view bytes);

// Where a user may keep pictures: sixteen folders below `base`, named in Korean words with
// blanks, more than 350 bytes of host path in all. Made on the disk.
fs::path DeepFolder(const fs::path& base);

class WorkDir {
public:
    // A new empty directory under the system's temporary directory, holding a copy of each
    // fixture file under its own name.
    explicit WorkDir(std::initializer_list<fs::path> fixtures = {});
    // Removes the directory with all in it, read-only files and directories too.
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    const fs::path& Path() const { return path_; }  // absolute, without links
    fs::path operator/(const fs::path& name) const { return path_ / name; }

    // A copy of `file` in the directory, under `name` (a path below it) or its own name.
    void CopyIn(const fs::path& file, const fs::path& name = {}) const;
    void Write(const fs::path& name, std::string_view bytes) const { WriteFile(path_ / name, bytes); }
    std::string Read(const fs::path& name) const { return ReadFile(path_ / name); }

private:
    fs::path path_;
};

}  // namespace zqtest
