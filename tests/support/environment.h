// The settings a test must never inherit from whoever runs it: every PC_* variable, the
// desktop's DISPLAY and WAYLAND_DISPLAY, the user's SHELL and COMSPEC, and every SDL_* hint.
// With any of them a user's own choices (a volume out of range, a scale, a key script) would
// reach the programs under test.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zqtest {

// True for "NAME" or "NAME=VALUE" of such a setting.
bool IsUserSetting(std::string_view variable);

// The process's environment without those settings, as NAME=VALUE strings.
std::vector<std::string> CleanEnvironment();

// Removes those settings from the process's own environment, for tests that run the machine
// inside the test process.
void CleanProcessEnvironment();

}  // namespace zqtest
