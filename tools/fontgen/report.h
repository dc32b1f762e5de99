// The fidelity report: figures of the combining Hangul font against Unifont's syllables, and
// PNG sheets of the fonts.
#pragma once
#include <string>

#include "tools/fontgen/sources.h"
#include "tools/fontgen/suite.h"

namespace fontgen {

// Writes fidelity.txt and the sheets into `dir`; returns the text of fidelity.txt.
tools::Result<std::string> WriteReport(const Sources& s, const SuiteFonts& f, const std::string& dir);

}  // namespace fontgen
