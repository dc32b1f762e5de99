// The editor's palette files: read, checked and put into the colour registers of either
// arrangement.
#include "editor/special.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(true);
    fuzz::Put("COLOURS.PAL", data, size);
    uint8_t colours[16][3];
    if (!zq2::ReadPaletteFile("COLOURS.PAL", colours)) return 0;
    for (const auto& rgb : colours) FUZZ_EXPECT(rgb[0] <= 63 && rgb[1] <= 63 && rgb[2] <= 63);
    zq2::ApplyColours(0, colours);
    zq2::ApplyColours(1, colours);
    return 0;
}
