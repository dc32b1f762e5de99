/*
 * Turns the text of a key script into steps in two passes. Tokenize cuts the text at white space
 * and notes each token's line and number; ParseScript then hands the tokens in order to
 * ParseToken, which knows the wait:, shot:, mouse: and quoted forms and leaves the rest to
 * ParseKey. In the parsing functions that return an optional string, nullopt means success and a
 * string is the error, which ParseScript completes with the token's place.
 */
#include "pc/backends/keyscript.h"

#include <array>
#include <cctype>
#include <charconv>

#include "pc/hardware/keyboard.h"
#include "pc/pc.h"

namespace pc {
namespace {

struct NamedKey {
    std::string_view name;
    PhysKey key;
};
constexpr std::array kNamedKeys{
    NamedKey{"Enter", {0x1C, false}},      NamedKey{"Esc", {0x01, false}},          NamedKey{"Tab", {0x0F, false}},
    NamedKey{"Backspace", {0x0E, false}},  NamedKey{"Space", {0x39, false}},        NamedKey{"Up", {0x48, true}},
    NamedKey{"Down", {0x50, true}},        NamedKey{"Left", {0x4B, true}},          NamedKey{"Right", {0x4D, true}},
    NamedKey{"Home", {0x47, true}},        NamedKey{"End", {0x4F, true}},           NamedKey{"PgUp", {0x49, true}},
    NamedKey{"PgDn", {0x51, true}},        NamedKey{"Ins", {0x52, true}},           NamedKey{"Del", {0x53, true}},
    NamedKey{"F1", {0x3B, false}},         NamedKey{"F2", {0x3C, false}},           NamedKey{"F3", {0x3D, false}},
    NamedKey{"F4", {0x3E, false}},         NamedKey{"F5", {0x3F, false}},           NamedKey{"F6", {0x40, false}},
    NamedKey{"F7", {0x41, false}},         NamedKey{"F8", {0x42, false}},           NamedKey{"F9", {0x43, false}},
    NamedKey{"F10", {0x44, false}},        NamedKey{"F11", {0x57, false}},          NamedKey{"F12", {0x58, false}},
    NamedKey{"Pause", {kScanPause, true}}, NamedKey{"Hangul", {kScanHangul, true}},
};

struct Modifier {
    std::string_view prefix;
    uint8_t bit;
};
// Shift- and LShift- set the same bit. No prefix here begins another, so the order of the rows
// does not matter.
constexpr std::array kModifiers{
    Modifier{"Shift-", kLeftShift}, Modifier{"LShift-", kLeftShift}, Modifier{"RShift-", kRightShift},
    Modifier{"Ctrl-", kCtrl},       Modifier{"Alt-", kAlt},
};

// A key token: modifiers, then a key name or one printable character.
std::optional<std::string> ParseKey(std::string_view text, ScriptStep* step) {
    uint8_t modifiers = 0;
    // Goes over the table again until a pass strips nothing, so prefixes may come in any order:
    // Ctrl-Shift-F1 loses Ctrl- in the first pass and Shift- in the second. A prefix is stripped
    // only when something follows it, so Alt-- is Alt with the minus key, while Alt- alone ends as
    // an unknown key.
    for (bool more = true; more;) {
        more = false;
        for (const Modifier& m : kModifiers)
            if (text.size() > m.prefix.size() && text.starts_with(m.prefix)) {
                modifiers |= m.bit;
                text.remove_prefix(m.prefix.size());
                more = true;
            }
    }
    step->kind = ScriptStep::kKey;
    // Names match whole and with their exact case, before single characters are tried; a named key
    // takes just the modifiers written.
    for (const NamedKey& n : kNamedKeys)
        if (n.name == text) {
            step->key = n.key;
            step->modifiers = modifiers;
            return std::nullopt;
        }
    if (text.size() != 1 || !std::isgraph(static_cast<unsigned char>(text[0]))) return "unknown key";
    char c = text[0];
    // KeyForCharacter would report Shift for a capital, so the letter is made small first. Without
    // Ctrl or Alt the capital stays and brings its Shift.
    if ((modifiers & (kCtrl | kAlt)) && std::isupper(static_cast<unsigned char>(c)))
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::optional<TypedKey> typed = KeyForCharacter(c);
    if (!typed) return "unknown key";
    step->key = typed->key;
    // The Shift a character needs is added as the left one, unless the right one is held already:
    // ! gets the left Shift, RShift-! keeps the right one alone.
    step->modifiers = static_cast<uint8_t>(modifiers | (typed->shift && !(modifiers & kRightShift) ? kLeftShift : 0));
    return std::nullopt;
}

// Whole decimal numbers separated by commas, as many as `limits`, each within [0, its limit].
bool ParseNumbers(std::string_view text, std::initializer_list<int> limits, int* out) {
    bool first = true;
    for (int limit : limits) {
        if (!first) {
            if (!text.starts_with(',')) return false;
            text.remove_prefix(1);
        }
        first = false;
        const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), *out);
        // from_chars accepts a minus sign, hence the check below zero; a number too large for int
        // comes back as an error.
        if (error != std::errc() || last == text.data() || *out < 0 || *out > limit) return false;
        text.remove_prefix(static_cast<size_t>(last - text.data()));
        ++out;
    }
    // Text left over is an error, so 250x is refused although 250 was read.
    return text.empty();
}

std::optional<std::string> ParseToken(std::string_view text, std::vector<ScriptStep>* steps) {
    ScriptStep step;
    if (text.starts_with("wait:")) {
        step.kind = ScriptStep::kWait;
        if (!ParseNumbers(text.substr(5), {1'000'000'000}, &step.waitMs)) return "wait:MS needs milliseconds";
    } else if (text.starts_with("shot:")) {
        step.kind = ScriptStep::kShot;
        step.file = text.substr(5);
        if (step.file.empty()) return "shot:FILE needs a file name";
    } else if (text.starts_with("mouse:")) {
        step.kind = ScriptStep::kMouse;
        int xyb[3];
        if (!ParseNumbers(text.substr(6), {639, 479, 7}, xyb)) return "mouse:X,Y,B needs X 0..639, Y 0..479, B 0..7";
        step.x = xyb[0];
        step.y = xyb[1];
        step.buttons = xyb[2];
    } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        // Strips the two quotes; a pair with nothing between them gives no steps. A lone quote
        // mark fails the length check above and is parsed as a key.
        for (char c : text.substr(1, text.size() - 2)) {
            if (auto error = ParseKey(std::string_view(&c, 1), &step)) return "cannot type this character";
            // One step serves the whole text: ParseKey sets its kind, key and modifiers anew for
            // each character, and push_back stores a copy.
            steps->push_back(step);
        }
        return std::nullopt;
    } else if (auto error = ParseKey(text, &step)) {
        return error;
    }
    steps->push_back(step);
    return std::nullopt;
}

}  // namespace

std::vector<ScriptToken> Tokenize(std::string_view text, bool comments) {
    std::vector<ScriptToken> tokens;
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Counted before the white space is skipped. The comment loop below stops at the newline
        // without passing it, so that line end is counted here too, on the next turn.
        if (c == '\n') ++line;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Reached only where a token would begin, so a#b stays one token.
        if (comments && c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        tokens.push_back({std::string(text.substr(start, i - start)), line, static_cast<int>(tokens.size()) + 1});
    }
    return tokens;
}

// Stops at the first bad token. New steps are appended, and those of the tokens before the bad one
// stay in `steps`.
std::optional<std::string> ParseScript(const std::vector<ScriptToken>& tokens, bool withLines,
                                       std::vector<ScriptStep>* steps) {
    for (const ScriptToken& t : tokens)
        if (auto error = ParseToken(t.text, steps)) {
            std::string place = withLines ? "line " + std::to_string(t.line) + ", " : "";
            return place + "token " + std::to_string(t.number) + " \"" + t.text + "\": " + *error;
        }
    return std::nullopt;
}

}  // namespace pc
