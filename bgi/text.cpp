// Text in the 8x8 font: ink pixels in the current colour, the rest of each cell untouched.
#include "bgi/font.h"
#include "bgi/internal.h"

namespace bgi {

void outtextxy(int x, int y, const char* text) {
    const int colour = detail::Current().colour & 15;
    for (const char* c = text; *c; ++c, x += 8) {
        const detail::Glyph* glyph = detail::FontGlyph(static_cast<unsigned char>(*c));
        if (!glyph) continue;
        for (int row = 0; row < 8; ++row)
            for (int plane = 0; plane < 4; ++plane)
                detail::PutBits(plane, x, y + row, (colour >> plane) & 1 ? 0xFF : 0x00, (*glyph)[row],
                                detail::Op::Copy);
    }
    detail::Changed();
}

}  // namespace bgi
