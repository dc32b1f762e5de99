/*
 * Translates the browser's names for key positions (KeyboardEvent.code) into PC scan codes. The
 * names follow the place of a key and not the character it types, so KeyQ gives 0x10 also on a
 * French layout, where that key types an a. PhysKeyFromCode searches one constant table and keeps
 * no state; the web backend calls it for each press and release and drops the event when no key
 * comes back.
 */
#include "pc/backends/web/web_keymap.h"

#include <array>

namespace pc {
namespace {

// The name must equal the browser's spelling, case included, since it is compared whole.
struct KeyMapping {
    std::string_view code;
    PhysKey key;
};

// Two keys may share a scan code and differ in the flag alone: Enter and NumpadEnter are both
// 0x1C, Numpad7 and Home both 0x47. HeldKeys compares both fields, so each of such a pair is
// pressed and released on its own.
constexpr PhysKey Plain(uint8_t scan) { return {scan, false}; }
constexpr PhysKey Extended(uint8_t scan) { return {scan, true}; }

// The array's size follows from its rows, so a key is added by adding a row. A name should appear
// once, because the search takes the first match. Keys without a row, such as MetaLeft, never
// reach the program.
constexpr std::array kKeyMap{
    KeyMapping{"Escape", Plain(0x01)},
    KeyMapping{"Digit1", Plain(0x02)},
    KeyMapping{"Digit2", Plain(0x03)},
    KeyMapping{"Digit3", Plain(0x04)},
    KeyMapping{"Digit4", Plain(0x05)},
    KeyMapping{"Digit5", Plain(0x06)},
    KeyMapping{"Digit6", Plain(0x07)},
    KeyMapping{"Digit7", Plain(0x08)},
    KeyMapping{"Digit8", Plain(0x09)},
    KeyMapping{"Digit9", Plain(0x0A)},
    KeyMapping{"Digit0", Plain(0x0B)},
    KeyMapping{"Minus", Plain(0x0C)},
    KeyMapping{"Equal", Plain(0x0D)},
    KeyMapping{"Backspace", Plain(0x0E)},
    KeyMapping{"Tab", Plain(0x0F)},
    KeyMapping{"KeyQ", Plain(0x10)},
    KeyMapping{"KeyW", Plain(0x11)},
    KeyMapping{"KeyE", Plain(0x12)},
    KeyMapping{"KeyR", Plain(0x13)},
    KeyMapping{"KeyT", Plain(0x14)},
    KeyMapping{"KeyY", Plain(0x15)},
    KeyMapping{"KeyU", Plain(0x16)},
    KeyMapping{"KeyI", Plain(0x17)},
    KeyMapping{"KeyO", Plain(0x18)},
    KeyMapping{"KeyP", Plain(0x19)},
    KeyMapping{"BracketLeft", Plain(0x1A)},
    KeyMapping{"BracketRight", Plain(0x1B)},
    KeyMapping{"Enter", Plain(0x1C)},
    KeyMapping{"ControlLeft", Plain(0x1D)},
    KeyMapping{"KeyA", Plain(0x1E)},
    KeyMapping{"KeyS", Plain(0x1F)},
    KeyMapping{"KeyD", Plain(0x20)},
    KeyMapping{"KeyF", Plain(0x21)},
    KeyMapping{"KeyG", Plain(0x22)},
    KeyMapping{"KeyH", Plain(0x23)},
    KeyMapping{"KeyJ", Plain(0x24)},
    KeyMapping{"KeyK", Plain(0x25)},
    KeyMapping{"KeyL", Plain(0x26)},
    KeyMapping{"Semicolon", Plain(0x27)},
    KeyMapping{"Quote", Plain(0x28)},
    KeyMapping{"Backquote", Plain(0x29)},
    KeyMapping{"ShiftLeft", Plain(0x2A)},
    KeyMapping{"Backslash", Plain(0x2B)},
    KeyMapping{"KeyZ", Plain(0x2C)},
    KeyMapping{"KeyX", Plain(0x2D)},
    KeyMapping{"KeyC", Plain(0x2E)},
    KeyMapping{"KeyV", Plain(0x2F)},
    KeyMapping{"KeyB", Plain(0x30)},
    KeyMapping{"KeyN", Plain(0x31)},
    KeyMapping{"KeyM", Plain(0x32)},
    KeyMapping{"Comma", Plain(0x33)},
    KeyMapping{"Period", Plain(0x34)},
    KeyMapping{"Slash", Plain(0x35)},
    KeyMapping{"ShiftRight", Plain(0x36)},
    KeyMapping{"NumpadMultiply", Plain(0x37)},
    KeyMapping{"AltLeft", Plain(0x38)},
    KeyMapping{"Space", Plain(0x39)},
    KeyMapping{"CapsLock", Plain(0x3A)},
    KeyMapping{"F1", Plain(0x3B)},
    KeyMapping{"F2", Plain(0x3C)},
    KeyMapping{"F3", Plain(0x3D)},
    KeyMapping{"F4", Plain(0x3E)},
    KeyMapping{"F5", Plain(0x3F)},
    KeyMapping{"F6", Plain(0x40)},
    KeyMapping{"F7", Plain(0x41)},
    KeyMapping{"F8", Plain(0x42)},
    KeyMapping{"F9", Plain(0x43)},
    KeyMapping{"F10", Plain(0x44)},
    KeyMapping{"NumLock", Plain(0x45)},
    KeyMapping{"ScrollLock", Plain(0x46)},
    KeyMapping{"Numpad7", Plain(0x47)},
    KeyMapping{"Numpad8", Plain(0x48)},
    KeyMapping{"Numpad9", Plain(0x49)},
    KeyMapping{"NumpadSubtract", Plain(0x4A)},
    KeyMapping{"Numpad4", Plain(0x4B)},
    KeyMapping{"Numpad5", Plain(0x4C)},
    KeyMapping{"Numpad6", Plain(0x4D)},
    KeyMapping{"NumpadAdd", Plain(0x4E)},
    KeyMapping{"Numpad1", Plain(0x4F)},
    KeyMapping{"Numpad2", Plain(0x50)},
    KeyMapping{"Numpad3", Plain(0x51)},
    KeyMapping{"Numpad0", Plain(0x52)},
    KeyMapping{"NumpadDecimal", Plain(0x53)},
    KeyMapping{"IntlBackslash", Plain(0x56)},
    KeyMapping{"F11", Plain(0x57)},
    KeyMapping{"F12", Plain(0x58)},
    KeyMapping{"NumpadEnter", Extended(0x1C)},
    KeyMapping{"ControlRight", Extended(0x1D)},
    KeyMapping{"NumpadDivide", Extended(0x35)},
    KeyMapping{"AltRight", Extended(0x38)},
    KeyMapping{"Home", Extended(0x47)},
    KeyMapping{"ArrowUp", Extended(0x48)},
    KeyMapping{"PageUp", Extended(0x49)},
    KeyMapping{"ArrowLeft", Extended(0x4B)},
    KeyMapping{"ArrowRight", Extended(0x4D)},
    KeyMapping{"End", Extended(0x4F)},
    KeyMapping{"ArrowDown", Extended(0x50)},
    KeyMapping{"PageDown", Extended(0x51)},
    KeyMapping{"Insert", Extended(0x52)},
    KeyMapping{"Delete", Extended(0x53)},
    KeyMapping{"Pause", Extended(kScanPause)},
    KeyMapping{"Lang1", Extended(kScanHangul)},
};

}  // namespace

std::optional<PhysKey> PhysKeyFromCode(std::string_view code, bool rightAltIsHangul) {
    // Must come before the search, since the table has its own row for AltRight, the extended
    // 0x38. With the setting on, the key becomes the same PhysKey as Lang1, so HeldKeys sees the
    // two as one key. Press and release need the same setting: otherwise the release would not
    // match the key held down, which would stay held.
    if (code == "AltRight" && rightAltIsHangul) return Extended(kScanHangul);
    // A plain search from the top is enough here, as it runs once per key event.
    for (const KeyMapping& m : kKeyMap)
        if (m.code == code) return m.key;
    // An unknown name is no error: WebBackend::OnKey then reports that no input reached the
    // program, and a wait goes on.
    return std::nullopt;
}

}  // namespace pc
