// The two 30x30 icon sheets: ICON_ETC.ZQ2, assorted icons (symbols of DejaVu Sans coloured
// with a bevel, and things drawn from shapes), and GRAPHICN.ZQ2, the tool buttons of a
// graphics editor.
#include <cmath>

#include "tools/demopics/sets.h"

namespace demopics {

namespace {

// The shapes below use fixed coordinates meant for 0 to 29, so changing this alone would not scale
// them.
constexpr int kSize = 30;

// Three shades of one symbol. A solid symbol uses `dark` for its lower right edges, a filled one
// for its strokes.
struct Tones {
    uint8_t dark, base, light;
};

// How a symbol is coloured: as a bevelled solid lit from the upper left, or, for symbols drawn
// in outline, as strokes in the dark tone around areas filled with the base tone.
enum class Style { kSolid, kFilled };

// Fits the glyph into 26 by 26 pixels and draws it at an offset of 2, which leaves a margin of two
// pixels on each side. If the font cannot supply the glyph, its error is returned.
tools::Result<Canvas> SymbolIcon(const Font& font, char32_t code, Tones t, Style style) {
    const int inner = kSize - 4;
    const tools::Result<Mask> fitted = font.Fit(code, inner, inner);
    if (!fitted) return tools::Fail(fitted.Error());
    const Mask& mask = *fitted;
    Canvas c(kSize, kSize);
    if (style == Style::kFilled) {
        // What the strokes enclose is what the outside cannot reach.
        Canvas regions(inner + 2, inner + 2);
        // The offset of 1 leaves a free border around the mask, so the flood from the corner can
        // get round a symbol that touches the edge of its box.
        regions.Paint(mask, 1, 1, kWhite);
        regions.Flood(0, 0, kRed);
        for (int y = 0; y < inner; ++y)
            for (int x = 0; x < inner; ++x) {
                const bool stroke = mask.At(x, y);
                // After the flood, white is stroke, red is outside and what is still black is
                // enclosed. An open outline lets the red in, and its inside then stays unfilled.
                const bool enclosed = regions.Get(x + 1, y + 1) == kBlack;
                // An enclosed pixel with a stroke directly to its left or above it gets the light
                // tone, which puts a highlight along the upper left of each filled area.
                if (stroke)
                    c.Set(x + 2, y + 2, t.dark);
                else if (enclosed)
                    c.Set(x + 2, y + 2, mask.At(x - 1, y) || mask.At(x, y - 1) ? t.light : t.base);
            }
        return c;
    }
    for (int y = 0; y < inner; ++y)
        for (int x = 0; x < inner; ++x) {
            if (!mask.At(x, y)) continue;
            // At returns false off the mask, so pixels at the border of the box count as edges
            // too.
            const bool litEdge = !mask.At(x - 1, y) || !mask.At(x, y - 1);
            const bool shadeEdge = !mask.At(x + 1, y) || !mask.At(x, y + 1);
            // Light wins where a pixel is on both kinds of edge, so a stroke one pixel wide is all
            // light. In a block of 3 by 3, the top row and left column are light, the centre is
            // base and the other three are dark.
            c.Set(x + 2, y + 2, litEdge ? t.light : shadeEdge ? t.dark : t.base);
        }
    return c;
}

Canvas Lightning() {
    Canvas c(kSize, kSize);
    c.Polygon({{17, 1}, {6, 16}, {13, 16}, {9, 29}, {24, 11}, {16, 11}, {22, 1}}, kYellow);
    // Outline recolours the black pixels around the shape, so the bolt grows by one pixel and
    // keeps its yellow area.
    c.Outline(kBrown);
    // Follows Outline because its top pixel, (16, 2), lies just outside the bolt and would
    // otherwise be outlined as part of it.
    c.Line(16, 2, 8, 14, kWhite);
    return c;
}

Canvas Floppy() {
    Canvas c(kSize, kSize);
    c.Polygon({{3, 3}, {24, 3}, {27, 6}, {27, 27}, {3, 27}}, kBlue);
    c.Fill(8, 3, 21, 11, kLightGray);
    c.Fill(16, 4, 19, 10, kBlue);
    c.Fill(7, 15, 23, 27, kWhite);
    for (int y = 18; y <= 24; y += 3) c.Line(9, y, 21, y, kLightBlue);
    c.Frame(3, 3, 27, 27, kLightBlue);
    // Frame runs through the cut corner, so its corner pixel goes back to black and the slanted
    // edge is drawn afterwards.
    c.Set(27, 3, kBlack);
    c.Line(24, 3, 27, 6, kLightBlue);
    return c;
}

Canvas Folder() {
    Canvas c(kSize, kSize);
    c.Fill(2, 6, 12, 9, kBrown);
    c.Fill(2, 9, 27, 25, kBrown);
    // The front leans to the right, so a wedge of the brown back stays visible at its left.
    c.Polygon({{6, 12}, {29, 12}, {26, 25}, {2, 25}}, kYellow);
    c.Line(6, 12, 28, 12, kWhite);
    return c;
}

Canvas Document() {
    Canvas c(kSize, kSize);
    c.Polygon({{6, 2}, {19, 2}, {25, 8}, {25, 28}, {6, 28}}, kWhite);
    c.Polygon({{19, 2}, {19, 8}, {25, 8}}, kLightGray);
    c.Outline(kDarkGray);
    // Five lines of text, at rows 12 to 24; the last one stops at column 17, like the end of a
    // paragraph.
    for (int y = 12; y <= 24; y += 3) c.Line(9, y, y == 24 ? 17 : 22, y, kBlue);
    return c;
}

Canvas TrashCan() {
    Canvas c(kSize, kSize);
    c.Fill(12, 2, 18, 4, kLightGray);
    c.Fill(5, 5, 25, 7, kLightGray);
    c.Line(5, 5, 25, 5, kWhite);
    c.Polygon({{7, 8}, {23, 8}, {21, 28}, {9, 28}}, kLightGray);
    for (int x = 11; x <= 19; x += 4) c.Line(x, 10, x, 26, kDarkGray);
    // Called once the handle, lid and body are in place: they touch, so they get one common
    // outline.
    c.Outline(kDarkGray);
    return c;
}

Canvas Computer() {
    Canvas c(kSize, kSize);
    c.Fill(3, 2, 26, 19, kLightGray);
    c.Fill(5, 4, 24, 16, kBlue);
    c.Line(6, 5, 12, 5, kLightCyan);
    c.Line(6, 7, 16, 7, kLightCyan);
    c.Line(6, 9, 10, 9, kLightCyan);
    c.Fill(12, 20, 17, 22, kDarkGray);
    c.Fill(4, 23, 25, 27, kLightGray);
    c.Line(6, 25, 18, 25, kDarkGray);
    c.Set(22, 25, kLightGreen);
    // The screen, stand and base adjoin one another and are outlined as one shape.
    c.Outline(kDarkGray);
    return c;
}

Canvas Clock() {
    Canvas c(kSize, kSize);
    c.Disc({15, 15}, 13, kRed);
    c.Disc({15, 15}, 11, kWhite);
    // Twelve marks 30 degrees apart, starting at three o'clock and going clockwise because y
    // points down. Every third one is black. int() cuts the fraction off, so k = 0 gives (24, 15)
    // and k = 6 gives (5, 15).
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        c.Set(int(15 + 9.5 * std::cos(a)), int(15 + 9.5 * std::sin(a)), k % 3 ? kDarkGray : kBlack);
    }
    c.ThickLine({15, 15}, {15, 7}, 1.6, kBlack);
    // The short hand points about 29 degrees below the horizontal; with the long one upright, the
    // clock shows four.
    c.ThickLine({15, 15}, {20.5, 18}, 1.6, kBlack);
    // Covers the place where the hands meet, so it comes after them.
    c.Disc({15, 15}, 1.5, kRed);
    return c;
}

Canvas House() {
    Canvas c(kSize, kSize);
    c.Polygon({{1, 14}, {15, 2}, {29, 14}}, kRed);
    c.Fill(20, 3, 23, 9, kDarkGray);
    // Painting the roof over the chimney hides the chimney's foot, so it seems to rise from behind
    // the slope.
    c.Polygon({{1, 14}, {15, 2}, {29, 14}}, kRed);
    c.Fill(5, 14, 25, 28, kYellow);
    c.Fill(8, 17, 13, 22, kLightCyan);
    c.Line(10, 17, 10, 22, kBlue);
    c.Line(8, 19, 13, 19, kBlue);
    c.Fill(17, 18, 22, 28, kBrown);
    c.Set(21, 23, kYellow);
    c.Line(1, 14, 15, 2, kLightRed);
    return c;
}

Canvas Key() {
    Canvas c(kSize, kSize);
    c.Ring({9, 15}, 7, 3.5, kYellow);
    c.Fill(15, 13, 28, 16, kYellow);
    c.Fill(22, 17, 24, 20, kYellow);
    c.Fill(26, 17, 28, 21, kYellow);
    // The hole in the ring is black like the ground, so it gets an outline on its inside as well.
    // The white line comes later and is not outlined.
    c.Outline(kBrown);
    c.Line(16, 13, 27, 13, kWhite);
    return c;
}

Canvas Padlock() {
    Canvas c(kSize, kSize);
    c.Ring({15, 11}, 8, 3, kLightGray);
    // The ring is a full circle; the body covers its lower part and leaves the shackle.
    c.Fill(5, 13, 25, 28, kYellow);
    c.Line(5, 13, 25, 13, kWhite);
    c.Fill(5, 27, 25, 28, kBrown);
    c.Disc({15, 19}, 2.5, kBlack);
    c.Fill(14, 20, 16, 24, kBlack);
    // Black pixels count as background, so the rim of the keyhole turns dark gray too. Below the
    // round part, only its middle column stays black.
    c.Outline(kDarkGray);
    return c;
}

Canvas LightBulb() {
    Canvas c(kSize, kSize);
    c.Disc({15, 11}, 9, kYellow);
    c.Polygon({{9, 16}, {21, 16}, {19, 22}, {11, 22}}, kYellow);
    c.Disc({12, 8}, 2.5, kWhite);
    c.Fill(11, 22, 19, 27, kLightGray);
    // Two threads, at rows 23 and 25.
    for (int y = 23; y <= 26; y += 2) c.Line(11, y, 19, y, kDarkGray);
    c.Fill(13, 28, 17, 28, kDarkGray);
    c.Line(13, 13, 15, 17, kBrown);
    c.Line(17, 13, 15, 17, kBrown);
    return c;
}

Canvas Book() {
    Canvas c(kSize, kSize);
    c.Polygon({{5, 3}, {24, 3}, {24, 26}, {5, 26}}, kRed);
    c.Fill(7, 26, 25, 28, kWhite);
    c.Line(24, 4, 24, 26, kWhite);
    c.Line(25, 5, 25, 27, kLightGray);
    // Follows the pages, whose fill also takes pixel (7, 26), and gives that pixel back to the
    // spine.
    c.Fill(5, 3, 7, 26, kRed);
    c.Line(8, 3, 8, 26, kLightRed);
    c.Fill(11, 8, 21, 12, kYellow);
    c.Line(12, 10, 20, 10, kBrown);
    return c;
}

Canvas Battery() {
    Canvas c(kSize, kSize);
    c.Fill(11, 2, 18, 4, kLightGray);
    c.Fill(7, 5, 22, 28, kDarkGray);
    c.Fill(9, 7, 20, 26, kBlack);
    // Cells of four rows with one row between them, counted from the bottom: k = 0 fills rows 22
    // to 25 and k = 3 rows 7 to 10. The top cell is black, so the battery looks three quarters
    // full.
    for (int k = 0; k < 4; ++k) c.Fill(10, 22 - 5 * k, 19, 25 - 5 * k, k < 3 ? kLightGreen : kBlack);
    c.Line(7, 5, 22, 5, kLightGray);
    return c;
}

Canvas Gift() {
    Canvas c(kSize, kSize);
    c.Fill(4, 12, 25, 28, kLightRed);
    c.Fill(2, 8, 27, 12, kRed);
    c.Fill(13, 8, 16, 28, kYellow);
    c.Ellipse({10, 5}, 5, 3, kYellow);
    c.Ellipse({19, 5}, 5, 3, kYellow);
    // The black ellipses open the two loops of the bow, so they must follow the yellow ones.
    c.Ellipse({10, 5}, 2.5, 1.2, kBlack);
    c.Ellipse({19, 5}, 2.5, 1.2, kBlack);
    c.Line(4, 13, 25, 13, kRed);
    return c;
}

// ---- Tool buttons -----------------------------------------------------------------------------

Canvas Button() {
    // The canvas background supplies a black border one pixel wide; the fill stops short of it at
    // 1 and 28.
    Canvas c(kSize, kSize, kBlack);
    c.Fill(1, 1, 28, 28, kLightGray);
    c.Line(1, 1, 28, 1, kWhite);
    c.Line(1, 1, 1, 28, kWhite);
    // The dark edges start at 2, so the corners (1, 28) and (28, 1) stay white and belong to the
    // lit sides.
    c.Line(2, 28, 28, 28, kDarkGray);
    c.Line(28, 2, 28, 28, kDarkGray);
    return c;
}

// The face of a button is from 3 to 26; drawings keep inside it.
Canvas Pencil() {
    Canvas c = Button();
    c.Polygon({{19, 4}, {25, 10}, {11, 24}, {5, 18}}, kYellow);
    c.Polygon({{19, 4}, {25, 10}, {22, 13}, {16, 7}}, kLightRed);
    c.Polygon({{5, 18}, {11, 24}, {4, 26}}, kBrown);
    c.Set(4, 25, kBlack);
    c.Set(5, 25, kBlack);
    c.Line(15, 9, 7, 17, kWhite);
    return c;
}

Canvas Brush() {
    Canvas c = Button();
    c.ThickLine({24, 4}, {14, 15}, 3, kBrown);
    // The metal band hides the end of the handle, and the bristles then hide the lower part of the
    // band.
    c.Fill(11, 14, 15, 18, kLightGray);
    c.Polygon({{11, 16}, {15, 19}, {9, 26}, {4, 26}, {6, 20}}, kBlue);
    c.Polygon({{6, 24}, {9, 21}, {8, 25}}, kLightBlue);
    return c;
}

Canvas Spray() {
    Canvas c = Button();
    c.Fill(8, 11, 16, 25, kRed);
    c.Line(8, 11, 8, 25, kLightRed);
    c.Fill(10, 7, 14, 10, kDarkGray);
    c.Fill(11, 5, 13, 6, kBlack);
    static const int kDots[][2] = {{17, 4}, {20, 3}, {23, 5},  {19, 6},  {22, 8},
                                   {25, 7}, {18, 9}, {24, 10}, {21, 11}, {25, 3}};
    for (const auto& d : kDots) c.Set(d[0], d[1], kBlue);
    return c;
}

Canvas Eraser() {
    Canvas c = Button();
    c.Polygon({{14, 6}, {25, 13}, {17, 24}, {6, 17}}, kLightRed);
    c.Polygon({{6, 17}, {17, 24}, {15, 27}, {4, 20}}, kRed);
    // Two of its corners are the midpoints of the body's short sides, (10, 11.5) and (21, 18.5),
    // so the white sleeve covers exactly the lower half of the top face.
    c.Polygon({{10, 11.5}, {21, 18.5}, {17, 24}, {6, 17}}, kWhite);
    c.Line(4, 26, 25, 26, kDarkGray);
    return c;
}

Canvas LineTool() {
    Canvas c = Button();
    c.ThickLine({5, 24}, {24, 5}, 2, kBlack);
    return c;
}

Canvas RectangleTool(bool filled) {
    Canvas c = Button();
    // The fill goes first so that the two nested frames, which make a border of two pixels, stay
    // on top.
    if (filled) c.Fill(5, 8, 24, 21, kBlue);
    c.Frame(5, 8, 24, 21, kBlack);
    c.Frame(6, 9, 23, 20, kBlack);
    return c;
}

Canvas EllipseTool(bool filled) {
    Canvas c = Button();
    c.Ellipse({15, 15}, 11, 8.5, kBlack);
    // The black ellipse is two pixels larger each way and remains as the border. The unfilled tool
    // repeats the light gray of Button's face, so the two colours must change together.
    c.Ellipse({15, 15}, 9, 6.5, filled ? kRed : kLightGray);
    return c;
}

Canvas PolygonTool() {
    Canvas c = Button();
    const std::vector<Point> outline = {{6, 22}, {9, 6}, {19, 11}, {24, 5}, {24, 23}};
    // The remainder closes the outline: after the last point, index 4, comes index 0.
    for (size_t i = 0; i < outline.size(); ++i) c.ThickLine(outline[i], outline[(i + 1) % outline.size()], 1.6, kBlack);
    return c;
}

Canvas CurveTool() {
    Canvas c = Button();
    // One period of a sine, with the crest first because y is subtracted. A step moves x by 0.19
    // and y by at most about 0.57, so the blocks of 2 by 2 overlap and leave no gaps. At t = 0.25
    // the block starts at (9, 6).
    for (double t = 0; t < 1; t += 0.01) {
        const double x = 5 + 19 * t, y = 15 - 9 * std::sin(t * 2 * M_PI);
        c.Fill(int(x), int(y), int(x) + 1, int(y) + 1, kBlack);
    }
    return c;
}

Canvas Bucket() {
    Canvas c = Button();
    c.Polygon({{5, 13}, {14, 5}, {23, 14}, {14, 23}}, kWhite);
    c.Polygon({{5, 13}, {14, 5}, {15.5, 6.5}, {6.5, 14.5}}, kDarkGray);
    c.Polygon({{6, 15}, {14, 22}, {23, 14}, {21, 12}}, kDarkGray);
    // The paint leaves at the left corner of the bucket, (5, 13), and runs down into the drop
    // drawn next.
    c.Polygon({{5, 13}, {6.5, 14.5}, {6, 22}, {4, 22}}, kBlue);
    c.Disc({5, 23}, 2, kBlue);
    c.Line(9, 9, 14, 4, kBlack);
    c.Line(14, 4, 18, 8, kBlack);
    return c;
}

// The one tool button that needs the font and so can fail. The letter is fitted to 20 by 20 pixels
// and pasted at 5, which puts it in columns and rows 5 to 24.
tools::Result<Canvas> TextTool(const Font& font) {
    const tools::Result<Mask> letter = font.Fit(U'A', 20, 20);
    if (!letter) return tools::Fail(letter.Error());
    Canvas c = Button();
    c.Paint(*letter, 5, 5, kBlack);
    return c;
}

Canvas SelectTool() {
    Canvas c = Button();
    for (int i = 5; i <= 24; ++i) {
        // Two pixels on, two off: 6 and 7 are black, 8 and 9 have the colour of the face.
        const uint8_t dash = (i / 2) % 2 ? kBlack : kLightGray;
        c.Set(i, 6, dash);
        c.Set(i, 23, dash);
        // The sides run from row 6 to 23, while i - 1 starts at 4. The clamp sends i = 5, 6 and 7
        // all to row 6, where at the left side the black of the last one stays.
        c.Set(5, i - 1 > 23 ? 23 : i - 1 < 6 ? 6 : i - 1, dash);
        c.Set(24, i - 1 > 23 ? 23 : i - 1 < 6 ? 6 : i - 1, dash);
    }
    return c;
}

Canvas MoveTool() {
    Canvas c = Button();
    c.Fill(14, 6, 15, 23, kBlack);
    c.Fill(6, 14, 23, 15, kBlack);
    // The bars are two pixels wide, at 14 and 15, so the heads are centred on 14.5. Their tips
    // reach 3 and 26, the limits of the face.
    c.Polygon({{10, 9}, {14.5, 3}, {19, 9}}, kBlack);
    c.Polygon({{10, 20}, {14.5, 26}, {19, 20}}, kBlack);
    c.Polygon({{9, 10}, {3, 14.5}, {9, 19}}, kBlack);
    c.Polygon({{20, 10}, {26, 14.5}, {20, 19}}, kBlack);
    return c;
}

Canvas ZoomTool() {
    Canvas c = Button();
    c.ThickLine({17, 17}, {25, 25}, 4, kBrown);
    // Hides the inner end of the handle, which is about 7.1 from the lens centre. The next disc
    // leaves a black rim two pixels wide.
    c.Disc({12, 12}, 8, kBlack);
    c.Disc({12, 12}, 6, kLightCyan);
    c.Disc({10, 10}, 2, kWhite);
    c.Fill(9, 11, 15, 13, kBlack);
    c.Fill(11, 9, 13, 15, kBlack);
    return c;
}

Canvas Dropper() {
    Canvas c = Button();
    c.ThickLine({7, 23}, {17, 13}, 3, kWhite);
    c.ThickLine({7, 23}, {17, 13}, 1, kLightBlue);
    c.ThickLine({18, 12}, {23, 7}, 5, kBlack);
    // Runs at right angles to the tube, across the joint between glass and rubber.
    c.ThickLine({14, 11}, {19, 16}, 2, kDarkGray);
    // The two drops continue the line of the tube, on which x + y is 30.
    c.Set(5, 25, kBlue);
    c.Set(6, 24, kBlue);
    return c;
}

Canvas PaletteTool() {
    Canvas c = Button();
    c.Ellipse({15, 15}, 12, 10, kBrown);
    c.Ellipse({15, 15}, 11, 9, kYellow);
    // The thumb hole is painted in the colour of the button's face, so it seems to be cut through.
    c.Disc({19, 20}, 2.5, kLightGray);
    static const uint8_t kPaints[] = {kRed, kBlue, kGreen, kMagenta, kWhite};
    static const double kSpots[][2] = {{9, 12}, {13, 8}, {19, 8}, {23, 12}, {10, 18}};
    // kPaints and kSpots go together by index; a new paint needs an entry in both and a higher
    // bound here.
    for (int k = 0; k < 5; ++k) c.Disc({kSpots[k][0], kSpots[k][1]}, 2.2, kPaints[k]);
    return c;
}

Canvas Scissors() {
    Canvas c = Button();
    c.ThickLine({8, 4}, {19, 19}, 2, kDarkGray);
    c.ThickLine({21, 4}, {10, 19}, 2, kBlack);
    c.Ring({8, 22}, 4, 1.6, kRed);
    c.Ring({21, 22}, 4, 1.6, kRed);
    // The pivot sits where the blades cross, near (14.5, 12.9).
    c.Set(14, 13, kWhite);
    return c;
}

Canvas CopyTool() {
    Canvas c = Button();
    for (int k = 0; k < 2; ++k) {
        // The sheets start at (5, 4) and (12, 11). The second is filled white and covers the
        // overlapping part of the first, its text included.
        const int x = 5 + 7 * k, y = 4 + 7 * k;
        c.Fill(x, y, x + 11, y + 14, kWhite);
        c.Frame(x, y, x + 11, y + 14, kBlack);
        for (int l = y + 3; l <= y + 11; l += 3) c.Line(x + 2, l, x + 9, l, kBlue);
    }
    return c;
}

Canvas PasteTool() {
    Canvas c = Button();
    c.Fill(6, 5, 21, 25, kBrown);
    c.Frame(6, 5, 21, 25, kBlack);
    c.Fill(10, 3, 17, 6, kDarkGray);
    // The sheet comes after the board and its clip because it lies over both.
    c.Fill(13, 11, 24, 26, kWhite);
    c.Frame(13, 11, 24, 26, kBlack);
    for (int l = 14; l <= 23; l += 3) c.Line(15, l, 22, l, kBlue);
    return c;
}

Canvas UndoTool() {
    Canvas c = Button();
    // The arc starts at the left, (7, 17), passes over the top and ends 36 degrees below the
    // horizontal at the right. Steps of 0.02 at radius 8 are about 0.16 pixels, so the line has no
    // gaps.
    for (double a = M_PI; a <= 2.2 * M_PI; a += 0.02)
        c.Fill(int(15 + 8 * std::cos(a)), int(17 + 8 * std::sin(a)), int(15 + 8 * std::cos(a)) + 1,
               int(17 + 8 * std::sin(a)) + 1, kBlack);
    // The head points down from the arc's left end, with its tip at (7, 21).
    c.Polygon({{2, 16}, {7, 21}, {12, 16}}, kBlack);
    return c;
}

Canvas GridTool() {
    Canvas c = Button();
    c.Fill(5, 5, 24, 24, kWhite);
    for (int k = 5; k <= 25; k += 5) {
        // The last line, k = 25, is drawn at 24 to stay on the white square. The coloured cells
        // lie between the lines: 11 to 14 is the space between 10 and 15.
        c.Line(k > 24 ? 24 : k, 5, k > 24 ? 24 : k, 24, kDarkGray);
        c.Line(5, k > 24 ? 24 : k, 24, k > 24 ? 24 : k, kDarkGray);
    }
    c.Fill(11, 11, 14, 14, kRed);
    c.Fill(16, 16, 19, 19, kBlue);
    return c;
}

Canvas MirrorTool() {
    Canvas c = Button();
    c.Polygon({{4, 23}, {12, 6}, {12, 23}}, kBlue);
    // The reflection takes x to 29 - x, so 4 becomes 25 and 12 becomes 17. Change both triangles
    // together, and the three lines around this one.
    c.Polygon({{25, 23}, {17, 6}, {17, 23}}, kLightGray);
    c.Line(17, 6, 25, 23, kBlack);
    c.Line(17, 23, 25, 23, kBlack);
    c.Line(17, 6, 17, 23, kBlack);
    // Dashes of two rows with one row between them.
    for (int y = 3; y <= 26; y += 3) c.Line(14, y, 14, y + 1, kBlack);
    return c;
}

}  // namespace

Pictures AssortedIcons(const Font& symbols) {
    // An entry that gives no style is drawn solid.
    struct Symbol {
        const char* name;
        char32_t code;
        Tones tones;
        Style style = Style::kSolid;
    };
    constexpr Style kFilled = Style::kFilled;
    // `dark` is the stroke colour in the entries marked kFilled, so the envelope and the die have
    // dark gray lines around white.
    static const Symbol kSymbols[] = {
        {"sun", U'\u2600', {kBrown, kYellow, kWhite}},
        {"cloud", U'\u2601', {kDarkGray, kLightGray, kWhite}},
        {"umbrella", U'\u2602', {kMagenta, kLightMagenta, kWhite}},
        {"hammer and pick", U'\u2692', {kDarkGray, kLightGray, kWhite}},
        {"star", U'\u2605', {kBrown, kYellow, kWhite}},
        {"telephone", U'\u260E', {kRed, kLightRed, kWhite}},
        {"coffee", U'\u2615', {kBrown, kWhite, kWhite}, kFilled},
        {"shamrock", U'\u2618', {kGreen, kLightGreen, kWhite}},
        {"skull", U'\u2620', {kLightGray, kWhite, kWhite}},
        {"smiling face", U'\u263B', {kBrown, kYellow, kWhite}},
        {"yin and yang", U'\u262F', {kLightGray, kWhite, kWhite}},
        {"moon", U'\u263E', {kBrown, kYellow, kWhite}, kFilled},
        {"chess king", U'\u265A', {kBrown, kYellow, kWhite}},
        {"chess queen", U'\u265B', {kMagenta, kLightMagenta, kWhite}},
        {"chess knight", U'\u265E', {kDarkGray, kLightGray, kWhite}},
        {"spade", U'\u2660', {kDarkGray, kLightBlue, kLightCyan}},
        {"heart", U'\u2665', {kRed, kLightRed, kWhite}},
        {"diamond", U'\u2666', {kRed, kLightRed, kWhite}},
        {"club", U'\u2663', {kGreen, kLightGreen, kWhite}},
        {"music", U'\u266B', {kCyan, kLightCyan, kWhite}},
        {"recycling", U'\u267B', {kGreen, kLightGreen, kWhite}},
        {"die", U'\u2684', {kDarkGray, kWhite, kWhite}, kFilled},
        {"flag", U'\u2691', {kRed, kLightRed, kWhite}},
        {"anchor", U'\u2693', {kBlue, kLightBlue, kLightCyan}},
        {"swords", U'\u2694', {kDarkGray, kLightGray, kWhite}},
        {"scales", U'\u2696', {kBrown, kYellow, kWhite}},
        {"gear", U'\u2699', {kDarkGray, kLightGray, kWhite}},
        {"atom", U'\u269B', {kCyan, kLightCyan, kWhite}},
        {"warning", U'\u26A0', {kBrown, kYellow, kYellow}, kFilled},
        {"scissors", U'\u2702', {kDarkGray, kLightGray, kWhite}},
        {"airplane", U'\u2708', {kLightGray, kWhite, kWhite}},
        {"envelope", U'\u2709', {kDarkGray, kWhite, kWhite}, kFilled},
        {"victory hand", U'\u270C', {kBrown, kYellow, kWhite}, kFilled},
        {"check mark", U'\u2714', {kGreen, kLightGreen, kWhite}},
        {"cross mark", U'\u2718', {kRed, kLightRed, kWhite}},
        {"flower", U'\u273F', {kMagenta, kLightMagenta, kWhite}},
        {"snowflake", U'\u2744', {kCyan, kLightCyan, kWhite}},
        {"heart ornament", U'\u2764', {kMagenta, kLightMagenta, kWhite}},
        {"keyboard", U'\u2328', {kDarkGray, kLightGray, kWhite}, kFilled},
        {"pointing hand", U'\u261B', {kBrown, kYellow, kWhite}},
    };
    std::vector<Drawing> icons;
    // A glyph that cannot be rendered does not stop the loop; its error goes into the list under
    // the symbol's name.
    for (const Symbol& s : kSymbols) icons.push_back({s.name, SymbolIcon(symbols, s.code, s.tones, s.style)});
    const std::pair<const char*, Canvas> kDrawn[] = {
        {"lightning", Lightning()},
        {"floppy disk", Floppy()},
        {"folder", Folder()},
        {"document", Document()},
        {"trash can", TrashCan()},
        {"computer", Computer()},
        {"clock", Clock()},
        {"house", House()},
        {"key", Key()},
        {"padlock", Padlock()},
        {"light bulb", LightBulb()},
        {"book", Book()},
        {"battery", Battery()},
        {"gift", Gift()},
    };
    // The array is const, so each canvas is copied. The drawn icons follow all the symbols.
    for (const auto& [name, canvas] : kDrawn) icons.push_back({name, canvas});
    return Collect(icons);
}

// The font serves the letter of the text tool alone; the other buttons are drawn from shapes.
Pictures ToolIcons(const Font& font) {
    return Collect({
        {"pencil", Pencil()},
        {"brush", Brush()},
        {"spray", Spray()},
        {"eraser", Eraser()},
        {"line", LineTool()},
        {"rectangle", RectangleTool(false)},
        {"filled rectangle", RectangleTool(true)},
        {"ellipse", EllipseTool(false)},
        {"filled ellipse", EllipseTool(true)},
        {"polygon", PolygonTool()},
        {"curve", CurveTool()},
        {"fill", Bucket()},
        {"text", TextTool(font)},
        {"select", SelectTool()},
        {"move", MoveTool()},
        {"zoom", ZoomTool()},
        {"colour picker", Dropper()},
        {"palette", PaletteTool()},
        {"cut", Scissors()},
        {"copy", CopyTool()},
        {"paste", PasteTool()},
        {"undo", UndoTool()},
        {"grid", GridTool()},
        {"mirror", MirrorTool()},
    });
}

}  // namespace demopics
