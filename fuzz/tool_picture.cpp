// zq2tool's reading of picture files: the size groups, every picture, and the sheet of them.
#include <vector>

#include "fuzz/harness.h"
#include "tools/zq2tool/picfile.h"
#include "tools/zq2tool/sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto scanned = zq2tool::ScanPictures(std::vector<uint8_t>(data, data + size));
    // A refused file is a valid outcome, not a broken promise.
    if (!scanned) return 0;
    const zq2tool::PictureFile& file = *scanned;
    long total = 0;
    for (const zq2tool::Group& g : file.groups) {
        FUZZ_EXPECT(g.width >= zq2tool::kMinSize && g.width <= zq2tool::kMaxSize && g.count >= 0);
        total += g.count;
    }
    const std::vector<picture::Picture> pictures = zq2tool::AllPictures(file);
    // Each counted picture must come out: groups of 3 and 2 have to give exactly 5.
    FUZZ_EXPECT(long(pictures.size()) == total);
    long width = 0, height = 0;
    zq2tool::SheetSize(pictures, 16, 1, &width, &height);
    // The size depends on the input, so it is computed first and the sheet is built only when its
    // pixels stay within the limit.
    if (width * height <= zq2tool::kMaxImagePixels) zq2tool::Sheet(pictures, 16, 1);
    return 0;
}
