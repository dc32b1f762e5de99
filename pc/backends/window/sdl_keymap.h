// The window's keys as the PC keyboard sends them: SDL's physical key codes (a US layout's key
// positions) to set-1 scan codes.
#pragma once
#include <SDL_scancode.h>

#include <optional>

#include "pc/backends/backend.h"

namespace pc {

// The PC key at that position, or nothing for keys a 101-key PC keyboard does not have. Right
// Alt comes out as Han/Eng when `rightAltIsHangul`, as many Korean keyboards send it for that key.
std::optional<PhysKey> PhysKeyFromScancode(SDL_Scancode code, bool rightAltIsHangul);

}  // namespace pc
