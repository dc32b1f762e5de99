/*
 * Builds all fonts of the suite in memory and writes them out as raw font files, as C++ source and
 * with a licence text. BuildFonts comes first and either fills a whole SuiteFonts or fails; the
 * writers only read it, so they can run in any order. Bytes8 and Bytes16 flatten glyph lists
 * without a header, which makes a glyph's place in its file depend on nothing but its index.
 * Errors travel back as Result values, and files written before a failure stay in place.
 */
#include "tools/fontgen/suite.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/fontgen/charset.h"
#include "tools/fontgen/derive.h"
#include "tools/fontgen/fidelity.h"
#include "tools/fontgen/hanja.h"
#include "tools/fontgen/symbols.h"

namespace fontgen {

using tools::Fail;
using tools::Result;

namespace {

Result<> WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps font bytes equal to 0x0A from being turned into two bytes on systems that
    // translate line ends.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) return Fail("cannot write " + path);
    return {};
}

Result<> WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Every file in turn, to the first that cannot be written.
Result<> WriteFiles(const std::string& dir, const std::vector<std::pair<const char*, std::vector<uint8_t>>>& files) {
    for (const auto& [name, bytes] : files)
        if (Result<> written = WriteFile(dir + "/" + name, bytes); !written) return written;
    return {};
}

Result<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot read " + path);
    std::ostringstream s;
    // Copies the whole stream at once. An empty file gives an empty string, not an error.
    s << in.rdbuf();
    return s.str();
}

// `size` is pasted into the source as an expression such as 96 * 16. The compiler then rejects an
// array with too many bytes, though it would fill one that is short with zeros.
void WriteArray(std::ostream& out, const char* name, const char* size, const std::vector<uint8_t>& bytes) {
    out << "const unsigned char " << name << "[" << size << "] = {\n";
    // Sixteen bytes a line, which is one whole glyph of the 8-pixel fonts or half of a 16-pixel
    // one.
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

Result<SuiteFonts> BuildFonts(const Sources& s) {
    // Checked before any glyph is made, because KsCode turns a failed conversion into 0 and
    // SymbolGlyph would then quietly take Unifont's glyph in place of Batang's.
    if (const Result<> charsets = CheckCharsets(); !charsets) return Fail(charsets.Error());
    const Result<std::vector<Glyph>> syllables = UnifontSyllables(s);
    if (!syllables) return Fail(syllables.Error());
    // The combining sets are derived from the complete syllables, so those have to be at hand
    // first.
    const Result<HangulFont> hangul = DeriveHangul(*syllables);
    if (!hangul) return Fail(hangul.Error());
    SuiteFonts f;
    f.hangul = *hangul;
    // Pairs each member of `f` with the function that makes it. The pointers refer to the local
    // `f`, so the loop must finish before it is returned.
    const std::pair<std::vector<Glyph>*, Result<std::vector<Glyph>> (*)(const Sources&)> fonts[] = {
        {&f.english, EnglishFont},     {&f.special, SpecialFont},
        {&f.pcEnglish, PcEnglishFont}, {&f.launcherSpecial, LauncherSpecialFont},
        {&f.hanja, HanjaFont},
    };
    for (const auto& [font, make] : fonts) {
        Result<std::vector<Glyph>> glyphs = make(s);
        if (!glyphs) return Fail(glyphs.Error());
        *font = std::move(*glyphs);
    }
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

Result<> WriteProgramFonts(const SuiteFonts& f, const std::string& dir) {
    // The slide show and the launcher get the same Hangul bytes under two names; they differ in
    // how they choose components, not in the glyphs.
    return WriteFiles(dir, {{"MELL_HAN.DFT", HangulBytes(f.hangul)},
                            {"MELL_ENG.DFT", Bytes8(f.english)},
                            {"MELL_ETC.DFT", Bytes16(f.special)},
                            {"hangul.fnt", HangulBytes(f.hangul)},
                            {"english.fnt", Bytes8(f.pcEnglish)},
                            {"special.fnt", Bytes16(f.launcherSpecial)},
                            {"hanja.fnt", Bytes16(f.hanja)}});
}

Result<> WriteEditorFonts(const SuiteFonts& f, const std::string& dir) {
    return WriteFiles(dir, {{"ORRA_HAN.DFT", HangulBytes(f.hangul)},
                            {"ORRA_ENG.DFT", Bytes8(f.english)},
                            {"ORRA_ETC.DFT", Bytes16(f.special)}});
}

Result<> WriteEditorSource(const SuiteFonts& f, const std::string& path) {
    const std::vector<uint8_t> hangul = HangulBytes(f.hangul);
    // Cuts one range out of the Hangul bytes. The caller keeps from + size within their length, as
    // the iterators are not checked.
    const auto part = [&](size_t from, size_t size) {
        return std::vector<uint8_t>(hangul.begin() + long(from), hangul.begin() + long(from + size));
    };
    std::ostringstream out;
    // The header is included before the arrays because a const array at namespace scope is private
    // to its file unless an earlier declaration makes it extern.
    out << "// Made by fontgen from GNU Unifont and Baekmuk Batang at build time; not to be edited.\n"
           "#include \"hangul/orra_font_data.h\"\n\nnamespace orra_fonts {\n\n";
    WriteArray(out, "English", "96 * 16", Bytes8(f.english));
    WriteArray(out, "Special", "128 * 32", Bytes16(f.special));
    // The three parts lie back to back: 8 * 20 * 32 = 5120 bytes of initials, 4 * 22 * 32 = 2816
    // of medials, so the finals start at 7936 and run for 4 * 28 * 32 = 3584. A change in the
    // number of sets must be carried into these offsets and the size texts alike.
    WriteArray(out, "Initial", "8 * 20 * 32", part(0, 5120));
    WriteArray(out, "Medial", "4 * 22 * 32", part(5120, 2816));
    WriteArray(out, "Final", "4 * 28 * 32", part(7936, 3584));
    out << "\n}  // namespace orra_fonts\n";
    return WriteFile(path, out.str());
}

Result<> WriteFontsLicense(const std::string& notice, const std::string& path) {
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
    // The notice is read before the output is opened, so a missing notice leaves an existing
    // licence file untouched.
    const Result<std::string> kept = ReadFile(notice);
    if (!kept) return Fail(kept.Error());
    return WriteFile(path, text + *kept);
}

}  // namespace fontgen
