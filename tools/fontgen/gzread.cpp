#include "tools/fontgen/gzread.h"

#include <zlib.h>

#include <memory>

namespace fontgen {

tools::Result<std::vector<uint8_t>> ReadMaybeCompressed(const std::string& path) {
    // gzopen reads a file that is not compressed as it is.
    std::unique_ptr<gzFile_s, int (*)(gzFile)> in(gzopen(path.c_str(), "rb"), gzclose);
    if (!in) return tools::Fail("cannot read " + path);
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    int n;
    while ((n = gzread(in.get(), chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + n);
    if (n < 0) return tools::Fail("cannot read " + path);
    return data;
}

}  // namespace fontgen
