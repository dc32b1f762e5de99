#include "pc/about.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

// ZQ_VERSION, the suite's one version, comes from project() in the top-level CMakeLists.txt.

namespace pc {

void AnswerHelpOrVersion(int argc, char** argv, const char* name, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(usage, stdout);
        } else if (arg == "--version") {
            std::printf("%s %s\n", name, ZQ_VERSION);
        } else {
            continue;
        }
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
}

}  // namespace pc
