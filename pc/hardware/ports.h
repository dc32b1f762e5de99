// The timer, the speaker gate and the keyboard controller: the ports beside the VGA's by name,
// for the programs that program them and for their emulation here.
#pragma once
#include <cstdint>

namespace pc {

// The programmable interval timer: three channels counting down from a divisor at 1,193,182 Hz.
namespace timer {

inline constexpr unsigned kClockHz = 1193182;

// Ports. A channel takes its divisor in the way the last command for it said.
inline constexpr uint16_t kChannel0 = 0x40;  // the BIOS tick
inline constexpr uint16_t kChannel1 = 0x41;  // memory refresh
inline constexpr uint16_t kChannel2 = 0x42;  // the speaker's tone
inline constexpr uint16_t kCommand = 0x43;

// Command byte: the channel in bits 6-7, how its divisor is written in bits 4-5 (0 latches the
// count instead), the counting mode in bits 1-3.
enum : uint8_t {
    kSelectChannel2 = 0x80,
    kLowThenHigh = 0x30,  // the divisor's low byte, then its high byte
    kSquareWave = 0x06,   // mode 3
};
inline constexpr uint8_t kChannel2SquareWave = kSelectChannel2 | kLowThenHigh | kSquareWave;

constexpr int CommandChannel(uint8_t command) { return command >> 6; }
constexpr int CommandAccess(uint8_t command) { return command >> 4 & 3; }  // 1 low, 2 high, 3 both

}  // namespace timer

// Port 0x61: the speaker sounds channel 2's wave while both bits are set.
namespace speaker {

inline constexpr uint16_t kControl = 0x61;
enum : uint8_t {
    kGate = 0x01,    // channel 2 counts
    kOutput = 0x02,  // its output reaches the speaker
    kOn = kGate | kOutput,
};

}  // namespace speaker

// The keyboard controller's data port: a command to the keyboard, then its data byte; the
// keyboard acknowledges each.
namespace keyboard {

inline constexpr uint16_t kData = 0x60;
enum : uint8_t {
    kSetLeds = 0xED,
    kSetTypematic = 0xF3,  // its data: the delay in bits 5-6, the repeat rate in bits 0-4
    kAcknowledge = 0xFA,
};

}  // namespace keyboard

}  // namespace pc
