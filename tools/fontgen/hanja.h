// The launcher's Hanja font: the 4,888 Hanja of KS X 1001 by the launcher's glyph number,
// (first byte AND 0x1F) * 188 + column of their Johab code.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/fontgen/bitmap.h"
#include "tools/fontgen/sources.h"

namespace fontgen {

constexpr int kHanja = 4888;

// The Johab code of Hanja glyph number n (0..4887).
uint16_t HanjaJohab(int n);

// Checks every glyph number against iconv's JOHAB charset (the character of its Johab code must
// be the KS X 1001 Hanja in the same place); fails on any disagreement or a Hanja that Batang
// lacks.
tools::Result<std::vector<Glyph>> HanjaFont(const Sources& s);

}  // namespace fontgen
