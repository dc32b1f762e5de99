// MOUSEALL.ZQ2: 21 mouse cursors of 16x16, drawn pixel by pixel (X is the black outline, which
// the black ground of the sheet hides) or, for the round ones, from shapes.
#include <algorithm>

#include "tools/demopics/sets.h"

namespace demopics {

namespace {

// Governs only the cursors built from shapes; those drawn as text get their size from their rows,
// so a change here does not reach them.
constexpr int kSize = 16;
// Read in pairs, a character and then its colour as a hex digit: W and F give 15, white; G and A
// give 10, light green. X and the dot both give 0. Case matters: b is brown (6), B is light blue
// (9).
constexpr const char* kLegend = "X0.0WFg7d8yEb6rCR4cBGAu1B9";

using Drawn = tools::Result<Canvas>;

Drawn Art(const std::vector<const char*>& rows) { return FromArt(rows, kLegend); }

// Swaps rows and columns, so pixel (x, y) lands at (y, x) and a picture of w by h becomes h by w.
// A failed drawing is handed on with its error.
Drawn Transposed(const Drawn& drawn) {
    if (!drawn) return drawn;
    const Canvas& c = *drawn;
    Canvas t(c.Height(), c.Width());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) t.Set(y, x, c.Get(x, y));
    return t;
}

// Flips left and right: in a row of 16, column 0 goes to 15 and column 14 to 1. A failed drawing
// is handed on unchanged.
Drawn Mirrored(const Drawn& drawn) {
    if (!drawn) return drawn;
    const Canvas& c = *drawn;
    Canvas m(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) m.Set(c.Width() - 1 - x, y, c.Get(x, y));
    return m;
}

// The tip is pixel (0, 0) and the tail ends in row 15. ArrowWith and Help hold a shorter arrow
// that ends in row 12, so a change of shape here does not reach them.
Drawn Arrow() {
    return Art({
        "X...............",
        "XX..............",
        "XWX.............",
        "XWWX............",
        "XWWWX...........",
        "XWWWWX..........",
        "XWWWWWX.........",
        "XWWWWWWX........",
        "XWWWWWWWX.......",
        "XWWWWWWWWX......",
        "XWWWWWXXXXX.....",
        "XWWXWWX.........",
        "XWX.XWWX........",
        "XX..XWWX........",
        "X....XWWX.......",
        "......XX........",
    });
}

// The arrow with something small at its lower right.
Drawn ArrowWith(const std::vector<const char*>& badge) {
    Drawn c = Art({
        "X...............",
        "XX..............",
        "XWX.............",
        "XWWX............",
        "XWWWX...........",
        "XWWWWX..........",
        "XWWWWWX.........",
        "XWWWWWWX........",
        "XWWWWXXXX.......",
        "XWXWWX..........",
        "XX.XWWX.........",
        "X..XWWX.........",
        "....XX..........",
        "................",
        "................",
        "................",
    });
    const Drawn mark = FromArt(badge, kLegend);
    // Returns whichever drawing failed, the arrow's error first if both did; past this line both
    // may be dereferenced.
    if (!c || !mark) return c ? mark : c;
    // A badge of 8 by 6 covers columns 8 to 15 and rows 8 to 13. Black counts as transparent, so
    // neither a dot nor an X in a badge can blot out the arrow.
    c->Blit(*mark, 8, 8, kBlack);
    return c;
}

Drawn Hourglass() {
    return Art({
        "..bbbbbbbbbbbb..",
        "...XXXXXXXXXX...",
        "...XWWWWWWWWX...",
        "...XWyyyyyyWX...",
        "....XWyyyyWX....",
        ".....XWyyWX.....",
        "......XyyX......",
        "......XWyX......",
        "......XWyX......",
        ".....XWWyWX.....",
        "....XWWWyWWX....",
        "...XWWWyyyWWX...",
        "...XWWyyyyyWX...",
        "...XyyyyyyyyX...",
        "...XXXXXXXXXX...",
        "..bbbbbbbbbbbb..",
    });
}

Drawn Hand() {
    return Art({
        ".....XX.........",
        "....XWWX........",
        "....XWWX........",
        "....XWWX........",
        "....XWWXXX......",
        "....XWWXWWXXX...",
        "....XWWXWWXWWXX.",
        ".XX.XWWXWWXWWXWX",
        "XWWXXWWWWWWWWXWX",
        "XWWWXWWWWWWWWWWX",
        ".XWWWWWWWWWWWWWX",
        "..XWWWWWWWWWWWWX",
        "..XWWWWWWWWWWWX.",
        "...XWWWWWWWWWWX.",
        "....XWWWWWWWWX..",
        "....XXXXXXXXXX..",
    });
}

// The centre is (7, 7). Sixteen pixels have no middle one, so the left and upper arms are five
// long and the right and lower ones six, each two black pixels away from the centre.
Drawn CrossHair() {
    return Art({
        ".......W........",
        ".......W........",
        ".......W........",
        ".......W........",
        ".......W........",
        "................",
        "................",
        "WWWWW..r..WWWWWW",
        "................",
        "................",
        ".......W........",
        ".......W........",
        ".......W........",
        ".......W........",
        ".......W........",
        ".......W........",
    });
}

Drawn IBeam() {
    std::vector<const char*> rows(16, ".......W........");
    // The first and last rows turn into the serifs, with a gap in column 7, which leaves a stem of
    // 14 pixels.
    rows.front() = rows.back() = "....WWW.WWW.....";
    return Art(rows);
}

// The shaft lies in row 7. MouseCursors also passes this picture through Transposed, where the
// shaft becomes column 7, so an edit here changes both cursors.
Drawn ResizeAcross() {
    return Art({
        "................",
        "................",
        "................",
        "................",
        "...XX......XX...",
        "..XWX......XWX..",
        ".XWWXXXXXXXXWWX.",
        "XWWWWWWWWWWWWWWX",
        ".XWWXXXXXXXXWWX.",
        "..XWX......XWX..",
        "...XX......XX...",
        "................",
        "................",
        "................",
        "................",
        "................",
    });
}

// Row 15 and column 15 stay empty. Mirrored makes the other diagonal from this picture, and there
// the empty column is the first one.
Drawn ResizeDiagonal() {
    return Art({
        "XXXXXX..........",
        "XWWWWX..........",
        "XWWWX...........",
        "XWWWWX..........",
        "XWXWWWX.........",
        "XX.XWWWX........",
        "....XWWWX.......",
        ".....XWWWX......",
        "......XWWWX.....",
        ".......XWWWX.XX.",
        "........XWWWXWX.",
        ".........XWWWWX.",
        "..........XWWWX.",
        ".........XWWWWX.",
        ".........XXXXXX.",
        "................",
    });
}

Drawn Move() {
    return Art({
        ".......GG.......",
        "......GGGG......",
        ".....GGGGGG.....",
        ".......GG.......",
        ".......GG.......",
        "..G....GG....G..",
        ".GG....GG....GG.",
        "GGGGGGGGGGGGGGGG",
        "GGGGGGGGGGGGGGGG",
        ".GG....GG....GG.",
        "..G....GG....G..",
        ".......GG.......",
        ".......GG.......",
        ".....GGGGGG.....",
        "......GGGG......",
        ".......GG.......",
    });
}

// The question mark fills rows 1 to 8, above the place where ArrowWith puts its badges, so the
// arrow is repeated here; keep the two alike.
Drawn Help() {
    return Art({
        "X...............",
        "XX.........cccc.",
        "XWX.......cc..cc",
        "XWWX..........cc",
        "XWWWX........cc.",
        "XWWWWX......cc..",
        "XWWWWWX.....cc..",
        "XWWWWWWX........",
        "XWWWWXXXX...cc..",
        "XWXWWX..........",
        "XX.XWWX.........",
        "X..XWWX.........",
        "....XX..........",
        "................",
        "................",
        "................",
    });
}

Drawn UpArrow() {
    // Starts as 16 rows of shaft; the six rows of the head then replace the first ones, leaving
    // ten. Only pointers are copied, which is enough because string literals outlive the function.
    std::vector<const char*> rows(16, "......WWWW......");
    const char* head[6] = {".......WW.......", "......WWWW......", ".....WWWWWW.....",
                           "....WWWWWWWW....", "...WWWWWWWWWW...", "..WWWWWWWWWWWW.."};
    std::copy(head, head + 6, rows.begin());
    return Art(rows);
}

Drawn SplitColumns() {
    std::vector<const char*> rows(16, "......W..W......");
    const char* arrows[6] = {"...W..W..W..W...", "..WW..W..W..WW..", ".WWWWWW..WWWWWW.",
                             ".WWWWWW..WWWWWW.", "..WW..W..W..WW..", "...W..W..W..W..."};
    // Rows 5 to 10 are replaced, with five left above and five below. They are replaced whole, so
    // the arrow rows have to repeat the two bars in columns 6 and 9.
    std::copy(arrows, arrows + 6, rows.begin() + 5);
    return Art(rows);
}

Canvas Forbidden() {
    Canvas c(kSize, kSize);
    c.Disc({8, 8}, 7.5, kLightRed);
    // Punches the hole that turns the red disc into a ring, so it has to come before the bar. The
    // bar's ends are about 6.4 from the centre, between the radii 5.3 and 7.5, and so run into the
    // ring.
    c.Disc({8, 8}, 5.3, kBlack);
    c.ThickLine({3.5, 3.5}, {12.5, 12.5}, 2.4, kLightRed);
    return c;
}

Canvas Pencil() {
    Canvas c(kSize, kSize);
    c.Polygon({{11.5, 1}, {15, 4.5}, {5, 14.5}, {1.5, 11}}, kYellow);
    // Covers the upper fifth of the yellow body, whose edges it shares, and must therefore follow
    // it.
    c.Polygon({{11.5, 1}, {15, 4.5}, {13, 6.5}, {9.5, 3}}, kLightRed);
    c.Polygon({{1.5, 11}, {5, 14.5}, {0, 16}}, kBrown);
    c.Set(0, 15, kBlack);
    c.Line(9, 5, 4, 10, kWhite);
    return c;
}

Canvas Zoom() {
    Canvas c(kSize, kSize);
    // The handle goes first: its inner end, about 4.9 from the lens centre, is then hidden by the
    // lens of radius 6.
    c.ThickLine({10, 10}, {15, 15}, 3, kBrown);
    c.Disc({6.5, 6.5}, 6, kWhite);
    c.Disc({6.5, 6.5}, 4.5, kLightCyan);
    c.Fill(4, 6, 8, 6, kBlue);
    c.Fill(6, 4, 6, 8, kBlue);
    return c;
}

Canvas Watch() {
    Canvas c(kSize, kSize);
    c.Fill(6, 0, 9, 1, kLightGray);
    c.Fill(6, 14, 9, 15, kLightGray);
    // Drawn over the strap, whose lower piece it overlaps in row 14. The white disc that follows
    // leaves a gray rim.
    c.Disc({8, 8}, 6.5, kLightGray);
    c.Disc({8, 8}, 5.3, kWhite);
    c.Line(8, 4, 8, 8, kBlack);
    c.Line(8, 8, 11, 9, kBlack);
    // Both hands include the centre pixel, so the red pin is set after them.
    c.Set(8, 8, kRed);
    return c;
}

Canvas Target() {
    Canvas c(kSize, kSize);
    c.Ring({8, 8}, 7.5, 1.4, kLightGreen);
    c.Ring({8, 8}, 3.5, 1.2, kLightGreen);
    c.Line(8, 0, 8, 15, kLightGreen);
    c.Line(0, 8, 15, 8, kLightGreen);
    // Set last, since both lines of the cross run through this pixel.
    c.Set(8, 8, kWhite);
    return c;
}

}  // namespace

// Drawings that may fail and plain canvases share one list, so a failed text drawing goes to
// Collect in its entry and is not checked here.
Pictures MouseCursors() {
    // Badge rows are eight characters long; the two blank columns at the left keep the visible
    // part in columns 10 to 15, clear of the arrow.
    return Collect({
        {"arrow", Arrow()},
        {"arrow, busy", ArrowWith({"..bbbbbb", "...yyyy.", "....yy..", "...WyyW.", "..WWyyWW", "..bbbbbb"})},
        {"hourglass", Hourglass()},
        {"pointing hand", Hand()},
        {"cross-hair", CrossHair()},
        {"I-beam", IBeam()},
        {"resize left and right", ResizeAcross()},
        {"resize up and down", Transposed(ResizeAcross())},
        {"resize diagonally", ResizeDiagonal()},
        {"resize the other diagonal", Mirrored(ResizeDiagonal())},
        {"move", Move()},
        {"help", Help()},
        {"forbidden", Forbidden()},
        {"pencil", Pencil()},
        {"zoom", Zoom()},
        {"up arrow", UpArrow()},
        {"arrow, copy", ArrowWith({"........", "..GGGGGG", "..GGWGGG", "..GWWWGG", "..GGWGGG", "..GGGGGG"})},
        {"split columns", SplitColumns()},
        {"watch", Watch()},
        {"target", Target()},
        {"arrow, drag", ArrowWith({"........", "..g.g.g.", "........", "..g...g.", "........", "..g.g.g."})},
    });
}

}  // namespace demopics
