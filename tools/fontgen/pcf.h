// Bitmap fonts in the X server's PCF format (optionally gzip-compressed), as Debian ships the
// Baekmuk fonts.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "tools/fontgen/bitmap.h"
#include "tools/result.h"

namespace fontgen {

// Glyphs by their encoding (for a KS X 1001 font: row byte * 256 + column byte, 0x21..0x7E
// each), each placed in a 16x16 cell: its left bearing from the left edge, its baseline at the
// font's ascent from the top. Glyphs that do not fit are cut at the cell's edges.
using PcfFont = std::map<uint16_t, Glyph>;

// Fails when the file cannot be read or is not a PCF font.
tools::Result<PcfFont> LoadPcf(const std::string& path);

}  // namespace fontgen
