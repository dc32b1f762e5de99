// What the generator writes: picture sources for the build, and contact sheets for the README.
#pragma once
#include <string>
#include <vector>

#include "tools/demopics/sets.h"
#include "tools/picture/picture.h"

namespace demopics {

// A picture source: a comment naming the file and how it was made, then every picture with
// its number and name.
bool WriteSource(const std::string& path, const std::string& about, const std::vector<Named>& pictures);

// The pictures side by side, `columns` to a row, each pixel `scale` x `scale`, in the standard
// colours on a dark grey ground.
bool WriteSheet(const std::string& path, const std::vector<picture::Picture>& pictures, int columns, int scale);

}  // namespace demopics
