// The environment as DOS programs see it: Johab text, and COMSPEC naming the interpreter.
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"
#include "pc/services/johab.h"

namespace pc::dos {

const char* GetEnv(const char* name) {
    if (std::strcmp(name, "COMSPEC") == 0) return detail::kInterpreter;
    const char* value = std::getenv(name);
    if (!value) return nullptr;
    // The text handed out stays valid until the variable's value changes.
    static std::map<std::string, std::string> values;
    std::string& johab = values[name];
    const std::string converted = johab::FromUtf8(value);
    if (johab != converted) johab = converted;
    return johab.c_str();
}

}  // namespace pc::dos
