// A screenshot of zq2 read back as the palette indices it shows.
#pragma once
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zq2test {

namespace fs = std::filesystem;

// The screen in the Turbo-C colours: each pixel as its palette index, -1 for any other colour.
struct Screen {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    int Index(int x, int y) const {
        static const uint8_t kDac[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                            {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                            {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
        if (x < 0 || y < 0 || x >= width || y >= height) return -1;
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        for (int k = 0; k < 16; ++k)
            if (p[0] == kDac[k][0] * 255 / 63 && p[1] == kDac[k][1] * 255 / 63 && p[2] == kDac[k][2] * 255 / 63) return k;
        return -1;
    }
    // How many pixels of the rectangle (corners included) show colour k.
    int Count(int x1, int y1, int x2, int y2, int k) const {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += Index(x, y) == k;
        return n;
    }
};

inline bool ReadPng(const fs::path& path, Screen* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    out->width = int(image.width);
    out->height = int(image.height);
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    const bool ok = png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace zq2test
