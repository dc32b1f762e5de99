// The command line of a zq2tool command: positional arguments and --options.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/result.h"

namespace zq2tool {

struct Options {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // --name VALUE
    std::set<std::string> flags;                // --name
    bool Has(const std::string& name) const { return values.count(name) != 0 || flags.count(name) != 0; }
};

struct OptionSpec {
    const char* name;  // without the dashes
    bool takesValue;
};

// Fails for an option the command does not know or one without its value.
tools::Result<Options> ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& known);
// A whole decimal number within low..high.
tools::Result<long> ParseNumber(const std::string& text, const std::string& what, long low, long high);
// "WxH".
struct Size {
    int width = 0, height = 0;
};
tools::Result<Size> ParseSize(const std::string& text, int low, int high);

}  // namespace zq2tool
