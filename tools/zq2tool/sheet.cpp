/*
 * Draws pictures onto images of palette indices, cuts images back into pictures, and writes and
 * reads the note that describes such an image. Sheet and Frame both start from a zeroed image and
 * draw through Put; Unscale and Cut do the reverse, the scale first and then the cells. Columns,
 * scales and cell sizes are divisors here and are not checked, so callers must pass values above
 * zero.
 */
#include "tools/zq2tool/sheet.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "tools/zq2tool/options.h"
#include "tools/zq2tool/picfile.h"

namespace zq2tool {

using tools::Fail;
using tools::Result;

namespace {

// Does not clip: the scaled picture must fit in the image at left, top. Dividing by the scale
// repeats pixels: at scale 3, columns 3, 4 and 5 all show the picture's column 1.
void Put(const picture::Picture& p, int left, int top, int scale, Image* image) {
    for (int y = 0; y < p.height * scale; ++y) {
        uint8_t* row = &image->pixels[size_t(top + y) * size_t(image->width) + size_t(left)];
        for (int x = 0; x < p.width * scale; ++x) row[x] = p.At(x / scale, y / scale);
    }
}

Image Blank(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), 0);
    return image;
}

// As large as the largest picture.
void CellSize(const std::vector<picture::Picture>& pictures, int* width, int* height) {
    *width = *height = 0;
    for (const auto& p : pictures) {
        *width = std::max(*width, p.width);
        *height = std::max(*height, p.height);
    }
}

}  // namespace

void SheetSize(const std::vector<picture::Picture>& pictures, int columns, int scale, long* width, long* height) {
    int cellW = 0, cellH = 0;
    CellSize(pictures, &cellW, &cellH);
    // Ten 16x16 pictures in 4 columns at scale 2 make min(4, 10) * 16 * 2 = 128 wide and (10 + 3)
    // / 4 = 3 rows, 96 high. Fewer pictures than columns narrow the sheet, and none at all give
    // 0x0.
    const long n = long(pictures.size());
    *width = std::min(long(columns), n) * cellW * scale;
    *height = (n + columns - 1) / columns * cellH * scale;
}

Image Sheet(const std::vector<picture::Picture>& pictures, int columns, int scale) {
    int cellW = 0, cellH = 0;
    CellSize(pictures, &cellW, &cellH);
    long width = 0, height = 0;
    SheetSize(pictures, columns, scale, &width, &height);
    // SheetSize counts in long, but an image holds int sides, so the size must fit before this
    // call.
    Image image = Blank(int(width), int(height));
    for (size_t i = 0; i < pictures.size(); ++i)
        Put(pictures[i], int(i % size_t(columns)) * cellW * scale, int(i / size_t(columns)) * cellH * scale, scale,
            &image);
    return image;
}

Image Frame(const picture::Picture& p, int width, int height, int scale) {
    Image image = Blank(width * scale, height * scale);
    // Halving before scaling keeps the picture on whole scaled pixels: 16 in a frame of 21 at
    // scale 2 starts at 5 / 2 * 2 = 4. The picture must be no larger than the frame.
    Put(p, (width - p.width) / 2 * scale, (height - p.height) / 2 * scale, scale, &image);
    return image;
}

Result<Image> Unscale(const Image& image, int scale) {
    if (image.width % scale != 0 || image.height % scale != 0)
        return Fail("the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    ", no whole number of pixels drawn " + std::to_string(scale) + " times as large");
    Image out = Blank(image.width / scale, image.height / scale);
    // Only one pixel of each block is read; the others are not compared with it.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[size_t(y) * size_t(out.width) + size_t(x)] =
                image.pixels[size_t(y * scale) * size_t(image.width) + size_t(x * scale)];
    return out;
}

Result<std::vector<picture::Picture>> Cut(const Image& image, int w, int h, long limit) {
    if (image.width % w != 0 || image.height % h != 0)
        return Fail("the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    ", no whole number of " + std::to_string(w) + "x" + std::to_string(h) + " pictures");
    const long cells = long(image.width / w) * long(image.height / h);
    // A limit above the number of cells is cut down to it, and a limit of 0 gives an empty list.
    const long n = limit < 0 ? cells : std::min(limit, cells);
    std::vector<picture::Picture> out;
    for (long i = 0; i < n; ++i) {
        picture::Picture p;
        p.width = w;
        p.height = h;
        p.pixels.resize(size_t(w) * size_t(h));
        // In an image 64 wide with w = 16 there are 4 cells a row, so cell 5 starts at left 16,
        // top h.
        const int left = int(i % (image.width / w)) * w, top = int(i / (image.width / w)) * h;
        for (int y = 0; y < h; ++y)
            std::copy_n(&image.pixels[size_t(top + y) * size_t(image.width) + size_t(left)], w,
                        &p.pixels[size_t(y) * size_t(w)]);
        out.push_back(std::move(p));
    }
    return out;
}

// ReadNote takes the text apart at the spaces, so keys and values must hold none themselves.
std::string Note(const NoteValues& v) {
    return "pictures " + std::to_string(v.pictures) + " scale " + std::to_string(v.scale) + " size " +
           std::to_string(v.width) + "x" + std::to_string(v.height);
}

Result<NoteValues> ReadNote(const std::string& note) {
    NoteValues values;
    std::istringstream in(note);
    std::string key, value;
    // Words are taken in pairs. An unknown key is passed over with its value, a last key without
    // one is dropped, and an empty note leaves the defaults.
    while (in >> key >> value) {
        if (key == "pictures") {
            // The low bound of 0 keeps a note from setting -1, which stands for no count.
            const Result<long> n = ParseNumber(value, key, 0, LONG_MAX);
            if (!n) return Fail(n.Error());
            values.pictures = *n;
        } else if (key == "scale") {
            const Result<long> n = ParseNumber(value, key, 1, kMaxScale);
            if (!n) return Fail(n.Error());
            values.scale = int(*n);
        } else if (key == "size") {
            // ParseSize would take a capital X as well, but Note writes a small one.
            if (value.find('x') == std::string::npos) return Fail("size " + value + " has no x");
            const Result<Size> size = ParseSize(value, kMinSize, kMaxSize);
            if (!size) return Fail(size.Error());
            values.width = size->width;
            values.height = size->height;
        }
    }
    return values;
}

}  // namespace zq2tool
