// For unit tests: the library as a program finds it at start, with no driver registered and no
// screen opened.
#pragma once

namespace bgi::testing {

void Reset();

}  // namespace bgi::testing
