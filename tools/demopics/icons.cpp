#include "tools/demopics/sets.h"
namespace demopics {
std::vector<Named> AssortedIcons(const Font&) { return {}; }
std::vector<Named> ToolIcons() { return {}; }
}
