/*
 * Loads the two source fonts, stopping at the first that fails, and maps characters to the codes
 * by which Batang's glyphs are found.
 */
#include "tools/fontgen/sources.h"

#include "tools/fontgen/charset.h"

namespace fontgen {

tools::Result<Sources> LoadSources(const std::string& unifontPath, const std::string& batangPath) {
    tools::Result<Unifont> unifont = LoadUnifont(unifontPath);
    if (!unifont) return tools::Fail(unifont.Error());
    tools::Result<PcfFont> batang = LoadPcf(batangPath);
    if (!batang) return tools::Fail(batang.Error());
    return Sources{std::move(*unifont), std::move(*batang)};
}

uint16_t KsCode(char32_t c) {
    const auto bytes = EncodeChar(c, "EUC-KR");
    if (!bytes || bytes->size() != 2) return 0;
    // EUC-KR sets the top bit of both bytes; clearing it gives the font's code, so U+AC00, B0 A1,
    // becomes 0x3021.
    return uint16_t((uint8_t((*bytes)[0]) & 0x7F) << 8 | (uint8_t((*bytes)[1]) & 0x7F));
}

}  // namespace fontgen
