// A small raster of palette indices to draw the demo's pictures on, with the shapes they are
// made of. Coordinates are pixels; shapes given in doubles cover the pixels whose centres they
// contain, so that a disc of radius 5.5 at (10, 10) is round and centred on a pixel.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/result.h"

namespace demopics {

// The standard 16 colours by name, as the pictures use them.
enum Colour : uint8_t {
    kBlack,
    kBlue,
    kGreen,
    kCyan,
    kRed,
    kMagenta,
    kBrown,
    kLightGray,
    kDarkGray,
    kLightBlue,
    kLightGreen,
    kLightCyan,
    kLightRed,
    kLightMagenta,
    kYellow,
    kWhite,
};

struct Point {
    double x, y;
};

// A set of pixels: 1 where the shape is.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> on;
    Mask(int w, int h) : width(w), height(h), on(size_t(w) * size_t(h), 0) {}
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y) * width + x]; }
    void Set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < width && y < height) on[size_t(y) * width + x] = v;
    }
    // The pixels outside the mask that touch it (8 neighbours when `diagonal`).
    Mask Rim(bool diagonal) const;
    Mask Shifted(int dx, int dy) const;
    Mask Minus(const Mask& other) const;
};

class Canvas {
public:
    Canvas(int width, int height, uint8_t background = kBlack);
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint8_t Get(int x, int y) const;  // 0 off the canvas
    void Set(int x, int y, uint8_t colour);

    void Fill(int x1, int y1, int x2, int y2, uint8_t colour);  // corners included
    void Frame(int x1, int y1, int x2, int y2, uint8_t colour);
    void Line(int x1, int y1, int x2, int y2, uint8_t colour);  // both end points
    void ThickLine(Point a, Point b, double width, uint8_t colour);
    void Disc(Point c, double r, uint8_t colour);
    void Ellipse(Point c, double rx, double ry, uint8_t colour);
    void Ring(Point c, double r, double width, uint8_t colour);
    void Polygon(const std::vector<Point>& points, uint8_t colour);
    void Flood(int x, int y, uint8_t colour);
    void Paint(const Mask& mask, int x, int y, uint8_t colour);
    // Colours each pixel of the mask by a function of its canvas position.
    void Paint(const Mask& mask, int x, int y, const std::function<uint8_t(int, int)>& colour);
    // Copies another canvas; pixels of the `transparent` colour are left out (-1: none).
    void Blit(const Canvas& source, int x, int y, int transparent = -1);
    // Pixels of `background` next to any other colour become `colour`.
    void Outline(uint8_t colour, uint8_t background = kBlack, bool diagonal = false);
    // A shaded ball: light tone around the highlight at the upper left, the base tone, the dark
    // tone at the lower right rim, and a white glint.
    void Ball(Point c, double r, uint8_t dark, uint8_t base, uint8_t light, bool glint = true);
    Mask NotWhere(uint8_t colour) const;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

// Masks of the same shapes, for drawing in more than one step.
Mask DiscMask(int w, int h, Point c, double r);
Mask PolygonMask(int w, int h, const std::vector<Point>& points);

// A canvas drawn from rows of characters, each looked up in `legend` (pairs of a character and
// its colour); characters not in the legend are black.
tools::Result<Canvas> FromArt(const std::vector<const char*>& rows, const char* legend);

}  // namespace demopics
