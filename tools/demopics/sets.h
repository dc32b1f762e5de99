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

std::vector<Named> UpperLetters(const Font& font);
std::vector<Named> LowerLetters(const Font& font);
std::vector<Named> Logo(const Font& font);
std::vector<Named> Blinker();
std::vector<Named> BubbleSprites();
std::vector<Named> ArrowSprites();
std::vector<Named> AssortedIcons(const Font& symbols);
std::vector<Named> ToolIcons(const Font& font);
std::vector<Named> MouseCursors();

}  // namespace demopics
