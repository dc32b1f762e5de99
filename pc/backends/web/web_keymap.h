// The page's keys as the PC keyboard sends them: the browser's physical key codes
// (KeyboardEvent.code, a US layout's key positions) to set-1 scan codes.
#pragma once
#include <optional>
#include <string_view>

#include "pc/backends/backend.h"

namespace pc {

// The PC key at that position, or nothing for keys a 101-key PC keyboard does not have. Right
// Alt comes out as Han/Eng when `rightAltIsHangul`, as many Korean keyboards send it for that key.
std::optional<PhysKey> PhysKeyFromCode(std::string_view code, bool rightAltIsHangul);

}  // namespace pc
