/*
 * Drives HAN's line editor key by key and compares the text, the cursor and the code that ended
 * the input. A case's script is turned into key words with their shift state, StartEdit loads the
 * old text, and EditKey takes the keys in turn until one of them returns something other than 0.
 * The Hangul mode, the insert mode and the permission to toggle are globals that outlive a test,
 * so a test sets those it depends on before it sends keys. Texts are Johab, where a Hangul
 * syllable takes two bytes, and cursors and widths count bytes.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/han/han.h"
#include "launcher/han/han_edit.h"
#include "launcher/han/han_text.h"
#include "pc/pc.h"

namespace {

// The word is laid out as the BIOS gives it, scan code in the high byte and character in the low
// one: Enter is 0x1C0D. Keys without a character, such as Left at 0x4B00, have a low byte of 0.
struct Key {
    uint16_t word;
    uint8_t shift;
};

// Keys as words separated by blanks: a name below, "+xyz" for letters typed with Shift held,
// anything else types its characters.
std::vector<Key> Keys(const std::string& script) {
    // Space stands here three times with the same word, as only the shift state tells a blank from
    // the two shifted forms.
    static const std::map<std::string, Key> names = {
        {"Enter", {0x1C0D, 0}},
        {"Esc", {0x011B, 0}},
        {"BS", {0x0E08, 0}},
        {"Tab", {0x0F09, 0}},
        {"Space", {0x3920, 0}},
        {"Left", {0x4B00, 0}},
        {"Right", {0x4D00, 0}},
        {"Home", {0x4700, 0}},
        {"End", {0x4F00, 0}},
        {"Del", {0x5300, 0}},
        {"Ins", {0x5200, 0}},
        {"Up", {0x4800, 0}},
        {"Down", {0x5000, 0}},
        {"F1", {0x3B00, 0}},
        {"CtrlLeft", {0x7300, 0}},
        {"CtrlRight", {0x7400, 0}},
        {"CtrlY", {0x1519, 0}},
        {"CtrlT", {0x1414, 0}},
        {"CtrlQ", {0x1011, 0}},
        {"LShiftSpace", {0x3920, pc::kLeftShift}},
        {"RShiftSpace", {0x3920, pc::kRightShift}},
        {"Hangul", {pc::kHangulKey, 0}},
    };
    std::vector<Key> keys;
    std::istringstream in(script);
    for (std::string word; in >> word;) {
        // Names are looked up first, so "End" is one key while "gks" falls through to three.
        // Blanks only separate words; to type one, a script says Space.
        if (auto it = names.find(word); it != names.end()) {
            keys.push_back(it->second);
        } else if (word[0] == '+') {
            // The letter stays as written and the shift byte alone tells that Shift is held: "+r"
            // sends 'r' with left Shift and gives ㄲ, while a plain "R" sends the capital without
            // Shift, as under Caps Lock, and gives ㄱ.
            for (char c : word.substr(1)) keys.push_back({uint16_t(uint8_t(c)), pc::kLeftShift});
        } else {
            // The cast to uint8_t keeps a byte above 127 from being sign-extended: \xB0 becomes
            // 0x00B0 and not 0xFFB0, whose high byte would read as a scan code.
            for (char c : word) keys.push_back({uint16_t(uint8_t(c)), 0});
        }
    }
    return keys;
}

struct EditCase {
    const char* name;
    const char* text;  // Johab
    // 0 selects the old text. A negative n puts the cursor at byte -n - 1: -3 gives 2, so typing x
    // into abcd makes abxcd. A place inside a two-byte character moves back to its start, so -2
    // before 가 ends at 0.
    int start;         // han_start_cursor
    bool hangul, insert;
    // In bytes: a width of 12 is full with six syllables, and the seventh one typed is dropped.
    int width;
    const char* keys;
    const char* expected;  // Johab
    // While a syllable is being composed the cursor stays at its first byte, so "gks" ends at 0;
    // completing it with Enter moves the cursor past it, to 2.
    int cursor;            // -1: not checked
    int result;            // of the last key
};

class LineInput : public testing::TestWithParam<EditCase> {};

TEST_P(LineInput, EditsTheText) {
    const EditCase& c = GetParam();
    // Set before StartEdit, since the case before may have left either mode flipped.
    HanHangulMode = c.hangul;
    han_insert = c.insert;
    HanToggleEnabled = true;
    LineEdit e;
    StartEdit(&e, c.text, c.width, "HP", c.start);
    std::vector<Key> keys = Keys(c.keys);
    int result = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        result = EditKey(&e, keys[i].word, keys[i].shift);
        // A result other than 0 ends the input and is the scan code of the ending key: 28 (0x1C)
        // for Enter, 72 for Up, 80 for Down, 1 for Esc. Only the last key of a script may give
        // one; otherwise the remaining keys would go unsent and the case would prove nothing about
        // them.
        if (result != 0) {
            ASSERT_EQ(i + 1, keys.size()) << "ended early";
        }
    }
    // Built from e.length, so a length that disagrees with the expected text fails even if the
    // bytes before it match.
    EXPECT_EQ(std::string(e.text, size_t(e.length)), std::string(c.expected));
    if (c.cursor >= 0) {
        EXPECT_EQ(e.cursor, c.cursor);
    }
    EXPECT_EQ(result, c.result);
}

// Syllables that are jamo alone, which no precomposed syllable spells.
#define JG "\x88\x41"   // ㄱ
// A Johab code is a set top bit and three fields of five bits for initial, vowel and final. 0x8C41
// holds 3, 2 and 1: the initial ㄲ, then the fill values for no vowel and no final.
#define JGG "\x8C\x41"  // ㄲ
#define JDD "\x98\x41"  // ㄸ
// A macro because adjacent string literals join, as in JGA JDD, which a J<...> expression cannot
// do.
#define JGA "\x88\x61"  // 가, to be joined with the others
// Here the initial field holds its own fill value, 1, and the vowel field 3.
#define JA "\x84\x61"   // ㅏ

constexpr int kAfter = 0;  // start with the text selected, the cursor after it

// In "double final splits" r k r t builds 가, then 각, then adds ㅅ to the final; the vowel k takes
// that ㅅ away as the initial of 사, which leaves 각사 with the cursor at byte 2, on the syllable
// still open. In "insert cuts a whole character" the x would make 5 bytes in a field of 4;
// dropping one byte would leave half of 가, so both go and xab remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineInput,
    testing::Values(
        // The selected old text: typing replaces it, a movement keeps it.
        EditCase{"select all replaced", "old", 0, false, true, 20, "x", "x", 1, 0},
        EditCase{"select all kept by End", "old", 0, false, true, 20, "End x", "oldx", 4, 0},
        EditCase{"select all kept by Left", "old", 0, false, true, 20, "Left x", "olxd", 3, 0},
        EditCase{"select all replaced by Hangul", "old", 0, true, true, 20, "r", JG, 0, 0},
        EditCase{"start at a position", "abcd", -3, false, true, 20, "x", "abxcd", 3, 0},
        EditCase{"start inside a two-byte character", J<"가">, -2, false, true, 20, "x", J<"x가">, 1, 0},
        // 2-set composition.
        EditCase{"syllable", "", kAfter, true, true, 20, "gks", J<"한">, 0, 0},
        EditCase{"final moves on", "", kAfter, true, true, 20, "ekfrk", J<"달가">, 2, 0},
        EditCase{"double final", "", kAfter, true, true, 20, "dlfr", J<"읽">, 0, 0},
        EditCase{"double final splits", "", kAfter, true, true, 20, "rkrtk", J<"각사">, 2, 0},
        EditCase{"double vowel", "", kAfter, true, true, 20, "dml", J<"의">, 0, 0},
        EditCase{"consonant after lone initial", "", kAfter, true, true, 20, "rr", JG JG, 2, 0},
        EditCase{"vowel without initial", "", kAfter, true, true, 20, "kk", JA JA, 2, 0},
        EditCase{"no final of a doubled consonant", "", kAfter, true, true, 20, "rk +e", JGA JDD, 2, 0},
        EditCase{"shift gives the doubled jamo", "", kAfter, true, true, 20, "+r", JGG, 0, 0},
        EditCase{"caps lock gives the plain jamo", "", kAfter, true, true, 20, "R", JG, 0, 0},
        EditCase{"backspace undoes a step", "", kAfter, true, true, 20, "rhk BS", J<"고">, 0, 0},
        EditCase{"backspace twice", "", kAfter, true, true, 20, "rhk BS BS", JG, 0, 0},
        EditCase{"backspace removes the syllable", "", kAfter, true, true, 20, "rhk BS BS BS", "", 0, 0},
        EditCase{"digit completes the syllable", "", kAfter, true, true, 20, "rk1", J<"가1">, 3, 0},
        EditCase{"enter completes the syllable", "", kAfter, true, true, 20, "rk Enter", J<"가">, 2, 28},
        EditCase{"seventh syllable dropped", J<"가나다라마바">, kAfter, true, true, 12, "End r", J<"가나다라마바">, 12,
                 0},
        // Insert and overwrite.
        EditCase{"insert", "abc", -1, false, true, 20, "X", "Xabc", 1, 0},
        EditCase{"overwrite", "abc", -1, false, false, 20, "X", "Xbc", 1, 0},
        EditCase{"overwrite half of a two-byte character", J<"가b">, -1, false, false, 20, "x", "x b", 1, 0},
        EditCase{"overwrite two singles with a syllable", "abc", -1, true, false, 20, "rk Enter", J<"가c">, 2, 28},
        EditCase{"insert cuts a whole character", J<"ab가">, -1, false, true, 4, "x", "xab", 1, 0},
        EditCase{"full field ignores a character", "abcd", kAfter, false, true, 4, "End x", "abcd", 4, 0},
        // Movement and deletion.
        EditCase{"left over a two-byte character", J<"a가">, kAfter, false, true, 20, "End Left x", J<"ax가">, 2, 0},
        EditCase{"right over a two-byte character", J<"가a">, -1, false, true, 20, "Right x", J<"가xa">, 3, 0},
        EditCase{"home", "abc", kAfter, false, true, 20, "End Home x", "xabc", 1, 0},
        EditCase{"end trims blanks", "ab  ", kAfter, false, true, 20, "End", "ab", 2, 0},
        EditCase{"word left", "foo bar", kAfter, false, true, 20, "End CtrlLeft", "foo bar", 4, 0},
        EditCase{"word left over blanks", "foo bar ", -9, false, true, 20, "CtrlLeft CtrlLeft", "foo bar ", 0, 0},
        EditCase{"word right", "foo  bar", -1, false, true, 20, "CtrlRight", "foo  bar", 5, 0},
        EditCase{"delete a two-byte character", J<"가a">, -1, false, true, 20, "Del", "a", 0, 0},
        EditCase{"backspace a two-byte character", J<"a가">, kAfter, false, true, 20, "End BS", "a", 1, 0},
        EditCase{"ctrl-y clears", "abc", -2, false, true, 20, "CtrlY", "", 0, 0},
        EditCase{"ctrl-t removes to the next word", "foo  bar", -1, false, true, 20, "CtrlT", "bar", 0, 0},
        EditCase{"ctrl-q y removes to the end", "abcdef", -3, false, true, 20, "CtrlQ y", "ab", 2, 0},
        EditCase{"ctrl-q other does nothing", "abcdef", -3, false, true, 20, "CtrlQ x", "abcdef", 2, 0},
        EditCase{"tab ignored", "ab", kAfter, false, true, 20, "End Tab", "ab", 2, 0},
        EditCase{"codes above 127 ignored", "ab", kAfter, false, true, 20, "End \xB0", "ab", 2, 0},
        EditCase{"control codes entered", "", kAfter, false, true, 20, "\x01", "\x01", 1, 0},
        // The toggle and the ends of the input.
        EditCase{"left shift space toggles", "", kAfter, false, true, 20, "LShiftSpace r", JG, 0, 0},
        EditCase{"han/eng key toggles", "", kAfter, true, true, 20, "Hangul r", "r", 1, 0},
        EditCase{"right shift space types a blank", "", kAfter, false, true, 20, "RShiftSpace", " ", 1, 0},
        EditCase{"toggle completes the syllable", "", kAfter, true, true, 20, "rk LShiftSpace r", J<"가r">, 3, 0},
        EditCase{"exit key up", "ab", kAfter, false, true, 20, "Up", "ab", 2, 72},
        EditCase{"exit key down completes", "", kAfter, true, true, 20, "rk Down", J<"가">, 2, 80},
        EditCase{"other extended keys ignored", "ab", kAfter, false, true, 20, "F1", "ab", 2, 0},
        EditCase{"escape keeps the edits", "ab", kAfter, false, true, 20, "End c Esc", "abc", 3, 1}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite after the replacement. The cast keeps isalnum from getting a negative value.
        for (char& c : n)
            if (!isalnum(uint8_t(c))) c = '_';
        return n;
    });

TEST(LineInput, InsertKeyFlipsTheMode) {
    han_insert = 0;
    LineEdit e;
    // A start of -1 puts the cursor before the a. Had the mode stayed at overwrite, x would
    // replace it and give xbc instead of xabc.
    StartEdit(&e, "abc", 20, "", -1);
    EditKey(&e, 0x5200, 0);
    EXPECT_EQ(han_insert, 1);
    EditKey(&e, 'x', 0);
    EXPECT_STREQ(e.text, "xabc");
}

// At namespace scope, so that the hook, a lambda without captures, can count in it.
int Toggles = 0;

TEST(LineInput, ToggleCallsTheHookUnlessDisabled) {
    Toggles = 0;
    set_toggle_hook_han([] { ++Toggles; });
    HanHangulMode = false;
    LineEdit e;
    StartEdit(&e, "", 20, "", 0);
    enable_toggle_han();
    EditKey(&e, 0x3920, pc::kLeftShift);
    EXPECT_TRUE(HanHangulMode);
    EXPECT_EQ(Toggles, 1);
    disable_toggle_han();
    // With toggling disabled the key is swallowed: the mode stays, the hook is not called, and no
    // blank is typed, as the empty text below shows.
    EditKey(&e, 0x3920, pc::kLeftShift);
    EXPECT_TRUE(HanHangulMode);
    EXPECT_EQ(Toggles, 1);
    EXPECT_STREQ(e.text, "");
    // The permission and the hook are global, so both are put back for the tests that follow.
    enable_toggle_han();
    set_toggle_hook_han(nullptr);
}

}  // namespace
