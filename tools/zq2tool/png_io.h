// PNG files: pictures go out as indexed PNG whose palette entries are the picture indices 0..15
// in order; images come in as indices (indexed PNG) or as colours (any other kind).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/result.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/sheet.h"

namespace zq2tool {

// `note` goes into a text chunk "zq2tool".
tools::Result<std::vector<uint8_t>> EncodePng(const Image& image, const Palette& palette, const std::string& note);

struct PngInput {
    int width = 0, height = 0;
    bool indexed = false;
    std::vector<uint8_t> pixels;  // indexed: one index a pixel; else red, green, blue, alpha
    std::string note;             // the "zq2tool" text chunk, when there is one
};
// `check`, when given, is asked before the pixels are read.
tools::Result<PngInput> DecodePng(const std::vector<uint8_t>& bytes, const ImageCheck& check = {});

}  // namespace zq2tool
