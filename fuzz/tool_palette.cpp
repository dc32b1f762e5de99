// zq2tool's palette files: the editor's, GIMP's and JASC's, and the conversion back.
#include <string>

#include "fuzz/harness.h"
#include "tools/zq2tool/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto in = zq2tool::ParsePaletteFile("IN", std::string(reinterpret_cast<const char*>(data), size));
    if (!in) return 0;
    const zq2tool::Palette& palette = in->palette;
    for (const zq2tool::Colour& c : palette) FUZZ_EXPECT(c.r <= 63 && c.g <= 63 && c.b <= 63);
    // What zq2tool writes, it reads back the same.
    for (const auto to :
         {zq2tool::PaletteFormat::kEditor, zq2tool::PaletteFormat::kGimp, zq2tool::PaletteFormat::kJasc}) {
        const auto back = zq2tool::ParsePaletteFile("OUT", zq2tool::PaletteFileBytes(palette, to));
        FUZZ_EXPECT(back && back->palette == palette);
    }
    return 0;
}
