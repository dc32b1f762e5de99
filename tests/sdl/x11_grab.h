// What the X server shows in a window, read back pixel by pixel. Kept apart from the tests
// because Xlib's macros clash with GoogleTest's names.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "test_screen.h"

namespace sdltest {

struct Grab {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB
    Rgb At(int x, int y) const {
        const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
    }
};

// Empty when the window is not on an X server.
Grab GrabWindow(SDL_Window* window);

// Moves the X server's pointer (of $DISPLAY) to (x, y) of the screen.
void ParkPointer(int x, int y);

// Paints the whole window white behind SDL's back: each part stays white until the window
// sends its pixels there again.
void ScribbleOnWindow(SDL_Window* window);

}  // namespace sdltest
