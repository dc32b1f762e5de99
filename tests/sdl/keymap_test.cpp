/*
 * Checks how SDL's physical key positions become PC keyboard codes, each a scan byte with an
 * extended flag. A table pins the codes of chosen keys, and further tests cover the right Alt
 * option and keys that must give nothing. A last test walks every SDL scancode to find two keys
 * with the same code. All of them go through one lookup, whose second argument decides whether
 * right Alt is the Hangul key.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "pc/backends/window/sdl_keymap.h"

namespace {

// The scan byte alone does not name a key: keypad 8 and the Up arrow are both 0x48, and only the
// extended flag tells them apart. Enter and keypad Enter share 0x1C in the same way.
struct KeyCase {
    SDL_Scancode code;
    uint8_t scan;
    bool extended;
};

TEST(SdlKeymap, PhysicalKeysGiveTheirSetOneCodes) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01, false},
        {SDL_SCANCODE_1, 0x02, false},
        {SDL_SCANCODE_0, 0x0B, false},
        {SDL_SCANCODE_Q, 0x10, false},
        {SDL_SCANCODE_A, 0x1E, false},
        {SDL_SCANCODE_X, 0x2D, false},
        {SDL_SCANCODE_M, 0x32, false},
        {SDL_SCANCODE_SLASH, 0x35, false},
        {SDL_SCANCODE_GRAVE, 0x29, false},
        {SDL_SCANCODE_BACKSLASH, 0x2B, false},
        {SDL_SCANCODE_RETURN, 0x1C, false},
        {SDL_SCANCODE_SPACE, 0x39, false},
        {SDL_SCANCODE_LSHIFT, 0x2A, false},
        {SDL_SCANCODE_RSHIFT, 0x36, false},
        {SDL_SCANCODE_LCTRL, 0x1D, false},
        {SDL_SCANCODE_LALT, 0x38, false},
        {SDL_SCANCODE_F1, 0x3B, false},
        {SDL_SCANCODE_F10, 0x44, false},
        {SDL_SCANCODE_F11, 0x57, false},
        {SDL_SCANCODE_F12, 0x58, false},
        {SDL_SCANCODE_KP_8, 0x48, false},
        {SDL_SCANCODE_KP_PERIOD, 0x53, false},
        {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
        {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false},
        {SDL_SCANCODE_UP, 0x48, true},
        {SDL_SCANCODE_LEFT, 0x4B, true},
        {SDL_SCANCODE_RIGHT, 0x4D, true},
        {SDL_SCANCODE_DOWN, 0x50, true},
        {SDL_SCANCODE_INSERT, 0x52, true},
        {SDL_SCANCODE_DELETE, 0x53, true},
        {SDL_SCANCODE_HOME, 0x47, true},
        {SDL_SCANCODE_END, 0x4F, true},
        {SDL_SCANCODE_PAGEUP, 0x49, true},
        {SDL_SCANCODE_PAGEDOWN, 0x51, true},
        {SDL_SCANCODE_RCTRL, 0x1D, true},
        {SDL_SCANCODE_RALT, 0x38, true},
        {SDL_SCANCODE_KP_ENTER, 0x1C, true},
        {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
        {SDL_SCANCODE_PAUSE, pc::kScanPause, true},
        {SDL_SCANCODE_LANG1, pc::kScanHangul, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        const std::optional<pc::PhysKey> key = pc::PhysKeyFromScancode(c.code, false);
        // Stops the test before the empty optional would be read below; the trace names the key
        // that had no code.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->scan, c.scan);
        EXPECT_EQ(key->extended, c.extended);
    }
}

TEST(SdlKeymap, RightAltIsHanEngOnlyWhenAsked) {
    const auto hangul = pc::PhysKeyFromScancode(SDL_SCANCODE_RALT, true);
    ASSERT_TRUE(hangul);
    EXPECT_EQ(hangul->scan, pc::kScanHangul);
    EXPECT_TRUE(hangul->extended);
    // The option must leave the left Alt alone: it keeps 0x38 without the extended flag.
    const auto leftAlt = pc::PhysKeyFromScancode(SDL_SCANCODE_LALT, true);
    ASSERT_TRUE(leftAlt);
    EXPECT_EQ(leftAlt->scan, 0x38);
    EXPECT_FALSE(leftAlt->extended);
}

// A key with no counterpart gives an empty optional, not a scan code of 0 that a caller might pass
// on.
TEST(SdlKeymap, KeysAPcKeyboardLacksGiveNothing) {
    for (SDL_Scancode code : {SDL_SCANCODE_LGUI, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_F13, SDL_SCANCODE_MUTE,
                              SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_PRINTSCREEN})
        EXPECT_FALSE(pc::PhysKeyFromScancode(code, false).has_value()) << SDL_GetScancodeName(code);
}

// Two keys with one code would make the program see the wrong key; only the ISO keyboard's
// extra key beside Enter is the same key as backslash.
TEST(SdlKeymap, NoTwoKeysShareACode) {
    std::map<std::pair<int, bool>, SDL_Scancode> seen;
    // Going through the numbers also meets ones that name no key; those without a code are skipped
    // below.
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        const auto code = static_cast<SDL_Scancode>(i);
        if (code == SDL_SCANCODE_NONUSHASH) continue;
        // The option stays off here: turned on, right Alt would take kScanHangul, the code LANG1
        // already has in the table above.
        const auto key = pc::PhysKeyFromScancode(code, false);
        if (!key) continue;
        // emplace leaves an entry that is already there, so on a clash the iterator still points
        // to the earlier key and the message can name both.
        const auto [it, fresh] = seen.emplace(std::pair<int, bool>{key->scan, key->extended}, code);
        EXPECT_TRUE(fresh) << SDL_GetScancodeName(code) << " and " << SDL_GetScancodeName(it->second);
    }
    // Without a lower bound, a lookup that gave nothing for every key would pass, having no codes
    // to clash.
    EXPECT_GE(seen.size(), 101u);
}

}  // namespace
