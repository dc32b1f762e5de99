// The command line, which every program of the suite reads before anything else starts.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace pc {

// What a program takes on its command line besides --help and --version.
struct Usage {
    const char* name;                             // "zq2", "TLVKRNL.OVR" ...
    const char* text;                             // printed by --help, and after a refusal
    std::vector<std::string_view> switches = {};  // words of its own, such as "/w", each at most once
    size_t operands = 0;                          // how many other words (file names) it takes at most
};

struct Arguments {
    std::vector<std::string_view> switches;  // those given
    std::vector<const char*> operands;
};

// Answers --help (the usage on standard output) and --version (the name and the suite's version)
// by ending the process with status 0 (1 when standard output cannot take it). Refuses what the
// program does not take — an option it does not know, a switch given twice, a word more than
// its operands — by ending with status 2 after one line naming it and the usage on standard
// error. Both before any window or setting is looked at. After "--" every word is an operand.
Arguments ReadCommandLine(int argc, char** argv, const Usage& usage);

}  // namespace pc
