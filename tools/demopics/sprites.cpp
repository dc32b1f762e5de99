#include "tools/demopics/sets.h"
namespace demopics {
std::vector<Named> BubbleSprites() { return {}; }
std::vector<Named> ArrowSprites() { return {}; }
}
