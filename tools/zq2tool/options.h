// The command line of a zq2tool command: positional arguments and --options.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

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

// False, with the reason, for an option the command does not know or one without its value.
bool ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& known, Options* out,
                  std::string* error);
// A whole decimal number within low..high; false with the reason otherwise.
bool ParseNumber(const std::string& text, const std::string& what, long low, long high, long* out, std::string* error);
// "WxH".
bool ParseSize(const std::string& text, int low, int high, int* w, int* h, std::string* error);

}  // namespace zq2tool
