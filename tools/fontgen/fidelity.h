// How closely a combining Hangul font composes Unifont's precomposed syllables.
#pragma once
#include <optional>
#include <vector>

#include "tools/fontgen/bitmap.h"
#include "tools/fontgen/hangul.h"
#include "tools/fontgen/sources.h"

namespace fontgen {

struct Fidelity {
    double pixelsRight = 0;  // mean share of the 256 pixels right, in percent
    double exact = 0;        // share of syllables composed exactly, in percent
    int exactCount = 0;
    std::vector<std::pair<int, int>> worst;  // (syllable index, wrong pixels), worst first
};

using Composer = std::optional<Components> (*)(uint16_t johab);
std::optional<Components> LauncherComposer(uint16_t johab);

// `targets` are the glyphs of U+AC00..U+D7A3; `worst` is how many of the worst to list.
Fidelity Measure(const HangulFont& font, Composer compose, const std::vector<Glyph>& targets, int worst);

// Unifont's 11,172 precomposed syllables.
tools::Result<std::vector<Glyph>> UnifontSyllables(const Sources& s);

}  // namespace fontgen
