// Images coming in to be cut into pictures: a PNG or a GIF in palette indices, and the cells the
// note of an export tells.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/picture/picture.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/sheet.h"

namespace zq2tool {

// The images of a PNG (one) or a GIF (every frame as the screen shows it after it) in indices:
// an indexed image keeps its indices, any other is mapped to the nearest colour of `palette`.
// The note an export left in it comes in `note`.
bool DecodeImages(const std::vector<uint8_t>& bytes, const Palette& palette, std::vector<Image>* images,
                  std::string* note, std::string* error);
// The w x h pictures of the images in turn, drawn at the scale and as many as the note tells.
bool CutImages(const std::vector<Image>& images, const std::string& note, int w, int h,
               std::vector<picture::Picture>* out, std::string* error);

}  // namespace zq2tool
