// DEMO_ZQ2.ZQ2, the 200x100 logo, and GGAMBAGI.ZQ2, five 30x30 frames of a blinking lamp.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/demopics/sets.h"

namespace demopics {

namespace {

// A line of text as one mask, glyphs set by their advances; `baseline` is its row in the mask.
struct TextLine {
    Mask mask{0, 0};
    int baseline = 0;
    int height = 0;  // ink rows above the baseline
};

TextLine SetText(const Font& font, const std::string& text, int em, double xScale, int tracking) {
    std::vector<Glyph> glyphs;
    int width = 0, above = 0, below = 0;
    for (char c : text) {
        glyphs.push_back(font.Render(char32_t(c), em, xScale));
        const Glyph& g = glyphs.back();
        width += g.advance + tracking;
        above = std::max(above, g.top);
        below = std::max(below, g.mask.height - g.top);
    }
    TextLine line;
    line.mask = Mask(width + 4, above + below);
    line.baseline = above;
    line.height = above;
    int pen = 0;
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < g.mask.height; ++y)
            for (int x = 0; x < g.mask.width; ++x)
                if (g.mask.At(x, y)) line.mask.Set(pen + g.left + x, above - g.top + y);
        pen += g.advance + tracking;
    }
    return line;
}

// Extruded, banded lettering: the body in bands from its top to the baseline, a solid depth of
// `depth` pixels to the lower right, and a rim around it all.
void Letter3D(Canvas& c, const TextLine& text, int x, int baseline, const std::vector<uint8_t>& bands, uint8_t sideColour,
              int depth, uint8_t rim) {
    const int top = baseline - text.baseline;
    Mask solid = text.mask;
    for (int d = 1; d <= depth; ++d) {
        const Mask step = text.mask.Shifted(d, d);
        for (size_t i = 0; i < solid.on.size(); ++i) solid.on[i] |= step.on[i];
    }
    c.Paint(solid.Rim(true), x, top, rim);
    c.Paint(solid.Minus(text.mask), x, top, sideColour);
    const int bodyTop = baseline - text.height;
    c.Paint(text.mask, x, top, [&](int, int row) {
        const int n = int(bands.size());
        return bands[size_t(std::clamp((row - bodyTop) * n / std::max(1, text.height), 0, n - 1))];
    });
}

}  // namespace

std::vector<Named> Logo(const Font& font) {
    Canvas logo(200, 100);
    const TextLine zq = SetText(font, "ZQ", 78, 0.86, -2);
    const TextLine version = SetText(font, "2.0", 46, 0.9, -1);
    Letter3D(logo, zq, 7, 68, {kWhite, kLightCyan, kLightCyan, kLightBlue, kLightBlue, kWhite, kBrown, kYellow, kYellow, kWhite},
             kBlue, 4, kDarkGray);
    Letter3D(logo, version, 118, 68, {kWhite, kYellow, kYellow, kLightRed, kLightRed, kRed}, kRed, 3, kDarkGray);
    // A rule under the name in the colours of the palette, and what the program is.
    static const uint8_t kRule[] = {kLightRed, kYellow, kLightGreen, kLightCyan, kLightBlue, kLightMagenta};
    for (int x = 8; x <= 191; ++x) logo.Fill(x, 78, x, 79, kRule[(x - 8) * 6 / 184]);
    const TextLine tagline = SetText(font, "ICON EDITOR", 13, 1.0, 1);
    const int tagX = (200 - tagline.mask.width) / 2 + 2;
    logo.Paint(tagline.mask.Shifted(1, 1).Minus(tagline.mask), tagX, 92 - tagline.baseline, kDarkGray);
    logo.Paint(tagline.mask, tagX, 92 - tagline.baseline, kLightGray);
    return {{"ZQ 2.0 logo", logo}};
}

// A round signal lamp on a short stand that lights up and dims again: off, glowing, lit with
// rays, glowing, off, so that frame 0 follows frame 4 smoothly.
std::vector<Named> Blinker() {
    struct Phase {
        const char* name;
        uint8_t dark, base, light;
        int rays;  // ray length
    };
    static const Phase kPhases[5] = {
        {"lamp off", kDarkGray, kBrown, kBrown, 0},
        {"lamp glowing", kBrown, kBrown, kYellow, 0},
        {"lamp lit", kBrown, kYellow, kWhite, 2},
        {"lamp bright", kYellow, kYellow, kWhite, 4},
        {"lamp dimming", kBrown, kYellow, kYellow, 1},
    };
    std::vector<Named> frames;
    for (const Phase& p : kPhases) {
        Canvas c(30, 30);
        const Point centre{15, 13};
        for (int k = 0; k < 8 && p.rays > 0; ++k) {
            const double a = k * M_PI / 4;
            const Point from{centre.x + 9.5 * std::cos(a), centre.y + 9.5 * std::sin(a)};
            const Point to{centre.x + (9.5 + p.rays) * std::cos(a), centre.y + (9.5 + p.rays) * std::sin(a)};
            c.ThickLine(from, to, 1.6, p.rays > 2 ? kYellow : kBrown);
        }
        // The stand under the lamp.
        c.Fill(12, 22, 17, 24, kDarkGray);
        c.Fill(9, 25, 20, 27, kLightGray);
        c.Line(9, 25, 20, 25, kWhite);
        c.Ball(centre, 7.5, p.dark, p.base, p.light, p.rays > 0);
        c.Ring(centre, 7.5, 1, p.rays > 0 ? kBrown : kDarkGray);
        frames.push_back({p.name, c});
    }
    return frames;
}

}  // namespace demopics
