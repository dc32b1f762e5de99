#include "pc/backends/window/sdl_start.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace pc {
namespace {

constexpr const char* kBusAddress = "DBUS_SESSION_BUS_ADDRESS";

// What libdbus finds without launching anything: a bus named in the environment, or the user's
// own bus in XDG_RUNTIME_DIR.
bool SessionBusFound() {
    if (std::getenv(kBusAddress)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
}

}  // namespace

// Where libdbus finds no bus it runs `dbus-launch --autolaunch` along PATH: a search that fails,
// or where dbus-launch is installed a bus daemon for the display that outlives the program. So
// while SDL starts, and only then (the programs this one starts see the user's environment), an
// address of no transport stands in, and libdbus gives up on it at once; it keeps that answer for
// the rest of the process.
int StartSdl(Uint32 subsystems) {
    const bool standIn = !SessionBusFound();
    if (standIn) setenv(kBusAddress, "disabled:", 1);
    const int result = SDL_InitSubSystem(subsystems);
    if (standIn) unsetenv(kBusAddress);
    return result;
}

}  // namespace pc
