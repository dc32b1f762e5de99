/*
 * Goes over the words twice. The first pass looks only for --help and --version before "--" and
 * ends the process on a match, so an unknown option ahead of --help still gets the usage, not a
 * refusal. The second sorts words into switches and operands, and Refuse ends the process at the
 * first misfit. The result points into argv and copies nothing.
 */
#include "pc/host/about.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// ZQ_VERSION, the suite's one version, comes from project() in the top-level CMakeLists.txt.

namespace pc {
namespace {

[[noreturn]] void Refuse(const Usage& usage, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n%s", usage.name, what.c_str(), usage.text);
    std::exit(2);
}

}  // namespace

Arguments ReadCommandLine(int argc, char** argv, const Usage& usage) {
    // With argc 0 the min makes this range empty instead of starting past its end.
    const std::vector<std::string_view> words(argv + std::min(argc, 1), argv + argc);
    const auto optionsEnd = std::find(words.begin(), words.end(), "--");
    for (auto word = words.begin(); word != optionsEnd; ++word) {
        if (*word == "--help") {
            std::fputs(usage.text, stdout);
        } else if (*word == "--version") {
            std::printf("%s %s\n", usage.name, ZQ_VERSION);
        } else {
            continue;
        }
        // Output is buffered, so a failed write may show only at this flush.
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
    Arguments given;
    for (auto word = words.begin(); word != words.end(); ++word) {
        const bool option = word < optionsEnd;
        if (option && std::find(usage.switches.begin(), usage.switches.end(), *word) != usage.switches.end()) {
            if (std::find(given.switches.begin(), given.switches.end(), *word) != given.switches.end())
                Refuse(usage, std::string(*word) + " given twice");
            given.switches.push_back(*word);
        } else if (option && word->size() > 1 && word->front() == '-') {
            // A lone "-" fails the size test and becomes an operand.
            Refuse(usage, "unknown option " + std::string(*word));
        } else if (word != optionsEnd) {
            if (given.operands.size() == usage.operands) Refuse(usage, "unexpected argument " + std::string(*word));
            given.operands.push_back(word->data());
        }
    }
    return given;
}

}  // namespace pc
