// A file that lives in memory for as long as this process does, and that the processes it starts
// (and theirs) open by name: "/proc/PID/fd/N".
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

class MemFile {
public:
    MemFile() = default;
    static MemFile Create(size_t size = 0);        // empty and invalid when that fails
    static MemFile Open(const std::string& path);  // a name another process gave out
    MemFile(MemFile&& other) noexcept;
    MemFile& operator=(MemFile&& other) noexcept;
    MemFile(const MemFile&) = delete;
    MemFile& operator=(const MemFile&) = delete;
    ~MemFile();

    bool Valid() const { return fd_ >= 0; }
    std::string Name() const;
    std::string Read() const;
    bool Write(std::string_view text) const;  // replaces the whole content

    // `size` bytes of the file shared with every process that maps it; nullptr when that fails.
    uint8_t* Map(size_t size);

private:
    void Close();

    int fd_ = -1;
    uint8_t* map_ = nullptr;
    size_t mapped_ = 0;
};

}  // namespace pc
