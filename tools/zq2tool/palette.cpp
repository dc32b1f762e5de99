/*
 * Reads and writes sixteen-colour palettes in three file formats, keeping every colour in 6-bit
 * values between them. LoadPalette takes a built-in name or a path; a path goes through
 * ReadPaletteFile to ParsePaletteFile, which picks the format from the leading bytes or the first
 * line and then calls ReadEditor or ReadColours. The text formats hold values of 0..255 and are
 * converted on the way in and out, while the editor's format stores the 6-bit values unchanged.
 */
#include "tools/zq2tool/palette.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "tools/zq2tool/files.h"

namespace zq2tool {

using tools::Fail;
using tools::Result;

namespace {

// Twelve characters and the closing zero: all 13 bytes are compared on reading and written out
// again.
constexpr char kEditorHeader[13] = "ZQ20 Palette";
// Sixteen colours of three bytes follow the header, 61 bytes in all.
constexpr size_t kEditorFileSize = 13 + 48;

Palette Make(const uint8_t (&rgb)[16][3]) {
    Palette p;
    for (int i = 0; i < 16; ++i) p[size_t(i)] = {rgb[i][0], rgb[i][1], rgb[i][2]};
    return p;
}

// Lines are split at the line feed alone, so a file with CR LF endings leaves a carriage return to
// strip here. A line of blanks comes back empty.
std::string Trimmed(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    return start == std::string::npos ? "" : line.substr(start);
}

// "R G B" of 0..255 at the start of a line; the rest (a colour's name) is ignored.
bool ParseColour(const std::string& line, Colour* out) {
    std::istringstream in(line);
    // Read as int, since the stream would take a uint8_t as a single character, and so that 256 or
    // -1 can be seen and refused.
    int v[3];
    if (!(in >> v[0] >> v[1] >> v[2])) return false;
    for (int c : v)
        if (c < 0 || c > 255) return false;
    *out = {To6Bit(uint8_t(v[0])), To6Bit(uint8_t(v[1])), To6Bit(uint8_t(v[2]))};
    return true;
}

// Takes colours from index `first` on. Blank lines and # lines do not count, and reading stops at
// the sixteenth colour, so whatever follows it is neither used nor checked.
Result<Palette> ReadColours(const std::string& path, const std::vector<std::string>& lines, size_t first) {
    Palette palette;
    size_t n = 0;
    for (size_t i = first; i < lines.size() && n < 16; ++i) {
        const std::string line = Trimmed(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        if (!ParseColour(line, &palette[n]))
            return Fail(path + ":" + std::to_string(i + 1) + ": not a colour of three values 0..255");
        ++n;
    }
    if (n < 16) return Fail(path + ": holds " + std::to_string(n) + " colours; a picture's palette has 16");
    return palette;
}

// Bytes after the 61st are ignored; fewer are an error.
Result<Palette> ReadEditor(const std::string& path, const std::string& bytes) {
    if (bytes.size() < kEditorFileSize)
        return Fail(path + ": palette file cut short (" + std::to_string(bytes.size()) + " of 61 bytes)");
    Palette palette;
    for (size_t i = 0; i < 16; ++i) {
        const auto* v = reinterpret_cast<const uint8_t*>(bytes.data() + 13 + 3 * i);
        if (v[0] > 63 || v[1] > 63 || v[2] > 63)
            return Fail(path + ": colour " + std::to_string(i) + " has a value beyond 63");
        palette[i] = {v[0], v[1], v[2]};
    }
    return palette;
}

// Tags a palette with the format it was read from, or passes its error on.
Result<PaletteFile> InFormat(const Result<Palette>& palette, PaletteFormat format) {
    if (!palette) return Fail(palette.Error());
    return PaletteFile{*palette, format};
}

}  // namespace

const Palette& TurboC() {
    static const uint8_t kRgb[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    static const Palette p = Make(kRgb);
    return p;
}

const Palette& Windows() {
    static const uint8_t kRgb[16][3] = {{0, 0, 0},   {32, 0, 0},   {0, 32, 0},   {32, 32, 0}, {0, 0, 32}, {32, 0, 32},
                                        {0, 32, 32}, {32, 32, 32}, {48, 48, 48}, {63, 0, 0},  {0, 63, 0}, {63, 63, 0},
                                        {0, 0, 63},  {63, 0, 63},  {0, 63, 63},  {63, 63, 63}};
    static const Palette p = Make(kRgb);
    return p;
}

// Rounds down: 63 gives 255, and 32 gives 8160 / 63 = 129.
uint8_t To8Bit(uint8_t v6) { return uint8_t(v6 * 255 / 63); }
// Adding 127, about half the divisor, rounds to the nearest value: 129 gives (8127 + 127) / 255 =
// 32 again, where plain division would give 31.
uint8_t To6Bit(uint8_t v8) { return uint8_t((v8 * 63 + 127) / 255); }

Result<PaletteFile> ReadPaletteFile(const std::string& path) {
    const Result<std::vector<uint8_t>> bytes = ReadFile(path);
    if (!bytes) return Fail(bytes.Error());
    return ParsePaletteFile(path, std::string(bytes->begin(), bytes->end()));
}

Result<PaletteFile> ParsePaletteFile(const std::string& path, const std::string& bytes) {
    // Needs no length check first: compare stops at the end of a shorter string, which then does
    // not match.
    if (bytes.compare(0, sizeof kEditorHeader, kEditorHeader, sizeof kEditorHeader) == 0)
        return InFormat(ReadEditor(path, bytes), PaletteFormat::kEditor);
    std::vector<std::string> lines;
    std::istringstream text(bytes);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    const std::string first = lines.empty() ? "" : Trimmed(lines[0]);
    if (first == "GIMP Palette") {
        // The skip stops at the first line that does not start with a letter. A blank line stops
        // it too, as its first character is the closing zero, and ReadColours then passes over it.
        size_t at = 1;
        // Name: and Columns: lines come before the colours.
        while (at < lines.size() && std::isalpha(static_cast<unsigned char>(Trimmed(lines[at]).c_str()[0]))) ++at;
        return InFormat(ReadColours(path, lines, at), PaletteFormat::kGimp);
    }
    // The two lines after the first are skipped without a look at them, so a file that lists more
    // than sixteen colours gives its first sixteen.
    if (first == "JASC-PAL" && lines.size() >= 3) return InFormat(ReadColours(path, lines, 3), PaletteFormat::kJasc);
    return Fail(path + ": not a palette file (the editor's, GIMP's or JASC's)");
}

Result<Palette> LoadPalette(const std::string& spec) {
    if (spec == "tc") return TurboC();
    if (spec == "win") return Windows();
    const Result<PaletteFile> file = ReadPaletteFile(spec);
    if (!file) return Fail(file.Error());
    return file->palette;
}

std::string PaletteFileBytes(const Palette& palette, PaletteFormat format) {
    std::string out;
    switch (format) {
    case PaletteFormat::kEditor:
        // The explicit length keeps the header's closing zero, which a plain string assignment
        // would drop.
        out.assign(kEditorHeader, sizeof kEditorHeader);
        for (const Colour& c : palette) out += {char(c.r), char(c.g), char(c.b)};
        break;
    case PaletteFormat::kGimp:
        out = "GIMP Palette\nName: zq2\nColumns: 16\n#\n";
        for (size_t i = 0; i < 16; ++i) {
            char line[40];
            std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %zu\n", To8Bit(palette[i].r), To8Bit(palette[i].g),
                          To8Bit(palette[i].b), i);
            out += line;
        }
        break;
    case PaletteFormat::kJasc:
        out = "JASC-PAL\r\n0100\r\n16\r\n";
        for (const Colour& c : palette)
            out += std::to_string(To8Bit(c.r)) + " " + std::to_string(To8Bit(c.g)) + " " + std::to_string(To8Bit(c.b)) +
                   "\r\n";
        break;
    }
    return out;
}

}  // namespace zq2tool
