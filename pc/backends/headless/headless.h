// The backend without a window: nothing to show, input only from the key script. In real time
// its waits sleep; in virtual time the machine moves the clock and they return at once.
#pragma once
#include <memory>

#include "pc/backends/backend.h"

namespace pc {

std::unique_ptr<Backend> MakeHeadlessBackend(bool realTime);

}  // namespace pc
