// zq2tool's import of an image, from the decoder to the picture records, at the cell size its
// note tells and at the smallest one.
#pragma once
#include <vector>

#include "fuzz/harness.h"
#include "tools/zq2tool/images.h"
#include "tools/zq2tool/palette.h"

inline int ImportImage(const uint8_t* data, size_t size) {
    const auto images = zq2tool::DecodeImages(std::vector<uint8_t>(data, data + size), zq2tool::TurboC());
    if (!images) return 0;
    const auto note = zq2tool::ReadNote(images->note);
    const zq2tool::NoteValues made = note ? *note : zq2tool::NoteValues{};
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{made.width, made.height}}) {
        if (w < 2 || h < 2) continue;
        const auto pictures = zq2tool::CutImages(*images, w, h);
        if (!pictures) continue;
        for (const picture::Picture& p : *pictures) {
            for (uint8_t v : p.pixels) FUZZ_EXPECT(v < 16);
            picture::Encode(p);
        }
    }
    return 0;
}
