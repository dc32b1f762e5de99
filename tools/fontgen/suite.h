// Every font of the suite, and the files and compiled-in data the build makes of them.
#pragma once
#include <string>
#include <vector>

#include "tools/fontgen/bitmap.h"
#include "tools/fontgen/hangul.h"
#include "tools/fontgen/sources.h"
#include "tools/result.h"

namespace fontgen {

struct SuiteFonts {
    HangulFont hangul;                   // shared by the editor, the slide show and the launcher
    std::vector<Glyph> english;          // 96, 0x20..0x7F
    std::vector<Glyph> special;          // 128
    std::vector<Glyph> pcEnglish;        // 256, the launcher's
    std::vector<Glyph> launcherSpecial;  // 256
    std::vector<Glyph> hanja;            // 4,888
};

tools::Result<SuiteFonts> BuildFonts(const Sources& s);

std::vector<uint8_t> Bytes8(const std::vector<Glyph>& glyphs);
std::vector<uint8_t> Bytes16(const std::vector<Glyph>& glyphs);

// MELL_HAN.DFT, MELL_ENG.DFT, MELL_ETC.DFT, hangul.fnt, english.fnt, special.fnt, hanja.fnt.
tools::Result<> WriteProgramFonts(const SuiteFonts& f, const std::string& dir);
// ORRA_HAN.DFT, ORRA_ENG.DFT, ORRA_ETC.DFT: what the editor has compiled in.
tools::Result<> WriteEditorFonts(const SuiteFonts& f, const std::string& dir);
// C++ definitions of the editor's font arrays.
tools::Result<> WriteEditorSource(const SuiteFonts& f, const std::string& path);
// Where the fonts come from and the Baekmuk notice (`notice`, Debian's copyright file) verbatim.
tools::Result<> WriteFontsLicense(const std::string& notice, const std::string& path);

}  // namespace fontgen
