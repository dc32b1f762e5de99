/*
 * Sorts a command's arguments into positional ones, flags and options with values, and turns
 * number and size texts into checked values. ParseSize cuts its text at the first x and leaves
 * both halves to ParseNumber, so a missing half fails there. Failures go back to the caller as a
 * message in the Result.
 */
#include "tools/zq2tool/options.h"

#include <cerrno>
#include <cstdlib>

namespace zq2tool {

using tools::Fail;
using tools::Result;

Result<Options> ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& known) {
    Options out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "--" or a short form such as "-5" is positional: an option needs both dashes and
        // a name.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            out.positional.push_back(a);
            continue;
        }
        const std::string name = a.substr(2);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : known)
            if (name == s.name) spec = &s;
        if (!spec) return Fail("unknown option " + a);
        // The argument after a valued option is its value even when it starts with dashes.
        if (!spec->takesValue)
            out.flags.insert(name);
        else if (i + 1 < args.size())
            out.values[name] = args[++i];
        else
            return Fail(a + " needs a value");
    }
    return out;
}

Result<long> ParseNumber(const std::string& text, const std::string& what, long low, long high) {
    char* end = nullptr;
    // strtol tells of overflow through errno and does not clear it on success.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || errno != 0 || v < low || v > high)
        return Fail(what + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
                    ", not \"" + text + "\"");
    return v;
}

Result<Size> ParseSize(const std::string& text, int low, int high) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return Fail("a size is WIDTHxHEIGHT, not \"" + text + "\"");
    const Result<long> w = ParseNumber(text.substr(0, x), "the width", low, high);
    if (!w) return Fail(w.Error());
    const Result<long> h = ParseNumber(text.substr(x + 1), "the height", low, high);
    if (!h) return Fail(h.Error());
    return Size{int(*w), int(*h)};
}

}  // namespace zq2tool
