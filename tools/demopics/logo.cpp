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

tools::Result<TextLine> SetText(const Font& font, const std::string& text, int em, double xScale, int tracking) {
    std::vector<Glyph> glyphs;
    int width = 0, above = 0, below = 0;
    for (char c : text) {
        tools::Result<Glyph> rendered = font.Render(char32_t(c), em, xScale);
        if (!rendered) return tools::Fail(rendered.Error());
        glyphs.push_back(std::move(*rendered));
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

// Extruded, banded lettering: the body (a mask of the whole picture) in bands from `bodyTop`
// down over `bodyHeight` rows, a solid depth of `depth` pixels to the lower right, and a rim
// around it all.
void Letter3D(Canvas& c, const Mask& body, int bodyTop, int bodyHeight, const std::vector<uint8_t>& bands,
              uint8_t sideColour, int depth, uint8_t rim) {
    Mask solid = body;
    for (int d = 1; d <= depth; ++d) {
        const Mask step = body.Shifted(d, d);
        for (size_t i = 0; i < solid.on.size(); ++i) solid.on[i] |= step.on[i];
    }
    c.Paint(solid.Rim(true), 0, 0, rim);
    c.Paint(solid.Minus(body), 0, 0, sideColour);
    c.Paint(body, 0, 0, [&](int, int row) {
        const int n = int(bands.size());
        return bands[size_t(std::clamp((row - bodyTop) * n / bodyHeight, 0, n - 1))];
    });
}

void Place(Mask& into, const TextLine& text, int x, int baseline) {
    for (int y = 0; y < text.mask.height; ++y)
        for (int tx = 0; tx < text.mask.width; ++tx)
            if (text.mask.At(tx, y)) into.Set(x + tx, baseline - text.baseline + y);
}

// "2.0" beside the letters, extruded like them.
void DrawVersion(Canvas& logo, const TextLine& two) {
    Mask version(logo.Width(), logo.Height());
    Place(version, two, 128, 59);
    Letter3D(logo, version, 59 - two.height, two.height, {kWhite, kYellow, kYellow, kLightRed, kLightRed, kRed}, kRed,
             3, kDarkGray);
}

// A rule under the name in the colours of the palette, and what the program is.
void DrawTagline(Canvas& logo, const TextLine& tagline) {
    static const uint8_t kRule[] = {kLightRed, kYellow, kLightGreen, kLightCyan, kLightBlue, kLightMagenta};
    for (int x = 8; x <= 191; ++x) logo.Fill(x, 72, x, 73, kRule[(x - 8) * 6 / 184]);
    const int tagX = (logo.Width() - tagline.mask.width) / 2 + 2;
    logo.Paint(tagline.mask.Shifted(1, 1).Minus(tagline.mask), tagX, 89 - tagline.baseline, kDarkGray);
    logo.Paint(tagline.mask, tagX, 89 - tagline.baseline, kLightGray);
}

}  // namespace

// Blocky Z and Q; the Q's square counter at (80, 20) is just the size of the lamp that the demo
// lets blink there, over the logo drawn at (220, 280).
Pictures Logo(const Font& font) {
    constexpr int kW = 200, kH = 100;
    Canvas logo(kW, kH);
    Mask zq(kW, kH);
    const auto box = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) zq.Set(x, y);
    };
    box(8, 10, 57, 19);
    box(8, 50, 57, 59);
    const Mask stroke = PolygonMask(kW, kH, {{45, 19}, {58, 19}, {21, 50}, {8, 50}});
    for (size_t i = 0; i < zq.on.size(); ++i) zq.on[i] |= stroke.on[i];
    box(70, 10, 119, 59);
    for (const auto& [cx, cy] : {std::pair{70, 10}, {119, 10}, {70, 59}}) {
        zq.Set(cx, cy, false);
        zq.Set(cx + (cx == 70 ? 1 : -1), cy, false);
        zq.Set(cx, cy + (cy == 10 ? 1 : -1), false);
    }
    for (int y = 20; y <= 49; ++y)
        for (int x = 80; x <= 109; ++x) zq.Set(x, y, false);
    const Mask tail = PolygonMask(kW, kH, {{104, 50}, {112, 50}, {127, 64}, {119, 64}});
    for (size_t i = 0; i < zq.on.size(); ++i) zq.on[i] |= tail.on[i];
    // Chrome: sky above a white horizon, sand below it.
    static const std::vector<uint8_t> kChrome = {kWhite, kLightCyan, kLightCyan, kLightBlue, kLightBlue,
                                                 kWhite, kBrown,     kYellow,    kYellow,    kWhite};
    Letter3D(logo, zq, 10, 50, kChrome, kBlue, 4, kDarkGray);
    logo.Fill(80, 20, 109, 49, kBlack);

    const tools::Result<TextLine> two = SetText(font, "2.0", 44, 0.84, -1);
    const tools::Result<TextLine> tagline = SetText(font, "ICON EDITOR", 14, 1.0, 1);
    if (!two || !tagline) return tools::Fail("ZQ 2.0 logo: " + (two ? tagline : two).Error());
    DrawVersion(logo, *two);
    DrawTagline(logo, *tagline);
    return std::vector<Named>{{"ZQ 2.0 logo", logo}};
}

// A lit signal lamp on a short stand whose rays turn: four long and four short ones, a fifth of
// a quarter turn a frame, so that frame 0 follows frame 4 as smoothly as any other.
std::vector<Named> Blinker() {
    std::vector<Named> frames;
    for (int f = 0; f < 5; ++f) {
        Canvas c(30, 30);
        const Point centre{15, 13};
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4 + f * M_PI / 10;
            const double reach = k % 2 == 0 ? 13 : 11.5;
            const Point from{centre.x + 9.5 * std::cos(a), centre.y + 9.5 * std::sin(a)};
            const Point to{centre.x + reach * std::cos(a), centre.y + reach * std::sin(a)};
            c.ThickLine(from, to, 1.8, k % 2 == 0 ? kYellow : kBrown);
        }
        // The stand under the lamp.
        c.Fill(12, 22, 17, 24, kDarkGray);
        c.Fill(9, 25, 20, 27, kLightGray);
        c.Line(9, 25, 20, 25, kWhite);
        c.Ball(centre, 7.5, kBrown, kYellow, kWhite);
        c.Ring(centre, 7.5, 1, kBrown);
        frames.push_back({"lamp, rays turned " + std::to_string(f * 18) + " degrees", c});
    }
    return frames;
}

}  // namespace demopics
