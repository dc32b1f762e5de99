// The key script of the headless runs: tokens separated by white space.
//   Enter Esc Tab Backspace Space Up Down Left Right Home End PgUp PgDn Ins Del F1..F12 Pause
//   Hangul, or one printable character as typed on a US keyboard ('A' is Shift+a, '!' Shift+1);
//   modifiers joined by '-': Shift- (the left one) LShift- RShift- Ctrl- Alt-. After Ctrl- or Alt-
//   a letter names its key, so Alt-X and Alt-x are the same key without Shift.
//   "text"        each character typed in turn
//   wait:MS       MS milliseconds pass before the next token
//   shot:FILE     a screenshot when the program next waits for input
//   mouse:X,Y,B   pointer to (X, Y) with buttons B (bit 0 left, bit 1 right, bit 2 middle)
// In a script file a token that begins with '#' starts a comment to the end of the line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/backends/backend.h"

namespace pc {

struct ScriptToken {
    std::string text;
    int line = 1;    // in the file
    int number = 1;  // counted from 1 over the whole script
};
std::vector<ScriptToken> Tokenize(std::string_view text, bool comments);

// One step of the script; a "text" token gives one key step per character.
struct ScriptStep {
    enum Kind { kKey, kWait, kShot, kMouse } kind = kKey;
    PhysKey key;
    uint8_t modifiers = 0;  // flag-byte bits kLeftShift, kRightShift, kCtrl, kAlt held with the key
    int waitMs = 0;
    std::string file;
    int x = 0, y = 0, buttons = 0;
};

// The steps of the tokens, or the message naming the first bad token and its place
// ("token 3 "Foo": unknown key", with the line when `withLines`).
std::optional<std::string> ParseScript(const std::vector<ScriptToken>& tokens, bool withLines,
                                       std::vector<ScriptStep>* steps);

}  // namespace pc
