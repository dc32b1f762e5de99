// In the browser no other process could open or map a file of ours: every memory file is
// invalid, and the callers go on without sharing (a block behind a vector cannot be made).
#include "pc/host/memfile.h"

#include <utility>

namespace pc {

MemFile MemFile::Create(size_t) { return {}; }
MemFile MemFile::Open(const std::string&) { return {}; }

MemFile::MemFile(MemFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      map_(std::exchange(other.map_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0)) {}

MemFile& MemFile::operator=(MemFile&& other) noexcept {
    fd_ = std::exchange(other.fd_, -1);
    map_ = std::exchange(other.map_, nullptr);
    mapped_ = std::exchange(other.mapped_, 0);
    return *this;
}

MemFile::~MemFile() = default;
void MemFile::Close() {}

std::string MemFile::Name() const { return ""; }
std::string MemFile::Read() const { return ""; }
bool MemFile::Write(std::string_view) const { return false; }
uint8_t* MemFile::Map(size_t) { return nullptr; }

}  // namespace pc
