// The 8x16 English fonts and the 16x16 special fonts.
#pragma once
#include <vector>

#include "tools/fontgen/bitmap.h"
#include "tools/fontgen/sources.h"
#include "tools/result.h"

namespace fontgen {

// Characters 0x20..0x7F; 0x20 and 0x7F blank. Glyphs in the left half.
tools::Result<std::vector<Glyph>> EnglishFont(const Sources& s);
// The IBM PC character set, indexed by its code; 0x00 blank.
tools::Result<std::vector<Glyph>> PcEnglishFont(const Sources& s);

// The editor's and slide show's 128 special glyphs.
tools::Result<std::vector<Glyph>> SpecialFont(const Sources& s);
// The launcher's 256: codes 0x80..0xFF are the same glyphs as the editor's special glyphs
// 0..127, so a text shows alike in every program of the suite; 0x00..0x7F hold more symbols.
tools::Result<std::vector<Glyph>> LauncherSpecialFont(const Sources& s);

// `c` as a 16x16 symbol: Baekmuk Batang's glyph, or Unifont's where Batang has none.
tools::Result<Glyph> SymbolGlyph(const Sources& s, char32_t c);

}  // namespace fontgen
