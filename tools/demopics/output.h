// What the generator writes: picture sources for the build.
#pragma once
#include <string>
#include <vector>

#include "tools/demopics/sets.h"

namespace demopics {

// A picture source: a comment naming the file and how it was made, then every picture with
// its number and name.
bool WriteSource(const std::string& path, const std::string& about, const std::vector<Named>& pictures);

}  // namespace demopics
