// The keyboard and its BIOS: physical keys and the Shift/Ctrl/Alt/lock state become the
// enhanced keyboard's (scan code, ASCII) words in a 16-word ring buffer, with the BIOS's own key
// repeat (set through the controller's typematic command) and Pause.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/backends/backend.h"

namespace pc {

// A key word as it waits in the buffer. `enhancedOnly` marks the combinations that only the
// enhanced services (AH=0x10/0x11) report; the standard ones (AH=0/1) throw them away.
struct BufferedKey {
    uint16_t word = 0;
    bool enhancedOnly = false;
    friend bool operator==(BufferedKey, BufferedKey) = default;
};

// The key word a physical key gives with the flag byte `flags` (as at 0040:0017), or nothing
// for a modifier, a lock key or a combination the BIOS has no code for.
std::optional<BufferedKey> Translate(PhysKey key, uint8_t flags);

// The word as the standard services give it: gray keys report ASCII 0 instead of 0xE0, and the
// keypad's Enter and '/' their main-keyboard scan codes.
uint16_t StandardWord(uint16_t enhancedWord);

// The main-keyboard key that types the printable character `c` on a US layout, and whether it
// takes Shift.
struct TypedKey {
    PhysKey key;
    bool shift = false;
};
std::optional<TypedKey> KeyForCharacter(char c);

// The physical keys that are Shift, Ctrl and Alt.
inline constexpr PhysKey kLeftShiftKey{0x2A, false}, kRightShiftKey{0x36, false};
inline constexpr PhysKey kLeftCtrlKey{0x1D, false}, kRightCtrlKey{0x1D, true};
inline constexpr PhysKey kLeftAltKey{0x38, false}, kRightAltKey{0x38, true};

class Keyboard {
public:
    static constexpr size_t kCapacity = 15;  // the ring of 16 words keeps one free

    void KeyDown(PhysKey key, int64_t nowUs);
    void KeyUp(PhysKey key);
    // Lets go of every key held and of the repeat, for when the host cannot tell the releases:
    // the window lost the keyboard, or another program has it. Lock and insert states stay.
    void ReleaseAll();

    bool Empty() const { return buffer_.empty(); }
    // Puts a word at the end; a full buffer drops it, as the BIOS does.
    void Push(BufferedKey key);
    void Flush() { buffer_.clear(); }
    // AH=0x11 / AH=0x10: the next word, without or with taking it.
    std::optional<uint16_t> PeekEnhanced() const;
    std::optional<uint16_t> ReadEnhanced();
    // AH=0x01 / AH=0x00: the same after dropping the enhanced-only words at the front.
    std::optional<uint16_t> PeekStandard();
    std::optional<uint16_t> ReadStandard();
    const std::vector<BufferedKey>& Contents() const { return buffer_; }

    uint8_t Flags() const;      // 0040:0017
    uint8_t HeldFlags() const;  // 0040:0018
    uint16_t FlagsEx() const;   // AH=0x12: AL the flag byte, AH left/right Ctrl and Alt, locks held
    // A program's write to 0040:0017 sets the lock and insert states; held keys stay as they are.
    void SetFlags(uint8_t value);

    // Pause was pressed and no key since.
    bool Paused() const { return paused_; }

    // Port 0x60: the controller's commands (0xF3 typematic rate and delay, its data byte next).
    void PortWrite(uint8_t value);
    uint8_t PortRead() const { return port_; }

    // Key repeat of the key held last.
    std::optional<int64_t> NextRepeatUs() const;
    void Repeat(int64_t nowUs);
    int64_t RepeatDelayUs() const;
    int64_t RepeatPeriodUs() const;

private:
    void Toggle(uint8_t bit) { toggles_ ^= bit; }

    std::vector<BufferedKey> buffer_;
    bool leftShift_ = false, rightShift_ = false, leftCtrl_ = false, rightCtrl_ = false;
    bool leftAlt_ = false, rightAlt_ = false;
    bool capsHeld_ = false, numHeld_ = false, scrollHeld_ = false, insertHeld_ = false;
    uint8_t toggles_ = 0;  // kScrollLock, kNumLock, kCapsLock, kInsert
    bool paused_ = false;
    std::optional<int> altNumber_;  // Alt held and keypad digits typed: the code being composed

    uint8_t typematic_ = 0x2B;  // the power-on setting: 500 ms, 10.9 keys a second
    bool typematicData_ = false, commandData_ = false;
    uint8_t port_ = 0;

    std::optional<PhysKey> repeatKey_;
    int64_t nextRepeatUs_ = 0;
};

}  // namespace pc
