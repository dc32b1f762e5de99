// zq2tool thumbnail: a small picture of a picture file, as file managers show it for the file.
#pragma once
#include <string>
#include <vector>

#include "tools/picture/picture.h"
#include "tools/result.h"
#include "tools/zq2tool/options.h"
#include "tools/zq2tool/sheet.h"

namespace zq2tool {

// The first pictures in a grid of at most 4 x 4, as square as their number allows (three take two
// rows of two), every pixel a whole block, no larger than size x size: the largest grid that fits
// and the largest whole scale it takes. A picture larger than `size` alone is drawn with every n-th
// pixel, n whole.
Image Thumbnail(const std::vector<picture::Picture>& pictures, int size);

// The command, given its file and output and its options.
extern const char kThumbnailHelp[];
tools::Result<> MakeThumbnail(const Options& o);

}  // namespace zq2tool
