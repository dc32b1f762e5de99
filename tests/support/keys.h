// Key scripts made in the tests.
#pragma once
#include <string>

namespace zqtest {

// The key-script token n times, each followed by a space: Repeat("Down", 3) is "Down Down Down ".
inline std::string Repeat(const std::string& token, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += token + " ";
    return keys;
}

}  // namespace zqtest
