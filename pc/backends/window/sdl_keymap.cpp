/*
 * Turns SDL's scancodes, which name key positions and not the characters typed, into the scan code
 * and extended mark the emulated PC keyboard uses. A fixed table holds one row per SDL code, and
 * the lookup walks it after settling the one key whose meaning depends on a setting. The window
 * backend's OnKey asks for presses and releases alike. Nothing is remembered between calls, so a
 * press and its release give the same key as long as the setting is the same.
 */
#include "pc/backends/window/sdl_keymap.h"

#include <array>

namespace pc {
namespace {

// One row of the table: an SDL key position and the PC key it stands for. The lookup searches by
// `code` and hands back `key` as it is.
struct KeyMapping {
    SDL_Scancode code;
    PhysKey key;
};

// The two helpers keep apart keys that share a scan code: Enter is Plain(0x1C), keypad Enter is
// Extended(0x1C). Swapping one for the other would turn Home into keypad 7, both 0x47.
constexpr PhysKey Plain(uint8_t scan) { return {scan, false}; }
constexpr PhysKey Extended(uint8_t scan) { return {scan, true}; }

// The array's size and type are deduced from its rows, so a new row needs no count, but each must
// spell out KeyMapping. An SDL code may stand here only once, as a second row for it would never
// be reached. Two codes may share a PC key: BACKSLASH and NONUSHASH both give 0x2B. Print Screen
// has no row; the window backend takes its press for screenshots, and its release finds nothing
// here.
constexpr std::array kKeyMap{
    KeyMapping{SDL_SCANCODE_ESCAPE, Plain(0x01)},
    KeyMapping{SDL_SCANCODE_1, Plain(0x02)},
    KeyMapping{SDL_SCANCODE_2, Plain(0x03)},
    KeyMapping{SDL_SCANCODE_3, Plain(0x04)},
    KeyMapping{SDL_SCANCODE_4, Plain(0x05)},
    KeyMapping{SDL_SCANCODE_5, Plain(0x06)},
    KeyMapping{SDL_SCANCODE_6, Plain(0x07)},
    KeyMapping{SDL_SCANCODE_7, Plain(0x08)},
    KeyMapping{SDL_SCANCODE_8, Plain(0x09)},
    KeyMapping{SDL_SCANCODE_9, Plain(0x0A)},
    KeyMapping{SDL_SCANCODE_0, Plain(0x0B)},
    KeyMapping{SDL_SCANCODE_MINUS, Plain(0x0C)},
    KeyMapping{SDL_SCANCODE_EQUALS, Plain(0x0D)},
    KeyMapping{SDL_SCANCODE_BACKSPACE, Plain(0x0E)},
    KeyMapping{SDL_SCANCODE_TAB, Plain(0x0F)},
    KeyMapping{SDL_SCANCODE_Q, Plain(0x10)},
    KeyMapping{SDL_SCANCODE_W, Plain(0x11)},
    KeyMapping{SDL_SCANCODE_E, Plain(0x12)},
    KeyMapping{SDL_SCANCODE_R, Plain(0x13)},
    KeyMapping{SDL_SCANCODE_T, Plain(0x14)},
    KeyMapping{SDL_SCANCODE_Y, Plain(0x15)},
    KeyMapping{SDL_SCANCODE_U, Plain(0x16)},
    KeyMapping{SDL_SCANCODE_I, Plain(0x17)},
    KeyMapping{SDL_SCANCODE_O, Plain(0x18)},
    KeyMapping{SDL_SCANCODE_P, Plain(0x19)},
    KeyMapping{SDL_SCANCODE_LEFTBRACKET, Plain(0x1A)},
    KeyMapping{SDL_SCANCODE_RIGHTBRACKET, Plain(0x1B)},
    KeyMapping{SDL_SCANCODE_RETURN, Plain(0x1C)},
    KeyMapping{SDL_SCANCODE_LCTRL, Plain(0x1D)},
    KeyMapping{SDL_SCANCODE_A, Plain(0x1E)},
    KeyMapping{SDL_SCANCODE_S, Plain(0x1F)},
    KeyMapping{SDL_SCANCODE_D, Plain(0x20)},
    KeyMapping{SDL_SCANCODE_F, Plain(0x21)},
    KeyMapping{SDL_SCANCODE_G, Plain(0x22)},
    KeyMapping{SDL_SCANCODE_H, Plain(0x23)},
    KeyMapping{SDL_SCANCODE_J, Plain(0x24)},
    KeyMapping{SDL_SCANCODE_K, Plain(0x25)},
    KeyMapping{SDL_SCANCODE_L, Plain(0x26)},
    KeyMapping{SDL_SCANCODE_SEMICOLON, Plain(0x27)},
    KeyMapping{SDL_SCANCODE_APOSTROPHE, Plain(0x28)},
    KeyMapping{SDL_SCANCODE_GRAVE, Plain(0x29)},
    KeyMapping{SDL_SCANCODE_LSHIFT, Plain(0x2A)},
    KeyMapping{SDL_SCANCODE_BACKSLASH, Plain(0x2B)},
    KeyMapping{SDL_SCANCODE_NONUSHASH, Plain(0x2B)},
    KeyMapping{SDL_SCANCODE_Z, Plain(0x2C)},
    KeyMapping{SDL_SCANCODE_X, Plain(0x2D)},
    KeyMapping{SDL_SCANCODE_C, Plain(0x2E)},
    KeyMapping{SDL_SCANCODE_V, Plain(0x2F)},
    KeyMapping{SDL_SCANCODE_B, Plain(0x30)},
    KeyMapping{SDL_SCANCODE_N, Plain(0x31)},
    KeyMapping{SDL_SCANCODE_M, Plain(0x32)},
    KeyMapping{SDL_SCANCODE_COMMA, Plain(0x33)},
    KeyMapping{SDL_SCANCODE_PERIOD, Plain(0x34)},
    KeyMapping{SDL_SCANCODE_SLASH, Plain(0x35)},
    KeyMapping{SDL_SCANCODE_RSHIFT, Plain(0x36)},
    KeyMapping{SDL_SCANCODE_KP_MULTIPLY, Plain(0x37)},
    KeyMapping{SDL_SCANCODE_LALT, Plain(0x38)},
    KeyMapping{SDL_SCANCODE_SPACE, Plain(0x39)},
    KeyMapping{SDL_SCANCODE_CAPSLOCK, Plain(0x3A)},
    KeyMapping{SDL_SCANCODE_F1, Plain(0x3B)},
    KeyMapping{SDL_SCANCODE_F2, Plain(0x3C)},
    KeyMapping{SDL_SCANCODE_F3, Plain(0x3D)},
    KeyMapping{SDL_SCANCODE_F4, Plain(0x3E)},
    KeyMapping{SDL_SCANCODE_F5, Plain(0x3F)},
    KeyMapping{SDL_SCANCODE_F6, Plain(0x40)},
    KeyMapping{SDL_SCANCODE_F7, Plain(0x41)},
    KeyMapping{SDL_SCANCODE_F8, Plain(0x42)},
    KeyMapping{SDL_SCANCODE_F9, Plain(0x43)},
    KeyMapping{SDL_SCANCODE_F10, Plain(0x44)},
    KeyMapping{SDL_SCANCODE_NUMLOCKCLEAR, Plain(0x45)},
    KeyMapping{SDL_SCANCODE_SCROLLLOCK, Plain(0x46)},
    KeyMapping{SDL_SCANCODE_KP_7, Plain(0x47)},
    KeyMapping{SDL_SCANCODE_KP_8, Plain(0x48)},
    KeyMapping{SDL_SCANCODE_KP_9, Plain(0x49)},
    KeyMapping{SDL_SCANCODE_KP_MINUS, Plain(0x4A)},
    KeyMapping{SDL_SCANCODE_KP_4, Plain(0x4B)},
    KeyMapping{SDL_SCANCODE_KP_5, Plain(0x4C)},
    KeyMapping{SDL_SCANCODE_KP_6, Plain(0x4D)},
    KeyMapping{SDL_SCANCODE_KP_PLUS, Plain(0x4E)},
    KeyMapping{SDL_SCANCODE_KP_1, Plain(0x4F)},
    KeyMapping{SDL_SCANCODE_KP_2, Plain(0x50)},
    KeyMapping{SDL_SCANCODE_KP_3, Plain(0x51)},
    KeyMapping{SDL_SCANCODE_KP_0, Plain(0x52)},
    KeyMapping{SDL_SCANCODE_KP_PERIOD, Plain(0x53)},
    KeyMapping{SDL_SCANCODE_NONUSBACKSLASH, Plain(0x56)},
    KeyMapping{SDL_SCANCODE_F11, Plain(0x57)},
    KeyMapping{SDL_SCANCODE_F12, Plain(0x58)},
    KeyMapping{SDL_SCANCODE_KP_ENTER, Extended(0x1C)},
    KeyMapping{SDL_SCANCODE_RCTRL, Extended(0x1D)},
    KeyMapping{SDL_SCANCODE_KP_DIVIDE, Extended(0x35)},
    KeyMapping{SDL_SCANCODE_RALT, Extended(0x38)},
    KeyMapping{SDL_SCANCODE_HOME, Extended(0x47)},
    KeyMapping{SDL_SCANCODE_UP, Extended(0x48)},
    KeyMapping{SDL_SCANCODE_PAGEUP, Extended(0x49)},
    KeyMapping{SDL_SCANCODE_LEFT, Extended(0x4B)},
    KeyMapping{SDL_SCANCODE_RIGHT, Extended(0x4D)},
    KeyMapping{SDL_SCANCODE_END, Extended(0x4F)},
    KeyMapping{SDL_SCANCODE_DOWN, Extended(0x50)},
    KeyMapping{SDL_SCANCODE_PAGEDOWN, Extended(0x51)},
    KeyMapping{SDL_SCANCODE_INSERT, Extended(0x52)},
    KeyMapping{SDL_SCANCODE_DELETE, Extended(0x53)},
    KeyMapping{SDL_SCANCODE_PAUSE, Extended(kScanPause)},
    KeyMapping{SDL_SCANCODE_LANG1, Extended(kScanHangul)},
};

}  // namespace

std::optional<PhysKey> PhysKeyFromScancode(SDL_Scancode code, bool rightAltIsHangul) {
    // This has to come before the search, since the table's own row for right Alt would match
    // first and give Extended(0x38). With the setting on, right Alt gives the same key as LANG1.
    if (code == SDL_SCANCODE_RALT && rightAltIsHangul) return Extended(kScanHangul);
    // With the setting off, right Alt is found here like any other key: SDL_SCANCODE_RALT gives
    // scan code 0x38 with the extended mark, while left Alt gives 0x38 without it.
    for (const KeyMapping& m : kKeyMap)
        if (m.code == code) return m.key;
    // A key without a row, such as a media key, is no error: OnKey drops the event and reports
    // that nothing reached the program.
    return std::nullopt;
}

}  // namespace pc
