// The fonts every generated font is drawn from.
#pragma once
#include <string>

#include "tools/fontgen/pcf.h"
#include "tools/fontgen/unifont.h"

namespace fontgen {

struct Sources {
    Unifont unifont;
    PcfFont batang;  // Baekmuk Batang 16, by KS X 1001 code
};

tools::Result<Sources> LoadSources(const std::string& unifontPath, const std::string& batangPath);

// The KS X 1001 code (row * 256 + column, 0x21..0x7E each) of `c`, or 0 when it has none.
uint16_t KsCode(char32_t c);

}  // namespace fontgen
