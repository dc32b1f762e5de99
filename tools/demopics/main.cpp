// demopics draws the demo's nine picture files and writes them as picture sources for the
// build:  demopics FONT_DIR OUT_DIR, with DejaVu Sans and DejaVu Sans Bold in FONT_DIR.
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

#include "tools/demopics/output.h"
#include "tools/demopics/sets.h"

namespace {

using namespace demopics;

// Holds references, not fonts, so both Font objects must outlive it; Sources keeps them as locals
// for the whole loop.
struct Fonts {
    const Font& bold;
    const Font& symbols;
};

struct PictureFile {
    // Serves three purposes in Sources: with .pic it names the output file, in capitals with .ZQ2
    // it heads the source text, and as it stands it prefixes a drawing error.
    const char* stem;
    const char* about;
    // One type for every entry: drawers that return a plain vector, such as Blinker, have it
    // converted to a successful Pictures by the call.
    std::function<Pictures(const Fonts&)> draw;
};

const PictureFile kFiles[] = {
    {"upletter", "capital letters A..Z, 40x40, from DejaVu Sans Bold",
     [](const Fonts& f) { return UpperLetters(f.bold); }},
    {"lwletter", "small letters a..z, 40x40, from DejaVu Sans Bold",
     [](const Fonts& f) { return LowerLetters(f.bold); }},
    {"demo_zq2", "the ZQ 2.0 logo, 200x100", [](const Fonts& f) { return Logo(f.bold); }},
    {"ggambagi", "five frames of a signal lamp with turning rays, 30x30, that loop",
     [](const Fonts&) { return Blinker(); }},
    {"game_bub", "sprites of a bubble-shooting game, 40x40", [](const Fonts&) { return BubbleSprites(); }},
    {"arrowgam", "sprites of an arrow game, 40x40", [](const Fonts&) { return ArrowSprites(); }},
    {"icon_etc", "assorted icons, 30x30", [](const Fonts& f) { return AssortedIcons(f.symbols); }},
    {"graphicn", "the tools of a graphics editor, 30x30", [](const Fonts& f) { return ToolIcons(f.bold); }},
    {"mouseall", "mouse cursors, 16x16", [](const Fonts&) { return MouseCursors(); }},
};

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, and char may be signed, hence the
    // cast.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

tools::Result<> Sources(const std::string& fontDir, const std::string& outDir) {
    const tools::Result<Font> bold = Font::Open(fontDir + "/DejaVuSans-Bold.ttf");
    if (!bold) return tools::Fail(bold.Error());
    const tools::Result<Font> symbols = Font::Open(fontDir + "/DejaVuSans.ttf");
    if (!symbols) return tools::Fail(symbols.Error());
    const Fonts fonts{*bold, *symbols};
    // The first failure ends the run; files written before it stay in place.
    for (const PictureFile& file : kFiles) {
        const std::string path = outDir + "/" + file.stem + ".pic";
        const std::string about = "# " + Upper(file.stem) + ".ZQ2: " + file.about +
                                  ".\n# Drawn by tools/demopics (build target demo_picture_sources): change the "
                                  "generator, not this file.\n";
        // Drawing comes before WriteSource truncates the path, so a picture that cannot be drawn
        // leaves an older file there as it was.
        const Pictures pictures = file.draw(fonts);
        if (!pictures) return tools::Fail(std::string(file.stem) + ": " + pictures.Error());
        if (!WriteSource(path, about, *pictures)) return tools::Fail(path + " cannot be written");
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program's own name. A wrong count exits with 2, a failed run with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: demopics FONT_DIR OUT_DIR\n");
        return 2;
    }
    const tools::Result<> done = Sources(argv[1], argv[2]);
    if (done) return 0;
    std::fprintf(stderr, "demopics: %s\n", done.Error().c_str());
    return 1;
}
