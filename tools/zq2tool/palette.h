// The sixteen colours a picture's indices show: the editor's two built-in arrangements and the
// palette files it and other programs keep them in.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "tools/result.h"

namespace zq2tool {

// A colour as the VGA holds it: red, green and blue of 0..63 each.
struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
using Palette = std::array<Colour, 16>;

enum class PaletteFormat { kEditor, kGimp, kJasc };

// The Turbo-C colours (the display's power-on palette) and the MS-Windows arrangement.
const Palette& TurboC();
const Palette& Windows();

// 6-bit VGA values to and from the 8-bit values of image files; 6 -> 8 -> 6 gives the value back.
uint8_t To8Bit(uint8_t v6);
uint8_t To6Bit(uint8_t v8);

// "tc", "win", or a palette file in any of the three formats.
tools::Result<Palette> LoadPalette(const std::string& spec);
// A palette file of any of the three formats, and which it was.
struct PaletteFile {
    Palette palette;
    PaletteFormat format;
};
tools::Result<PaletteFile> ReadPaletteFile(const std::string& path);
// The same for the bytes of a file; `path` names it in the message.
tools::Result<PaletteFile> ParsePaletteFile(const std::string& path, const std::string& bytes);
// The file's bytes in the given format.
std::string PaletteFileBytes(const Palette& palette, PaletteFormat format);

}  // namespace zq2tool
