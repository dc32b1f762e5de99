/*
 * Draws small 16-colour pictures into a byte-per-pixel canvas. Round and polygonal shapes are
 * found by testing the centre of every pixel, at (x + 0.5, y + 0.5), either directly or by way of
 * a Mask that is then painted. All drawing ends in Canvas::Set, which drops pixels outside the
 * canvas and keeps the low four bits of the colour, so shapes may hang over an edge. Later drawing
 * covers earlier drawing, so the order of calls matters.
 */
#include "tools/demopics/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace demopics {

namespace {

// Projects p onto the line through a and b and clamps the result to the segment, so beyond an end
// the distance is measured to that end point. If a and b coincide, t stays 0 and this is the
// distance to a.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule at the pixel's centre.
bool InsidePolygon(const std::vector<Point>& points, double x, double y) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the polygon. With no points the
    // loop does not run and nothing is inside.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // An edge counts only if its ends lie on different sides of the row, which also means b.y
        // - a.y is not 0 in the division. Each crossing to the right of x flips the result.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Setting bit 0x20 makes a letter lower case, so 'B' and 'b' both give 11. The character must be a
// hex digit; this is not checked.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

}  // namespace

// The unset pixels that touch a set one, so the rim lies around the shape and never on it.
// Neighbours beyond the edge are asked for too, and a shape that reaches the edge gets no rim on
// that side.
Mask Mask::Rim(bool diagonal) const {
    Mask rim(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (At(x, y)) continue;
            bool touches = At(x - 1, y) || At(x + 1, y) || At(x, y - 1) || At(x, y + 1);
            if (diagonal)
                touches = touches || At(x - 1, y - 1) || At(x + 1, y - 1) || At(x - 1, y + 1) || At(x + 1, y + 1);
            rim.Set(x, y, touches);
        }
    return rim;
}

// The result keeps the mask's size, so it has no room for pixels moved past an edge.
Mask Mask::Shifted(int dx, int dy) const {
    Mask out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y)) out.Set(x + dx, y + dy);
    return out;
}

Mask Mask::Minus(const Mask& other) const {
    Mask out = *this;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (other.At(x, y)) out.Set(x, y, false);
    return out;
}

Canvas::Canvas(int width, int height, uint8_t background)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), background) {}

// Outside the canvas this gives 0, which is also a valid colour, so callers that must tell the two
// apart check the bounds themselves, as Flood does.
uint8_t Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * width_ + x];
}

void Canvas::Set(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * width_ + x] = colour & 15;
}

void Canvas::Fill(int x1, int y1, int x2, int y2, uint8_t colour) {
    // The corners may come in any order and both are included: from x = 3 to x = 1 is three
    // pixels.
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Set(x, y, colour);
}

void Canvas::Frame(int x1, int y1, int x2, int y2, uint8_t colour) {
    Line(x1, y1, x2, y1, colour);
    Line(x1, y2, x2, y2, colour);
    Line(x1, y1, x1, y2, colour);
    Line(x2, y1, x2, y2, colour);
}

void Canvas::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // Bresenham's line in whole numbers, with both ends painted. From (0, 0) to (3, 1), dx is 3,
    // dy is -1 and error starts at 2, which gives (0, 0), (1, 0), (2, 1), (3, 1).
    for (int error = dx + dy;;) {
        Set(x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        // Taken once before either step, because both tests must see the same error even when the
        // first one changes it.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

// Everything within half the width of the segment, which makes the ends round.
void Canvas::ThickLine(Point a, Point b, double width, uint8_t colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (SegmentDistance({x + 0.5, y + 0.5}, a, b) <= width / 2) Set(x, y, colour);
}

void Canvas::Disc(Point c, double r, uint8_t colour) { Ellipse(c, r, r, colour); }

void Canvas::Ellipse(Point c, double rx, double ry, uint8_t colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double u = (x + 0.5 - c.x) / rx, v = (y + 0.5 - c.y) / ry;
            if (u * u + v * v <= 1) Set(x, y, colour);
        }
}

// r is the outer radius and the band grows inwards: r = 5 and width = 2 paint distances above 3
// and up to 5.
void Canvas::Ring(Point c, double r, double width, uint8_t colour) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
            if (d <= r && d > r - width) Set(x, y, colour);
        }
}

void Canvas::Polygon(const std::vector<Point>& points, uint8_t colour) {
    Paint(PolygonMask(width_, height_, points), 0, 0, colour);
}

void Canvas::Flood(int x, int y, uint8_t colour) {
    const uint8_t old = Get(x, y);
    // If the area already had the new colour, painted pixels would still match `old` and the loop
    // would not end. The bounds are tested here because Get gives 0 outside.
    if (old == colour || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::vector<std::pair<int, int>> todo = {{x, y}};
    while (!todo.empty()) {
        auto [px, py] = todo.back();
        todo.pop_back();
        // A pixel can be on the list several times; once painted it no longer matches `old` and is
        // skipped. Only the four direct neighbours are followed, so the fill does not slip through
        // diagonal gaps.
        if (px < 0 || py < 0 || px >= width_ || py >= height_ || Get(px, py) != old) continue;
        Set(px, py, colour);
        todo.insert(todo.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
}

void Canvas::Paint(const Mask& mask, int x, int y, uint8_t colour) {
    Paint(mask, x, y, [colour](int, int) { return colour; });
}

// The colour function receives canvas coordinates, not those of the mask, so a pattern stays in
// place wherever the mask is put.
void Canvas::Paint(const Mask& mask, int x, int y, const std::function<uint8_t(int, int)>& colour) {
    for (int my = 0; my < mask.height; ++my)
        for (int mx = 0; mx < mask.width; ++mx)
            if (mask.At(mx, my)) Set(x + mx, y + my, colour(x + mx, y + my));
}

void Canvas::Blit(const Canvas& source, int x, int y, int transparent) {
    for (int sy = 0; sy < source.height_; ++sy)
        for (int sx = 0; sx < source.width_; ++sx) {
            const uint8_t c = source.Get(sx, sy);
            // `transparent` is an int, so a value such as -1 matches no pixel and everything is
            // copied.
            if (c != transparent) Set(x + sx, y + sy, c);
        }
}

// Everything that is not `background` counts as the figure. The outline goes onto background
// pixels around it, so the figure itself loses nothing.
void Canvas::Outline(uint8_t colour, uint8_t background, bool diagonal) {
    Paint(NotWhere(background).Rim(diagonal), 0, 0, colour);
}

void Canvas::Ball(Point c, double r, uint8_t dark, uint8_t base, uint8_t light, bool glint) {
    const Point highlight = {c.x - r * 0.35, c.y - r * 0.35};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double d = std::hypot(px - c.x, py - c.y);
            if (d > r) continue;
            // The distance from the highlight in units of r, which lets the same limits work for
            // any size. The ball's centre is at about 0.49 and gets `base`; the rim opposite the
            // light is at about 1.49 and gets `dark`.
            const double h = std::hypot(px - highlight.x, py - highlight.y) / r;
            uint8_t tone = h < 0.36 ? light : base;
            // The shadow side: far from the light and near the rim.
            if (h > 1.05 || (d > r - 1.5 && h > 0.8)) tone = dark;
            Set(x, y, tone);
        }
    if (glint) {
        // Drawn after the shading so that it stays on top, and with a radius of at least 1 so that
        // it does not vanish on small balls: r = 5 would give only 0.8.
        Disc({c.x - r * 0.4, c.y - r * 0.42}, std::max(1.0, r * 0.16), kWhite);
    }
}

Mask Canvas::NotWhere(uint8_t colour) const {
    Mask m(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) m.Set(x, y, Get(x, y) != colour);
    return m;
}

Mask DiscMask(int w, int h, Point c, double r) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.Set(x, y, std::hypot(x + 0.5 - c.x, y + 0.5 - c.y) <= r);
    return m;
}

Mask PolygonMask(int w, int h, const std::vector<Point>& points) {
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.Set(x, y, InsidePolygon(points, x + 0.5, y + 0.5));
    return m;
}

// Needs at least one row, since the first sets the width all others must have. The legend is pairs
// of a character and a hex digit: with ".0#c" a '#' becomes colour 12. Characters it does not list
// keep the canvas's initial colour, and if one is listed twice the later pair wins.
tools::Result<Canvas> FromArt(const std::vector<const char*>& rows, const char* legend) {
    const int width = int(std::strlen(rows[0]));
    Canvas canvas(width, int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        if (int(std::strlen(rows[y])) != width)
            return tools::Fail("art row " + std::to_string(y) + " is not " + std::to_string(width) +
                               " wide: " + rows[y]);
        for (int x = 0; x < width; ++x)
            for (const char* l = legend; l[0] != 0 && l[1] != 0; l += 2)
                if (l[0] == rows[y][x]) canvas.Set(x, int(y), uint8_t(HexValue(l[1])));
    }
    return canvas;
}

}  // namespace demopics
