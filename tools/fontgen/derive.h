// Derives the combining Hangul font from a font's 11,172 precomposed syllables, so that the
// editor's engine composes them back as closely as possible while every component stays a
// clean drawing of its own jamo.
#pragma once
#include <vector>

#include "tools/fontgen/bitmap.h"
#include "tools/fontgen/hangul.h"
#include "tools/result.h"

namespace fontgen {

// `syllables` holds the glyphs of U+AC00..U+D7A3 in order.
tools::Result<HangulFont> DeriveHangul(const std::vector<Glyph>& syllables);

}  // namespace fontgen
