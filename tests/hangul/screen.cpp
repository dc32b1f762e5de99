#include "tests/hangul/screen.h"

#include "bgi/graphics.h"
#include "hangul/han_engine.h"
#include "pc/hardware/vga.h"
#include "pc/services/johab.h"
#include "pc/testing.h"

void OpenScreen(const std::string& keys, pc::Adapter adapter) {
    pc::testing::Reset(keys.c_str(), {.adapter = adapter});
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    int driver = bgi::VGA, mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, "");
    InitHan();
}

std::string Johab(std::string_view utf8) {
    std::string out;
    // A failed conversion marks the test as failed but does not stop it, so the caller still gets
    // a string.
    EXPECT_TRUE(pc::johab::FromUtf8(utf8, &out)) << utf8;
    return out;
}

int Pixel(int x, int y) { return pc::TheVga().PixelIndex(x, y); }

testing::AssertionResult CellShows(int column, int y, unsigned code, int ink, int cell) {
    // The glyph is left in FontBuffer, which the loops below read, so nothing may make another
    // glyph in between. Size 16 means one byte for each of 16 rows; other sizes are read as two
    // bytes a row.
    const int size = MakeGlyph(code);
    if (size == 0) return testing::AssertionFailure() << "code " << std::hex << code << " draws nothing";
    const int width = size == 16 ? 1 : 2;
    for (int row = 0; row < 16; ++row) {
        for (int px = 0; px < width * 8; ++px) {
            // The highest bit is the leftmost pixel: in a wide glyph, row 3 and px 10 are byte 7,
            // shifted right by 5.
            const int bit = FontBuffer[row * width + px / 8] >> (7 - px % 8) & 1;
            const int want = bit ? ink : cell;
            const int got = Pixel(column * 8 + px, y + row);
            if (got != want) {
                return testing::AssertionFailure() << "code " << std::hex << code << std::dec << " pixel (" << px
                                                   << ", " << row << ") is " << got << ", want " << want;
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult TextShows(int column, int y, std::string_view johab, int ink, int cell) {
    for (size_t k = 0; k < johab.size();) {
        const auto lead = static_cast<unsigned char>(johab[k]);
        // A byte from 0x80 up begins a two-byte code that fills two columns, so the text must not
        // end in the middle of a character.
        const bool wide = lead >= 0x80;
        const unsigned code = wide ? lead << 8 | static_cast<unsigned char>(johab[k + 1]) : lead;
        if (auto r = CellShows(column, y, code, ink, cell); !r) return r << " at byte " << k;
        column += wide ? 2 : 1;
        k += wide ? 2 : 1;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult AreaIs(int x, int y, int w, int h, int colour) {
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) {
            if (Pixel(col, row) != colour) {
                return testing::AssertionFailure()
                       << "pixel (" << col << ", " << row << ") is " << Pixel(col, row) << ", want " << colour;
            }
        }
    }
    return testing::AssertionSuccess();
}
