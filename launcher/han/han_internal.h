// HAN's library-wide state and the routines its modules share.
#pragma once
#include <cstddef>
#include <cstdint>

// One cell of the shadow grid.
struct HanCell {
    uint8_t ch;
    uint8_t kind;  // kSingle, kFirstHalf, kSecondHalf
    uint8_t attr;
    uint8_t colour;  // background * 16 + foreground
};
enum : uint8_t { kSingle = 0, kFirstHalf = 1, kSecondHalf = 2 };

inline constexpr int kGridRows = 30;
inline constexpr int kGridStride = 90;  // cells kept per row; the VGA uses 80

inline constexpr uint8_t kAttrInverse = 0x20;
inline constexpr uint8_t kAttrWide = 0x80;

extern HanCell* HanGrid;
extern int HanMaxX, HanMaxY;  // last column and row of the grid
extern int HanFg, HanBg, HanAttr;
extern int HanCurX, HanCurY;  // cursor, in grid cells
extern int HanWinLeft, HanWinTop, HanWinRight, HanWinBottom;

// Draws one character (two cells when `twoByte`) in the current colours and attribute and
// records it in the shadow grid. Cells outside the grid are left alone.
void PutCharAt(int x, int y, uint8_t first, uint8_t second, bool twoByte);
// The 16 rows of a single-byte glyph (16 bytes) or a two-byte one (32 bytes, left byte first).
void GlyphOf(uint8_t first, uint8_t second, bool twoByte, uint8_t* glyph);

// Ends a text at `limit` bytes or before, never between the two bytes of a character.
void CutWhole(char* text, size_t limit);

// Register-level painting of the VGA's planes; each leaves the registers as the BIOS set them.
void PaintCell(int x, int y, const uint8_t* glyph, int bytesPerRow, int fg, int bg);
void FillPixels(int x, int y, int length, int colour, bool vertical);
// Moves the pixel rows of cells left..right from row `from` to row `to`.
void CopyCellRow(int left, int right, int from, int to);
