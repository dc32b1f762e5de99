/*
 * Turns the text of a .hex font into a map from code point to glyph and looks glyphs up in it.
 * LoadUnifont gets the whole file from ReadMaybeCompressed, splits it into lines and has ParseLine
 * decode each one; the first bad line ends the load with its path and number. UnifontAt then
 * searches the finished map.
 */
#include "tools/fontgen/unifont.h"

#include <cstdio>
#include <sstream>
#include <vector>

#include "tools/fontgen/gzread.h"

namespace fontgen {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseLine(const std::string& line, char32_t* code, UnifontGlyph* out) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    uint32_t c = 0;
    for (size_t i = 0; i < colon; ++i) {
        const int d = HexDigit(line[i]);
        if (d < 0) return false;
        c = c * 16 + uint32_t(d);
    }
    const std::string bits = line.substr(colon + 1);
    const size_t digits = bits.size();
    // 32 digits make 16 rows of 2 digits, 8 pixels wide; 64 digits make 16 rows of 4, 16 pixels
    // wide.
    if (digits != 32 && digits != 64) return false;
    const size_t perRow = digits / 16;
    out->width = int(perRow * 4);
    for (int y = 0; y < 16; ++y) {
        uint32_t row = 0;
        for (size_t i = 0; i < perRow; ++i) {
            const int d = HexDigit(bits[y * perRow + i]);
            if (d < 0) return false;
            row = row * 16 + uint32_t(d);
        }
        // An 8-pixel row moves up into the high byte, the left half: 0x18 becomes 0x1800.
        out->glyph.rows[y] = uint16_t(perRow == 2 ? row << 8 : row);
    }
    *code = c;
    return true;
}

}  // namespace

tools::Result<Unifont> LoadUnifont(const std::string& path) {
    const tools::Result<std::vector<uint8_t>> data = ReadMaybeCompressed(path);
    if (!data) return tools::Fail(data.Error());
    std::istringstream in(std::string(data->begin(), data->end()));
    Unifont font;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        char32_t code;
        UnifontGlyph g;
        if (!ParseLine(line, &code, &g)) return tools::Fail(path + ":" + std::to_string(number) + ": not a glyph line");
        // A code that appears twice keeps the glyph of its later line.
        font[code] = g;
    }
    return font;
}

tools::Result<UnifontGlyph> UnifontAt(const Unifont& font, char32_t c) {
    const auto it = font.find(c);
    if (it != font.end()) return it->second;
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
    return tools::Fail(std::string("Unifont has no glyph for ") + name);
}

}  // namespace fontgen
