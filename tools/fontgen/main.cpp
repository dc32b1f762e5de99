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
#include <functional>
#include <map>
#include <string>

#include "tools/fontgen/report.h"
#include "tools/fontgen/sources.h"
#include "tools/fontgen/suite.h"

namespace fontgen {
namespace {

// Every output the options ask for, to the first that fails.
tools::Result<> Generate(std::map<std::string, std::string>& opt) {
    const tools::Result<Sources> sources = LoadSources(opt["unifont"], opt["batang"]);
    if (!sources) return tools::Fail(sources.Error());
    const tools::Result<SuiteFonts> fonts = BuildFonts(*sources);
    if (!fonts) return tools::Fail(fonts.Error());
    const std::pair<const char*, std::function<tools::Result<>()>> outputs[] = {
        {"dist", [&] { return WriteProgramFonts(*fonts, opt["dist"]); }},
        {"fonts", [&] { return WriteEditorFonts(*fonts, opt["fonts"]); }},
        {"source", [&] { return WriteEditorSource(*fonts, opt["source"]); }},
        {"license", [&] { return WriteFontsLicense(opt["notice"], opt["license"]); }},
    };
    for (const auto& [option, write] : outputs)
        if (opt.count(option))
            if (tools::Result<> written = write(); !written) return written;
    if (opt.count("report")) {
        const tools::Result<std::string> report = WriteReport(*sources, *fonts, opt["report"]);
        if (!report) return tools::Fail(report.Error());
        std::fputs(report->c_str(), stdout);
    }
    return {};
}

}  // namespace
}  // namespace fontgen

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
        std::fprintf(stderr,
                     "usage: fontgen --unifont HEX --batang PCF [--dist DIR] [--fonts DIR] "
                     "[--source FILE] [--notice FILE --license FILE] [--report DIR]\n");
        return 2;
    }
    const tools::Result<> done = Generate(opt);
    if (done) return 0;
    std::fprintf(stderr, "fontgen: %s\n", done.Error().c_str());
    return 1;
}
