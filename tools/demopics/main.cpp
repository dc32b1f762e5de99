// demopics draws the demo's nine picture files and writes them as picture sources for the
// build, and makes contact sheets of picture sources.
//   demopics sources FONT_DIR OUT_DIR      the sources, from the DejaVu faces in FONT_DIR
//   demopics sheet SOURCE OUT.png COLUMNS  a contact sheet of a picture source
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>

#include "tools/demopics/output.h"
#include "tools/demopics/sets.h"

namespace {

using namespace demopics;

struct Fonts {
    const Font& bold;
    const Font& symbols;
};

struct PictureFile {
    const char* stem;
    const char* about;
    std::function<std::vector<Named>(const Fonts&)> draw;
};

const PictureFile kFiles[] = {
    {"upletter", "capital letters A..Z, 40x40, from DejaVu Sans Bold",
     [](const Fonts& f) { return UpperLetters(f.bold); }},
    {"lwletter", "small letters a..z, 40x40, from DejaVu Sans Bold",
     [](const Fonts& f) { return LowerLetters(f.bold); }},
    {"demo_zq2", "the ZQ 2.0 logo, 200x100", [](const Fonts& f) { return Logo(f.bold); }},
    {"ggambagi", "five frames of a blinking lamp, 30x30, that loop", [](const Fonts&) { return Blinker(); }},
    {"game_bub", "sprites of a bubble-shooting game, 40x40", [](const Fonts&) { return BubbleSprites(); }},
    {"arrowgam", "sprites of an arrow game, 40x40", [](const Fonts&) { return ArrowSprites(); }},
    {"icon_etc", "assorted icons, 30x30", [](const Fonts& f) { return AssortedIcons(f.symbols); }},
    {"graphicn", "the tools of a graphics editor, 30x30", [](const Fonts& f) { return ToolIcons(f.bold); }},
    {"mouseall", "mouse cursors, 16x16", [](const Fonts&) { return MouseCursors(); }},
};

std::string Upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int Sources(const std::string& fontDir, const std::string& outDir) {
    const Font bold(fontDir + "/DejaVuSans-Bold.ttf");
    const Font symbols(fontDir + "/DejaVuSans.ttf");
    const Fonts fonts{bold, symbols};
    for (const PictureFile& file : kFiles) {
        const std::string path = outDir + "/" + file.stem + ".pic";
        const std::string about = "# " + Upper(file.stem) + ".ZQ2: " + file.about +
                                  ".\n# Drawn by tools/demopics (build target demo_picture_sources): change the "
                                  "generator, not this file.\n";
        if (!WriteSource(path, about, file.draw(fonts))) {
            std::fprintf(stderr, "demopics: %s cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

int Sheet(const std::string& source, const std::string& png, int columns) {
    picture::Compiled compiled;
    std::string error;
    if (!picture::CompileSource(source, &compiled, &error)) {
        std::fprintf(stderr, "demopics: %s\n", error.c_str());
        return 1;
    }
    if (columns < 1 || !WriteSheet(png, compiled.pictures, columns, 2)) {
        std::fprintf(stderr, "demopics: %s cannot be written\n", png.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "sources" && argc == 4) return Sources(argv[2], argv[3]);
        if (command == "sheet" && argc == 5) return Sheet(argv[2], argv[3], std::atoi(argv[4]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demopics: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: demopics sources FONT_DIR OUT_DIR | demopics sheet SOURCE OUT.png COLUMNS\n");
    return 2;
}
