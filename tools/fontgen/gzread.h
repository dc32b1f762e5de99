// Whole files, gzip-compressed or not (Debian ships some fonts compressed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/result.h"

namespace fontgen {

// Fails when the file cannot be read or decompressed.
tools::Result<std::vector<uint8_t>> ReadMaybeCompressed(const std::string& path);

}  // namespace fontgen
