// Pictures laid out on one image (a sheet, or an animation frame) and cut out of one again.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/picture/picture.h"
#include "tools/result.h"

namespace zq2tool {

// The largest scale a picture is drawn at, and the most pixels an image that zq2tool makes or
// reads may have: a sheet of the pictures of a large file at a large scale fits.
inline constexpr int kMaxScale = 32;
inline constexpr long kMaxImagePixels = 1L << 28;

// An image of palette indices, row after row.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// The images an image file holds (one, or a GIF's frames), with the note an export left in it.
struct ImageFile {
    std::vector<Image> images;
    std::string note;
};

// Asked by a decoder before it reads the pixels of an image: its size, the number of images the
// file has given with this one, and the note read so far. A failure refuses the file.
using ImageCheck = std::function<tools::Result<>(int width, int height, long images, const std::string& note)>;

// The pictures in rows of `columns` cells as large as the largest picture, each picture in the
// top-left corner of its cell, every pixel `scale` times as wide and high. Unused pixels are 0.
Image Sheet(const std::vector<picture::Picture>& pictures, int columns, int scale);
// The width and height of that image.
void SheetSize(const std::vector<picture::Picture>& pictures, int columns, int scale, long* width, long* height);
// One picture in the middle of a width x height frame (before scaling).
Image Frame(const picture::Picture& p, int width, int height, int scale);
// Undoes the scale: the top-left pixel of each scale x scale block. Fails when the image is no
// whole number of blocks.
tools::Result<Image> Unscale(const Image& image, int scale);
// The image cut into w x h cells, row by row, left to right; at most `limit` of them (all when
// negative). Fails when the image is no whole number of cells.
tools::Result<std::vector<picture::Picture>> Cut(const Image& image, int w, int h, long limit);

// The note that an exported image carries so that an import gives the same pictures back:
// "pictures N scale K size WxH", the number of pictures, the scale and the size of a cell.
struct NoteValues {
    long pictures = -1;  // -1: as many as there are cells
    int scale = 1;
    int width = 0, height = 0;
};
std::string Note(const NoteValues& values);
// Reads a note; the values it does not hold keep their defaults. Fails when it holds a value that
// no export writes.
tools::Result<NoteValues> ReadNote(const std::string& note);

}  // namespace zq2tool
