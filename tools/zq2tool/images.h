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

// The w x h pictures of an image file: a PNG (one image) or a GIF (every frame as the screen shows
// it after it), whose pixels are indices or, in any other image, colours mapped to the nearest of
// `palette`. An image that would give more pictures than a picture file holds of one size is
// refused before its pixels are read.
tools::Result<std::vector<picture::Picture>> ImportImages(const std::vector<uint8_t>& bytes, const Palette& palette,
                                                          int w, int h);
// A PNG's pixels in indices, however they were decoded: an indexed image keeps its indices, any
// other is mapped to the nearest colour of `palette`.
tools::Result<ImageFile> PngImage(const PngInput& png, const Palette& palette);
// What a decoder asks before it reads an image's pixels, for images to be cut into w x h pictures:
// that they give no more pictures than a picture file holds of one size.
ImageCheck CellCheck(int w, int h);
// The w x h pictures of the images in turn, drawn at the scale and as many as the note tells;
// refused before any is cut when they are more than a picture file holds of one size.
tools::Result<std::vector<picture::Picture>> CutImages(const ImageFile& file, int w, int h);
// Why more pictures of one size than that are refused.
std::string TooManyPictures();

}  // namespace zq2tool
