// GNU Unifont's glyphs, read from its .hex source ("CODE:HEXBITS" lines), plain or gzipped.
#pragma once
#include <map>
#include <string>

#include "tools/fontgen/bitmap.h"

namespace fontgen {

struct UnifontGlyph {
    int width = 0;  // 8 or 16; an 8-pixel glyph lies in the left half of `glyph`
    Glyph glyph;
};

using Unifont = std::map<char32_t, UnifontGlyph>;

// Throws std::runtime_error when the file cannot be read or a line is malformed.
Unifont LoadUnifont(const std::string& path);

// The glyph of `c`; throws std::runtime_error when Unifont has none.
const UnifontGlyph& UnifontAt(const Unifont& font, char32_t c);

}  // namespace fontgen
