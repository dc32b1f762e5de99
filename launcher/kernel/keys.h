// The kernel's key codes, as ReadKeyCode gives them: the ASCII code, or 0x100 + the scan code
// for an extended key.
#pragma once
#include "pc/pc.h"

enum : int {
    kEnter = 13,
    kEscape = 27,
    kF1 = 0x13B,
    kF2 = 0x13C,
    kF3 = 0x13D,
    kF4 = 0x13E,
    kF9 = 0x143,
    kUp = 0x148,
    kPgUp = 0x149,
    kLeft = 0x14B,
    kRight = 0x14D,
    kDown = 0x150,
    kPgDn = 0x151,
};

// Reads a key through DOS, which gives an extended key as 0 and then its scan code.
inline int ReadKeyCode() {
    const int c = pc::con::GetCh();
    return c == 0 ? 0x100 | pc::con::GetCh() : c;
}
