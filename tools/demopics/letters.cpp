// The 40x40 letters of UPLETTER.ZQ2 and LWLETTER.ZQ2. The demo's letter writer moves each
// letter by its own offsets and pen advances; each glyph is placed in its cell so that, written
// that way, all letters stand on one baseline with even gaps: descenders of g, j, p, q and y
// hang below it, I and J are narrow.
#include <algorithm>
#include <string>

#include "tools/demopics/sets.h"

namespace demopics {

namespace {

constexpr int kCell = 40;
constexpr int kEm = 37;
constexpr int kBaseline = 32;  // in the cell, for a letter the writer draws at the pen's row
constexpr int kGap = 3;        // free columns kept before the next letter

// Where the writer puts a letter's cell from the pen (dx, dy) and where the next pen is.
struct Placement {
    int dx, dy, advance;
};

Placement PlacementOf(char c) {
    switch (c) {
    case 'I':
    case 'J': return {-7, 0, 21};
    case 'f':
    case 'r':
    case 't': return {-4, 0, 22};
    case 'i':
    case 'l': return {-5, 0, 20};
    case 'j': return {-5, 4, 20};
    case 'g': return {0, 4, 30};
    case 'p':
    case 'q': return {0, 9, 30};
    case 'y': return {2, 10, 35};
    case 'v': return {2, 0, 34};
    case 'w': return {4, 0, 37};
    case 'm': return {5, 0, 39};
    default: return {0, 0, c <= 'Z' ? 35 : 30};
    }
}

// The colour bands from the top of the letter body down to the baseline.
struct Style {
    std::vector<uint8_t> bands;
    uint8_t shadow;
    int bodyHeight;  // rows from the top of the body to the baseline
};

tools::Result<Canvas> DrawLetter(const Font& font, char c, const Style& style) {
    const Placement p = PlacementOf(c);
    // The cell columns between the pen and the next pen.
    const int spanLeft = -p.dx, spanRight = p.advance - p.dx - kGap;
    const int span = std::min(spanRight, kCell - 2) - std::max(spanLeft, 0);
    double xScale = 1.0;
    tools::Result<Glyph> rendered = font.Render(char32_t(c), kEm, xScale);
    while (rendered && rendered->mask.width > span - 1 && xScale > 0.5) {
        xScale -= 0.02;
        rendered = font.Render(char32_t(c), kEm, xScale);
    }
    if (!rendered) return tools::Fail(rendered.Error());
    const Glyph& g = *rendered;
    const int baseline = kBaseline - p.dy;
    const int centre = (std::max(spanLeft, 0) + std::min(spanRight, kCell - 2)) / 2;
    const int x = centre - (g.mask.width + 1) / 2, y = baseline - g.top;

    Canvas cell(kCell, kCell);
    cell.Paint(g.mask.Shifted(2, 1).Minus(g.mask), x, y, style.shadow);
    const int bodyTop = baseline - style.bodyHeight;
    cell.Paint(g.mask, x, y, [&](int, int row) {
        const int n = int(style.bands.size());
        const int band = std::clamp((row - bodyTop) * n / style.bodyHeight, 0, n - 1);
        return style.bands[size_t(band)];
    });
    return cell;
}

Pictures Letters(const Font& font, char first, const Style& style) {
    std::vector<Drawing> letters;
    for (char c = first; c < first + 26; ++c) letters.push_back({std::string(1, c), DrawLetter(font, c, style)});
    return Collect(letters);
}

}  // namespace

Pictures UpperLetters(const Font& font) {
    return Letters(font, 'A', {{kWhite, kYellow, kYellow, kYellow, kLightRed, kLightRed, kRed}, kDarkGray, 27});
}

Pictures LowerLetters(const Font& font) {
    return Letters(font, 'a', {{kWhite, kLightCyan, kLightCyan, kLightBlue, kLightBlue, kBlue}, kDarkGray, 20});
}

}  // namespace demopics
