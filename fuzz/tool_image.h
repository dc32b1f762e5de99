// zq2tool's import of an image, from the decoder to the picture records, at the smallest cell size
// and at the size of the pictures the seeds' notes tell.
#pragma once
#include <vector>

#include "fuzz/harness.h"
#include "tools/zq2tool/images.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/picfile.h"

inline int ImportImage(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    for (const int side : {2, 16}) {
        const auto pictures = zq2tool::ImportImages(bytes, zq2tool::TurboC(), side, side);
        if (!pictures) continue;
        FUZZ_EXPECT(long(pictures->size()) <= zq2tool::kMaxPictures);
        for (const picture::Picture& p : *pictures) {
            for (uint8_t v : p.pixels) FUZZ_EXPECT(v < 16);
            picture::Encode(p);
        }
    }
    return 0;
}
