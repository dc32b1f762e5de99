// fontgen: makes every font file of the suite from GNU Unifont and Baekmuk Batang 16.
//
//   fontgen --unifont unifont.hex --batang batang16.pcf.gz
//           [--dist DIR] [--fonts DIR] [--source FILE.cpp] [--notice COPYRIGHT --license FILE]
//           [--report DIR]
//
// --dist: the programs' font files; --fonts: the editor's fonts as files; --source: the editor's
// fonts as C++ data; --license: where the fonts come from, with Baekmuk's notice; --report: the
// fidelity figures and the PNG sheets.
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "tools/fontgen/report.h"
#include "tools/fontgen/sources.h"
#include "tools/fontgen/suite.h"

int main(int argc, char** argv) {
    using namespace fontgen;
    std::map<std::string, std::string> opt;
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) {
            std::fprintf(stderr, "fontgen: expected --option value pairs, got %s\n", argv[i]);
            return 2;
        }
        opt[name.substr(2)] = argv[i + 1];
    }
    if (!opt.count("unifont") || !opt.count("batang") || opt.count("notice") != opt.count("license")) {
        std::fprintf(stderr, "usage: fontgen --unifont HEX --batang PCF [--dist DIR] [--fonts DIR] "
                             "[--source FILE] [--notice FILE --license FILE] [--report DIR]\n");
        return 2;
    }
    try {
        const Sources sources = LoadSources(opt["unifont"], opt["batang"]);
        const SuiteFonts fonts = BuildFonts(sources);
        if (opt.count("dist")) WriteProgramFonts(fonts, opt["dist"]);
        if (opt.count("fonts")) WriteEditorFonts(fonts, opt["fonts"]);
        if (opt.count("source")) WriteEditorSource(fonts, opt["source"]);
        if (opt.count("license")) WriteFontsLicense(opt["notice"], opt["license"]);
        if (opt.count("report")) std::fputs(WriteReport(sources, fonts, opt["report"]).c_str(), stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
