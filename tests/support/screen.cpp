/*
 * Decodes a PNG into a row-by-row list of colours and answers questions about single pixels and
 * rectangles. Every pixel read passes through At and its bounds check, so Index, Count and Same
 * report a bad coordinate in the same way.
 */
#include "tests/support/screen.h"

#include <png.h>

namespace zqtest {

Screen::Screen(const std::filesystem::path& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.c_str())) return;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read) return;
    // The size is set only after the whole picture was decoded, so a damaged file leaves the
    // screen empty.
    width_ = int(image.width);
    height_ = int(image.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) pixels_.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
}

bool Screen::Inside(int x, int y) const {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) return true;
    if (!missed_)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << width_ << " x " << height_
                      << " screenshot";
    missed_ = true;
    return false;
}

Rgb Screen::At(int x, int y) const {
    if (!Inside(x, y)) return {-1, -1, -1};
    // In a picture 640 wide, (7, 2) is entry 2 * 640 + 7 = 1287.
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

int Screen::Index(int x, int y) const { return ColourIndex(At(x, y)); }

int Screen::Count(int x1, int y1, int x2, int y2, int k) const {
    // A pixel outside has index -1, so it adds nothing to the count of a real colour.
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += Index(x, y) == k;
    return n;
}

::testing::AssertionResult Screen::Same(const Screen& other, int x1, int y1, int x2, int y2) const {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (At(x, y) != other.At(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << At(x, y) << ", not " << other.At(x, y);
    return ::testing::AssertionSuccess();
}

}  // namespace zqtest
