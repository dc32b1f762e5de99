/*
 * Tells user settings from other variables by name alone, and uses that one test both to build a
 * filtered copy for a child program and to strip the running process.
 */
#include "tests/support/environment.h"

#include <array>
#include <cstdlib>

extern char** environ;

namespace zqtest {

namespace {

constexpr std::array<std::string_view, 2> kPrefixes = {"PC_", "SDL_"};
constexpr std::array<std::string_view, 4> kNames = {"DISPLAY", "WAYLAND_DISPLAY", "SHELL", "COMSPEC"};

}  // namespace

bool IsUserSetting(std::string_view variable) {
    // Without a '=' find gives npos, and substr then keeps the whole string, so a bare NAME works
    // too.
    const std::string_view name = variable.substr(0, variable.find('='));
    for (std::string_view prefix : kPrefixes)
        if (name.starts_with(prefix)) return true;
    for (std::string_view known : kNames)
        if (name == known) return true;
    return false;
}

std::vector<std::string> CleanEnvironment() {
    std::vector<std::string> clean;
    for (char** e = environ; *e != nullptr; ++e)
        if (!IsUserSetting(*e)) clean.emplace_back(*e);
    return clean;
}

void CleanProcessEnvironment() {
    // The names are copied first because unsetenv shifts the entries of environ, and a walk over
    // it would skip some.
    std::vector<std::string> names;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view variable = *e;
        if (IsUserSetting(variable)) names.emplace_back(variable.substr(0, variable.find('=')));
    }
    for (const std::string& name : names) unsetenv(name.c_str());
}

}  // namespace zqtest
