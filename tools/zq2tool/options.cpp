#include "tools/zq2tool/options.h"

#include <cerrno>
#include <cstdlib>

namespace zq2tool {

bool ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& known, Options* out,
                  std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            out->positional.push_back(a);
            continue;
        }
        const std::string name = a.substr(2);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : known)
            if (name == s.name) spec = &s;
        if (!spec) {
            *error = "unknown option " + a;
            return false;
        }
        if (!spec->takesValue) {
            out->flags.insert(name);
        } else if (i + 1 < args.size()) {
            out->values[name] = args[++i];
        } else {
            *error = a + " needs a value";
            return false;
        }
    }
    return true;
}

bool ParseNumber(const std::string& text, const std::string& what, long low, long high, long* out, std::string* error) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || errno != 0 || v < low || v > high) {
        *error = what + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
                 text + "\"";
        return false;
    }
    *out = v;
    return true;
}

bool ParseSize(const std::string& text, int low, int high, int* w, int* h, std::string* error) {
    const size_t x = text.find_first_of("xX");
    long a = 0, b = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), "the width", low, high, &a, error) ||
        !ParseNumber(text.substr(x + 1), "the height", low, high, &b, error)) {
        if (x == std::string::npos) *error = "a size is WIDTHxHEIGHT, not \"" + text + "\"";
        return false;
    }
    *w = int(a);
    *h = int(b);
    return true;
}

}  // namespace zq2tool
