// PNG files for the page, whose browser inflates and deflates their image data: the chunks are
// read and written here, the scanlines filtered and unfiltered here, the deflate left outside.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/result.h"
#include "tools/zq2tool/png_io.h"
#include "tools/zq2tool/sheet.h"

namespace zqweb {

// What a PNG file holds, its image data still compressed.
struct PngParts {
    int width = 0, height = 0, depth = 0, colourType = 0;
    bool interlaced = false;
    std::vector<uint8_t> palette;       // red, green, blue of each entry
    std::vector<uint8_t> transparency;  // the tRNS chunk
    std::string note;                   // the "zq2tool" text chunk, when there is one
    std::vector<uint8_t> data;          // the IDAT chunks joined: a zlib stream
    size_t inflatedSize = 0;            // what the stream must inflate to
};

// Fails for a file that is no PNG, a damaged one, and one larger than zq2tool reads.
tools::Result<PngParts> ReadPngParts(const std::vector<uint8_t>& bytes);
// The pixels as zq2tool's own decoder gives them, from the inflated image data.
tools::Result<zq2tool::PngInput> PngPixels(const PngParts& parts, const std::vector<uint8_t>& inflated);

// The scanlines of an indexed 4-bit PNG of the image, unfiltered, as the zlib stream must hold.
std::vector<uint8_t> IndexedScanlines(const zq2tool::Image& image);
// The file around those scanlines once deflated (`data`, a zlib stream), with the 16 colours and
// the note as zq2tool export writes them.
std::vector<uint8_t> IndexedPng(int width, int height, const zq2tool::Palette& palette, const std::string& note,
                                const std::vector<uint8_t>& data);

}  // namespace zqweb
