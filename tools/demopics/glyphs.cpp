/*
 * Opens a font file with FreeType and turns its characters into masks of set and unset pixels.
 * Open creates the library and face that a Font owns until it is destroyed. Render sets the size
 * and transform of that shared face on each call, then copies the bitmap out, and Fit calls Render
 * at growing sizes until the glyph no longer fits. Although both are const, they change the face,
 * so calls on one Font must not overlap.
 */
#include "tools/demopics/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <utility>

namespace demopics {

struct Font::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        // The face belongs to the library and has to go first. Null handles are skipped, which
        // covers an Open that stopped halfway.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font() : library_(std::make_unique<Library>()) {}
Font::Font(Font&&) noexcept = default;
Font::~Font() = default;

tools::Result<Font> Font::Open(const std::string& path) {
    Font font;
    Library& l = *font.library_;
    if (FT_Init_FreeType(&l.library) != 0 || FT_New_Face(l.library, path.c_str(), 0, &l.face) != 0)
        return tools::Fail(path + ": cannot be read as a font");
    return font;
}

tools::Result<Glyph> Font::Render(char32_t code, int pixels, double xScale, int threshold) const {
    FT_Face face = library_->face;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    // FreeType takes 16.16 fixed point, where 0x10000 is 1.0; only the width is scaled.
    FT_Matrix matrix = {FT_Fixed(xScale * 0x10000), 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
        return tools::Fail("no glyph for U+" + std::to_string(unsigned(code)));
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Glyph glyph;
    glyph.mask = Mask(int(bitmap.width), int(bitmap.rows));
    for (int y = 0; y < int(bitmap.rows); ++y)
        for (int x = 0; x < int(bitmap.width); ++x)
            glyph.mask.Set(x, y, bitmap.buffer[y * bitmap.pitch + x] >= threshold);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    // The advance comes in 64ths of a pixel: 640 becomes 10.
    glyph.advance = int(face->glyph->advance.x >> 6);
    return glyph;
}

tools::Result<Mask> Font::Fit(char32_t code, int width, int height, int threshold) const {
    Glyph best;
    for (int pixels = 4; pixels < 4 * (width + height); ++pixels) {
        tools::Result<Glyph> g = Render(code, pixels, 1.0, threshold);
        if (!g) return tools::Fail(g.Error());
        // The first size that is too large ends the search and `best` keeps the one before. If
        // even 4 pixels is too large, the result is a blank mask.
        if (g->mask.width > width || g->mask.height > height) break;
        best = std::move(*g);
    }
    Mask out(width, height);
    // An odd remainder goes to the right and below: 23 columns in 26 leave one at the left and two
    // at the right.
    const int ox = (width - best.mask.width) / 2, oy = (height - best.mask.height) / 2;
    for (int y = 0; y < best.mask.height; ++y)
        for (int x = 0; x < best.mask.width; ++x)
            if (best.mask.At(x, y)) out.Set(ox + x, oy + y);
    return out;
}

}  // namespace demopics
