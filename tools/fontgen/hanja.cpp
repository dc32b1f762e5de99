/*
 * Builds the Hanja glyphs in glyph-number order, computing each number's Johab and KS X 1001 codes
 * independently and letting iconv confirm that they name the same character before Batang is
 * searched.
 */
#include "tools/fontgen/hanja.h"

#include <cstdio>
#include <string>

#include "tools/fontgen/charset.h"

namespace fontgen {

uint16_t HanjaJohab(int n) {
    // Each lead byte holds two KS X 1001 rows: 188 columns, second bytes 0x31..0x7E then 0x91..0xFE.
    const int lead = 0xE0 + n / 188, column = n % 188;
    // Columns 0 to 77 end at 0x7E and column 78 resumes at 0x91. The last glyph, 4887, has lead
    // 0xF9 and column 187, giving 0xF9FE.
    const int second = column < 78 ? 0x31 + column : 0x91 + column - 78;
    return uint16_t(lead << 8 | second);
}

tools::Result<std::vector<Glyph>> HanjaFont(const Sources& s) {
    std::vector<Glyph> out;
    for (int n = 0; n < kHanja; ++n) {
        const uint16_t johab = HanjaJohab(n);
        const std::string bytes{char(johab >> 8), char(johab & 0xFF)};
        const auto c = DecodeChar(bytes, "JOHAB");
        // KS X 1001 rows hold 94 characters, so glyph 94 starts row 0x4B at 0x4B21.
        const uint16_t ks = uint16_t((0x4A + n / 94) << 8 | (0x21 + n % 94));
        char where[64];
        std::snprintf(where, sizeof where, "Hanja %d (Johab %04X): ", n, johab);
        if (!c || KsCode(*c) != ks) return tools::Fail(std::string(where) + "iconv places it elsewhere in KS X 1001");
        const auto it = s.batang.find(ks);
        if (it == s.batang.end()) return tools::Fail(std::string(where) + "not in Batang");
        out.push_back(it->second);
    }
    return out;
}

}  // namespace fontgen
