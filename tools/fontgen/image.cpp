/*
 * Keeps a picture as one row-major array of RGB pixels, draws on it and writes it as a PNG. Box
 * and Draw go through Put, whose bounds test does the clipping, so shapes may hang over any edge.
 */
#include "tools/fontgen/image.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace fontgen {

static_assert(sizeof(Rgb) == 3, "rows are handed to libpng as they are");

Image::Image(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(size_t(width) * height, background) {}

void Image::Put(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * width_ + x] = c;
}

void Image::Box(int x, int y, int w, int h, Rgb c) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) Put(x + i, y + j, c);
}

void Image::Draw(const Glyph& g, int columns, int x, int y, Rgb ink) {
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < columns; ++i)
            if (g.At(i, j)) Put(x + i, y + j, ink);
}

Image Image::Scaled(int factor) const {
    Image out(width_ * factor, height_ * factor, Rgb{0, 0, 0});
    // Integer division repeats each source pixel factor times both ways: at factor 3, output
    // columns 0 to 2 all read column 0. The factor must be positive.
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x)
            out.pixels_[size_t(y) * out.width_ + x] = pixels_[size_t(y / factor) * width_ + x / factor];
    return out;
}

tools::Result<> Image::WritePng(const std::string& path) const {
    // The file is closed on every return path, after the libpng structures are destroyed.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return tools::Fail("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers failure of either creation call.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return tools::Fail("libpng cannot start");
    }
    // Filled before setjmp, so a jump back from libpng does not skip the construction or
    // destruction of this vector.
    std::vector<png_bytep> rows(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y)
        rows[y] = const_cast<png_bytep>(reinterpret_cast<const uint8_t*>(&pixels_[size_t(y) * width_]));
    // With no error handler given, libpng reports an error by jumping back here, where setjmp then
    // returns nonzero. It has to come before the calls below, which can fail that way.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return tools::Fail("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace fontgen
