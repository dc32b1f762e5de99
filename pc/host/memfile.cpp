/*
 * Holds bytes in an anonymous memory file, or in one opened by the name another process gave out,
 * and owns its descriptor and at most one shared mapping. Moves hand both over and leave the
 * source empty, so each is released once. Read and Write pass their own offsets, so neither
 * depends on a file position.
 */
#include "pc/host/memfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace pc {

MemFile MemFile::Create(size_t size) {
    MemFile f;
    f.fd_ = memfd_create("pc", MFD_CLOEXEC);
    // Assigning an empty MemFile closes the descriptor, so a failed resize shows as an invalid
    // file, not one of the wrong size.
    if (f.fd_ >= 0 && ftruncate(f.fd_, static_cast<off_t>(size)) != 0) f = MemFile();
    return f;
}

MemFile MemFile::Open(const std::string& path) {
    MemFile f;
    f.fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    return f;
}

MemFile::MemFile(MemFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      map_(std::exchange(other.map_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0)) {}

MemFile& MemFile::operator=(MemFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        map_ = std::exchange(other.map_, nullptr);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

MemFile::~MemFile() { Close(); }

void MemFile::Close() {
    // A mapping outlives its descriptor, so closing fd_ alone would keep the memory in use.
    if (map_) munmap(map_, mapped_);
    if (fd_ >= 0) ::close(fd_);
    map_ = nullptr;
    mapped_ = 0;
    fd_ = -1;
}

// The PID is spelled out because "/proc/self" would mean the opener's own descriptors.
std::string MemFile::Name() const { return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(fd_); }

std::string MemFile::Read() const {
    std::string text;
    char chunk[4096];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd_, chunk, sizeof chunk, at);
        if (n <= 0) break;
        text.append(chunk, static_cast<size_t>(n));
        at += n;
    }
    return text;
}

bool MemFile::Write(std::string_view text) const {
    // Emptying first leaves no tail of a longer text: "xy" over "abcdef" reads back as "xy".
    if (ftruncate(fd_, 0) != 0) return false;
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = pwrite(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

uint8_t* MemFile::Map(size_t size) {
    // A second mapping would overwrite the address and size that Close needs for munmap.
    if (fd_ < 0 || map_ || size == 0) return nullptr;
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) return nullptr;
    map_ = static_cast<uint8_t*>(p);
    mapped_ = size;
    return map_;
}

}  // namespace pc
