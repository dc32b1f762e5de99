// The demo's picture files, each drawn as a list of named pictures of one size.
#pragma once
#include <string>
#include <vector>

#include "tools/demopics/canvas.h"
#include "tools/demopics/glyphs.h"

namespace demopics {

struct Named {
    std::string name;
    Canvas canvas;
};
using Pictures = tools::Result<std::vector<Named>>;

// A picture whose drawing can fail: a glyph the font does not render, art of uneven rows.
struct Drawing {
    std::string name;
    tools::Result<Canvas> canvas;
};
// The pictures in order, or the first failure with the name of its picture.
Pictures Collect(const std::vector<Drawing>& drawings);

Pictures UpperLetters(const Font& font);
Pictures LowerLetters(const Font& font);
Pictures Logo(const Font& font);
std::vector<Named> Blinker();
std::vector<Named> BubbleSprites();
std::vector<Named> ArrowSprites();
Pictures AssortedIcons(const Font& symbols);
Pictures ToolIcons(const Font& font);
Pictures MouseCursors();

}  // namespace demopics
