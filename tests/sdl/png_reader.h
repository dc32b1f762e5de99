// Reads a PNG back as RGB pixels for the tests.
#pragma once
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_screen.h"

namespace sdltest {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> data;
    // Rows follow one another without padding, three bytes a pixel: in an image 640 wide, (2, 1)
    // starts at byte (640 + 2) * 3 = 1926. The caller keeps x and y inside the image.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {data[i], data[i + 1], data[i + 2]};
    }
};

inline bool ReadPng(const std::string& path, RgbImage* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGB;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->data.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out->data.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace sdltest
