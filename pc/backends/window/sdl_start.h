// Starting a part of SDL (the window's video, the speaker's audio) without what its start would
// leave on the desktop.
#pragma once
#include <SDL_stdinc.h>

namespace pc {

// SDL_InitSubSystem(subsystems), and as it: 0 when they started. SDL asks for the D-Bus session
// bus as it starts; where the session has none, no bus is launched for it.
int StartSdl(Uint32 subsystems);

}  // namespace pc
