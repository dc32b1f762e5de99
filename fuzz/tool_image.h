// zq2tool's import of an image, from the decoder to the picture records, at the cell size its
// note tells and at the smallest one.
#pragma once
#include <vector>

#include "fuzz/harness.h"
#include "tools/zq2tool/images.h"
#include "tools/zq2tool/palette.h"

inline int ImportImage(const uint8_t* data, size_t size) {
    std::vector<zq2tool::Image> images;
    std::string note, error;
    if (!zq2tool::DecodeImages(std::vector<uint8_t>(data, data + size), zq2tool::TurboC(), &images, &note, &error))
        return 0;
    zq2tool::NoteValues made;
    zq2tool::ReadNote(note, &made);
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{made.width, made.height}}) {
        if (w < 2 || h < 2) continue;
        std::vector<picture::Picture> pictures;
        if (!zq2tool::CutImages(images, note, w, h, &pictures, &error)) continue;
        for (const picture::Picture& p : pictures) {
            for (uint8_t v : p.pixels) FUZZ_EXPECT(v < 16);
            picture::Encode(p);
        }
    }
    return 0;
}
