// The files zq2tool reads and writes. An input is read whole and must be a plain file; an output
// replaces its file only once the new contents are complete on the disk, so that a failure leaves
// the old file as it was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/result.h"

namespace zq2tool {

// The file's bytes; "PATH: what is wrong" for a file that cannot be read or is no plain file.
tools::Result<std::vector<uint8_t>> ReadFile(const std::string& path);

// Writes a new file beside `path`, flushes it to the disk and renames it over `path`. A symbolic
// link is written through to the file it leads to. Refused when that file is one of `inputs`
// (the same file by any name), is read-only or is no plain file.
tools::Result<> WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes,
                           const std::vector<std::string>& inputs);

// Writes into the plain file `path` already names, in place (emptied, written, flushed to the
// disk), so that a caller who made the file and holds it open reads the bytes through its own
// descriptor, as thumbnail services do; a path that names no file yet gets one as WriteWhole
// makes it. Refused as WriteWhole refuses.
tools::Result<> WriteInto(const std::string& path, const std::vector<uint8_t>& bytes,
                          const std::vector<std::string>& inputs);

}  // namespace zq2tool
