// Pictures as the programs store them: the graphics library's screen-area record of the
// 16-colour mode (width - 1, height - 1, then per pixel row the plane 3, 2, 1, 0 rows, then two
// spare bytes), and the text sources the build compiles into such records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/result.h"

namespace picture {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // palette indices 0..15, row after row
    uint8_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// R(W, H) = 6 + H * 4 * ceil(W / 8).
size_t RecordSize(int width, int height);
std::vector<uint8_t> Encode(const Picture& p);
// Reads the record at the start of `data`; fails when it is cut short or its size is not 1..32767.
tools::Result<Picture> Decode(const uint8_t* data, size_t size);

// A picture source: lines of text,
//   # a comment                      (also after a row or directive)
//   picture W H                      then H rows of W hex digits (one palette index a pixel)
//   at OFFSET                        zero bytes up to OFFSET of the output
//   include FILE [map 16-HEX-DIGITS] the pictures of another source, index k drawn as digit k
// Paths in include are relative to the including file.
struct Compiled {
    std::vector<uint8_t> bytes;  // the records, laid out as the directives say
    std::vector<Picture> pictures;
};
// Fails with "FILE:LINE: what".
tools::Result<Compiled> CompileSource(const std::string& path);

}  // namespace picture
