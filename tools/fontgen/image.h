// RGB pictures for the font sheets, written as PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontgen/bitmap.h"
#include "tools/result.h"

namespace fontgen {

struct Rgb {
    uint8_t r, g, b;
};

class Image {
public:
    Image(int width, int height, Rgb background);
    int width() const { return width_; }
    int height() const { return height_; }
    void Put(int x, int y, Rgb c);  // outside the picture: ignored
    void Box(int x, int y, int w, int h, Rgb c);
    // The ink of a glyph `columns` pixels wide (8 or 16) at (x, y).
    void Draw(const Glyph& g, int columns, int x, int y, Rgb ink);
    Image Scaled(int factor) const;
    // Fails when the file cannot be written.
    tools::Result<> WritePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

}  // namespace fontgen
