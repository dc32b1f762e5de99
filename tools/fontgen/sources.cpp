#include "tools/fontgen/sources.h"

#include "tools/fontgen/charset.h"

namespace fontgen {

Sources LoadSources(const std::string& unifontPath, const std::string& batangPath) {
    return Sources{LoadUnifont(unifontPath), LoadPcf(batangPath)};
}

uint16_t KsCode(char32_t c) {
    const auto bytes = EncodeChar(c, "EUC-KR");
    if (!bytes || bytes->size() != 2) return 0;
    return uint16_t((uint8_t((*bytes)[0]) & 0x7F) << 8 | (uint8_t((*bytes)[1]) & 0x7F));
}

}  // namespace fontgen
