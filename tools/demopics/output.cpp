#include "tools/demopics/output.h"

#include <png.h>

#include <fstream>

namespace demopics {

namespace {

constexpr uint8_t kRgb[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},    {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};
constexpr uint8_t kGround[3] = {64, 64, 64};
constexpr int kGap = 4;

}  // namespace

bool WriteSource(const std::string& path, const std::string& about, const std::vector<Named>& pictures) {
    std::ofstream out(path, std::ios::trunc);
    out << about;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& c = pictures[i].canvas;
        out << "\n# " << i << ": " << pictures[i].name << "\npicture " << c.Width() << ' ' << c.Height() << '\n';
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) out << "0123456789ABCDEF"[c.Get(x, y)];
            out << '\n';
        }
    }
    return bool(out.flush());
}

bool WriteSheet(const std::string& path, const std::vector<picture::Picture>& pictures, int columns, int scale) {
    if (pictures.empty()) return false;
    int cellW = 0, cellH = 0;
    for (const auto& p : pictures) {
        cellW = std::max(cellW, p.width);
        cellH = std::max(cellH, p.height);
    }
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    const int width = kGap + columns * (cellW * scale + kGap), height = kGap + rows * (cellH * scale + kGap);
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = kGround[i % 3];
    for (size_t n = 0; n < pictures.size(); ++n) {
        const auto& p = pictures[n];
        const int ox = kGap + int(n) % columns * (cellW * scale + kGap), oy = kGap + int(n) / columns * (cellH * scale + kGap);
        for (int y = 0; y < p.height * scale; ++y)
            for (int x = 0; x < p.width * scale; ++x) {
                uint8_t* at = &rgb[(size_t(oy + y) * width + size_t(ox + x)) * 3];
                const uint8_t* c = kRgb[p.At(x / scale, y / scale) & 15];
                at[0] = c[0];
                at[1] = c[1];
                at[2] = c[2];
            }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace demopics
