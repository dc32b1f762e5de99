// Placeholders: the special functions arrive with their own module; until then they return at
// once.
#include "editor/special.h"

namespace zq2 {

void SpecialFunc() {}
void HelpMesg(int) {}
void ChangePalette(int) {}

}  // namespace zq2
