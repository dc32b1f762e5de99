/*
 * Packs the first pictures of a picture file into one PNG whose sides stay within a given size.
 * The command checks the size option before it reads the file, refuses a file without pictures,
 * and passes the list to the layout step. That step tries ever smaller grids until one fits, and
 * at last thins out the first picture alone. Encoding and writing come last, so an earlier failure
 * leaves the output untouched.
 */
#include "tools/zq2tool/thumbnail.h"

#include <algorithm>

#include "tools/zq2tool/files.h"
#include "tools/zq2tool/options.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/picfile.h"
#include "tools/zq2tool/png_io.h"

namespace zq2tool {
namespace {

constexpr int kMostPerSide = 4;
constexpr long kDefaultSize = 128, kMostSize = 4096;

// Every n-th pixel of every n-th row.
Image Shrink(const Image& image, int n) {
    Image out;
    // Rounding up keeps a last, incomplete step: 201 pixels with n = 2 give 101, the last one read
    // from column 200.
    out.width = (image.width + n - 1) / n;
    out.height = (image.height + n - 1) / n;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back(image.pixels[size_t(y * n) * size_t(image.width) + size_t(x * n)]);
    return out;
}

}  // namespace

const char kThumbnailHelp[] = R"(usage: zq2tool thumbnail FILE OUT.png [--size N]
Writes a PNG no larger than NxN (default 128) of the first pictures of a picture file, up to
4x4 of them, every pixel drawn as a whole block: the picture file managers show for the file.
  --size N      the largest width and height, 1..4096
)";

// Needs at least one picture, since the largest width and height become divisors below.
Image Thumbnail(const std::vector<picture::Picture>& pictures, int size) {
    for (int side = kMostPerSide;; --side) {
        const size_t count = std::min(pictures.size(), size_t(side * side));
        const std::vector<picture::Picture> shown(pictures.begin(), pictures.begin() + long(count));
        // The smallest square that holds them: 5 pictures take 3 columns and (5 + 2) / 3 = 2 rows.
        int columns = 1;
        while (columns * columns < int(count)) ++columns;
        const int rows = (int(count) + columns - 1) / columns;
        int w = 0, h = 0;
        for (const picture::Picture& p : shown) {
            w = std::max(w, p.width);
            h = std::max(h, p.height);
        }
        // The tighter side sets the scale: five 16x16 pictures at size 128 give min(128 / 48, 128
        // / 32) = 2.
        if (columns * w <= size && rows * h <= size)
            return Sheet(shown, columns, std::min(size / (columns * w), size / (rows * h)));
        if (side == 1) return Shrink(Sheet(shown, 1, 1), (std::max(w, h) + size - 1) / size);
    }
}

using tools::Fail;
using tools::Result;

Result<> MakeThumbnail(const Options& o) {
    long size = kDefaultSize;
    if (o.Has("size")) {
        const Result<long> given = ParseNumber(o.values.at("size"), "--size", 1, kMostSize);
        if (!given) return Fail(given.Error());
        size = *given;
    }
    const Result<PictureFile> file = ReadPictureFile(o.positional[0]);
    if (!file) return Fail(file.Error());
    const std::vector<picture::Picture> pictures = AllPictures(*file);
    if (pictures.empty()) return Fail(o.positional[0] + ": holds no whole picture");
    const Result<std::vector<uint8_t>> png = EncodePng(Thumbnail(pictures, int(size)), TurboC(), "");
    if (!png) return Fail(png.Error());
    // A thumbnail service may have made the file and read it through its own descriptor.
    return WriteInto(o.positional[1], *png, {o.positional[0]});
}

}  // namespace zq2tool
