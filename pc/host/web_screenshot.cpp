// The screen as a PNG in the browser, where the canvas makes the PNG.
#include <emscripten.h>

#include <vector>

#include "pc/hardware/vga.h"
#include "pc/pc.h"

namespace {

// Writes 640x480 RGBA pixels as a PNG file of the program's file system; 1 when written.
EM_JS(int, web_write_png, (const uint8_t* rgba, const char* path),
      { return Module.zqPage.writePng(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4), UTF8ToString(path)) ? 1 : 0; });

}  // namespace

namespace pc {

bool Screenshot(const char* hostPath) {
    const Vga& vga = TheVga();
    const std::array<uint32_t, 16> colours = vga.Colours();
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<size_t>(Vga::kWidth) * Vga::kHeight * 4);
    for (int y = 0; y < Vga::kHeight; ++y)
        for (int x = 0; x < Vga::kWidth; ++x) {
            const uint32_t c = colours[vga.PixelIndex(x, y)];
            rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0xFF});
        }
    return web_write_png(rgba.data(), hostPath) != 0;
}

}  // namespace pc
