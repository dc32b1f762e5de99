// The screen as a PNG: an indexed picture of the 16 colours the screen shows now.
#include <png.h>

#include <array>
#include <vector>

#include "pc/hardware/vga.h"
#include "pc/pc.h"

namespace pc {

bool Screenshot(const char* hostPath) {
    const Vga& vga = TheVga();
    std::array<png_byte, 16 * 3> colourMap{};
    const std::array<uint32_t, 16> colours = vga.Colours();
    for (size_t i = 0; i < colours.size(); ++i) {
        // Colours are packed as 0xRRGGBB and the casts keep the low byte: 0xAA5500 gives AA, 55,
        // 00.
        colourMap[i * 3 + 0] = static_cast<png_byte>(colours[i] >> 16);
        colourMap[i * 3 + 1] = static_cast<png_byte>(colours[i] >> 8);
        colourMap[i * 3 + 2] = static_cast<png_byte>(colours[i]);
    }
    std::vector<png_byte> indices(static_cast<size_t>(Vga::kWidth) * Vga::kHeight);
    // Rows follow each other without padding, so pixel (3, 2) lies at 2 * kWidth + 3, matching the
    // row stride given to libpng below.
    for (int y = 0; y < Vga::kHeight; ++y)
        for (int x = 0; x < Vga::kWidth; ++x) indices[static_cast<size_t>(y) * Vga::kWidth + x] = vga.PixelIndex(x, y);

    // Zeroing matters: libpng's simplified API expects the opaque pointer to be null before the
    // write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = Vga::kWidth;
    image.height = Vga::kHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(colours.size());
    // The 0 asks for no conversion to 8 bits; the indices are bytes already.
    const bool written =
        png_image_write_to_file(&image, hostPath, 0, indices.data(), Vga::kWidth, colourMap.data()) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace pc
