#include "tools/fontgen/suite.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/fontgen/derive.h"
#include "tools/fontgen/fidelity.h"
#include "tools/fontgen/hanja.h"
#include "tools/fontgen/symbols.h"

namespace fontgen {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteArray(std::ostream& out, const char* name, const char* size, const std::vector<uint8_t>& bytes) {
    out << "const unsigned char " << name << "[" << size << "] = {\n";
    for (size_t i = 0; i < bytes.size(); i += 16) {
        out << "   ";
        for (size_t j = i; j < i + 16 && j < bytes.size(); ++j) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", bytes[j]);
            out << hex;
        }
        out << "\n";
    }
    out << "};\n";
}

}  // namespace

SuiteFonts BuildFonts(const Sources& s) {
    SuiteFonts f;
    f.hangul = DeriveHangul(UnifontSyllables(s));
    f.english = EnglishFont(s);
    f.special = SpecialFont(s);
    f.pcEnglish = PcEnglishFont(s);
    f.launcherSpecial = LauncherSpecialFont(s);
    f.hanja = HanjaFont(s);
    return f;
}

std::vector<uint8_t> Bytes8(const std::vector<Glyph>& glyphs) {
    std::vector<uint8_t> out;
    for (const Glyph& g : glyphs) Append8(out, g);
    return out;
}

std::vector<uint8_t> Bytes16(const std::vector<Glyph>& glyphs) {
    std::vector<uint8_t> out;
    for (const Glyph& g : glyphs) Append16(out, g);
    return out;
}

void WriteProgramFonts(const SuiteFonts& f, const std::string& dir) {
    WriteFile(dir + "/MELL_HAN.DFT", HangulBytes(f.hangul));
    WriteFile(dir + "/MELL_ENG.DFT", Bytes8(f.english));
    WriteFile(dir + "/MELL_ETC.DFT", Bytes16(f.special));
    WriteFile(dir + "/hangul.fnt", HangulBytes(f.hangul));
    WriteFile(dir + "/english.fnt", Bytes8(f.pcEnglish));
    WriteFile(dir + "/special.fnt", Bytes16(f.launcherSpecial));
    WriteFile(dir + "/hanja.fnt", Bytes16(f.hanja));
}

void WriteEditorFonts(const SuiteFonts& f, const std::string& dir) {
    WriteFile(dir + "/ORRA_HAN.DFT", HangulBytes(f.hangul));
    WriteFile(dir + "/ORRA_ENG.DFT", Bytes8(f.english));
    WriteFile(dir + "/ORRA_ETC.DFT", Bytes16(f.special));
}

void WriteEditorSource(const SuiteFonts& f, const std::string& path) {
    const std::vector<uint8_t> hangul = HangulBytes(f.hangul);
    const auto part = [&](size_t from, size_t size) {
        return std::vector<uint8_t>(hangul.begin() + long(from), hangul.begin() + long(from + size));
    };
    std::ostringstream out;
    out << "// Made by fontgen from GNU Unifont and Baekmuk Batang at build time; not to be edited.\n"
           "#include \"hangul/orra_font_data.h\"\n\nnamespace orra_fonts {\n\n";
    WriteArray(out, "English", "96 * 16", Bytes8(f.english));
    WriteArray(out, "Special", "128 * 32", Bytes16(f.special));
    WriteArray(out, "Initial", "8 * 20 * 32", part(0, 5120));
    WriteArray(out, "Medial", "4 * 22 * 32", part(5120, 2816));
    WriteArray(out, "Final", "4 * 28 * 32", part(7936, 3584));
    out << "\n}  // namespace orra_fonts\n";
    WriteFile(path, out.str());
}

void WriteFontsLicense(const std::string& notice, const std::string& path) {
    std::string text =
        "The font files of this directory (*.DFT, *.fnt) were made from two fonts that Debian ships.\n"
        "\n"
        "GNU Unifont (package unifont): the combining Hangul sets, the English fonts, and the special\n"
        "glyphs that Baekmuk lacks. Copyright 1998 Jungshik Shin, 1998-2014 Roman Czyborra,\n"
        "2004-2013 Qianqian Fang, 2005 Luis Alejandro Gonzalez Miranda, 2007-2019 Paul Hardy,\n"
        "2013-2014 Andrew Miller, 2017-2019 David Corbett, 2018 Johnnie Weaver. Licensed under the\n"
        "GNU General Public License, version 2 or (at your option) any later version, with the GNU\n"
        "font embedding exception.\n"
        "\n"
        "Baekmuk Batang 16 (package xfonts-baekmuk): the special glyphs and the Hanja font.\n"
        "Its notice, as Debian ships it, follows.\n"
        "\n";
    WriteFile(path, text + ReadFile(notice));
}

}  // namespace fontgen
