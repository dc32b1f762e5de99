// GNU Unifont's glyphs, read from its .hex source ("CODE:HEXBITS" lines), plain or gzipped.
#pragma once
#include <map>
#include <string>

#include "tools/fontgen/bitmap.h"
#include "tools/result.h"

namespace fontgen {

struct UnifontGlyph {
    int width = 0;  // 8 or 16; an 8-pixel glyph lies in the left half of `glyph`
    Glyph glyph;
};

using Unifont = std::map<char32_t, UnifontGlyph>;

// Fails when the file cannot be read or a line is malformed.
tools::Result<Unifont> LoadUnifont(const std::string& path);

// The glyph of `c`; fails when Unifont has none.
tools::Result<UnifontGlyph> UnifontAt(const Unifont& font, char32_t c);

}  // namespace fontgen
