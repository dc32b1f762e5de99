// GIF files for the page, whose browser decodes their frames: the file's structure is read here
// (its size, colour tables and note), so that the frames' colours can be turned back into the
// indices the file holds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/result.h"
#include "tools/zq2tool/sheet.h"

namespace zqweb {

struct GifParts {
    int width = 0, height = 0;                 // the logical screen
    std::vector<std::vector<uint8_t>> tables;  // each frame's colours (red, green, blue), local or global
    std::vector<uint8_t> global;               // the global colour table
    std::string note;                          // the last comment, as zq2tool reads it
};

tools::Result<GifParts> ReadGifParts(const std::vector<uint8_t>& bytes);
// The first `frames` frames as the browser shows them (width x height RGBA pixels each, one
// after the other), in the indices of the file's colour tables.
tools::Result<zq2tool::ImageFile> GifImages(const GifParts& parts, const std::vector<uint8_t>& rgba, int frames);

}  // namespace zqweb
