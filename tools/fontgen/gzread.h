// Whole files, gzip-compressed or not (Debian ships some fonts compressed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// Throws std::runtime_error when the file cannot be read or decompressed.
std::vector<uint8_t> ReadMaybeCompressed(const std::string& path);

}  // namespace fontgen
