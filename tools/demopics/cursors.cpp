#include "tools/demopics/sets.h"
namespace demopics {
std::vector<Named> MouseCursors() { return {}; }
}
