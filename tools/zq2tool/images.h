// Images coming in to be cut into pictures: a PNG or a GIF in palette indices, and the cells the
// note of an export tells.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/picture/picture.h"
#include "tools/result.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/png_io.h"
#include "tools/zq2tool/sheet.h"

namespace zq2tool {

// The images of a PNG (one) or a GIF (every frame as the screen shows it after it) in indices:
// an indexed image keeps its indices, any other is mapped to the nearest colour of `palette`.
tools::Result<ImageFile> DecodeImages(const std::vector<uint8_t>& bytes, const Palette& palette);
// The same for a PNG's pixels, however they were decoded.
tools::Result<ImageFile> PngImage(const PngInput& png, const Palette& palette);
// The w x h pictures of the images in turn, drawn at the scale and as many as the note tells.
tools::Result<std::vector<picture::Picture>> CutImages(const ImageFile& file, int w, int h);

}  // namespace zq2tool
