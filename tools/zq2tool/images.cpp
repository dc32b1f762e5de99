#include "tools/zq2tool/images.h"

#include <iterator>

namespace zq2tool {

using tools::Fail;
using tools::Result;

namespace {

uint8_t Nearest(const Palette& palette, const uint8_t* rgba) {
    if (rgba[3] < 128) return 0;
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const Colour& c = palette[size_t(i)];
        const long dr = rgba[0] - To8Bit(c.r), dg = rgba[1] - To8Bit(c.g), db = rgba[2] - To8Bit(c.b);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return uint8_t(best);
}

}  // namespace

Result<ImageFile> PngImage(const PngInput& png, const Palette& palette) {
    Image image;
    image.width = png.width;
    image.height = png.height;
    image.pixels.resize(size_t(png.width) * size_t(png.height));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        if (!png.indexed) {
            image.pixels[i] = Nearest(palette, &png.pixels[4 * i]);
            continue;
        }
        if (png.pixels[i] >= 16)
            return Fail("the pixel at (" + std::to_string(i % size_t(png.width)) + ", " +
                        std::to_string(i / size_t(png.width)) + ") has colour " + std::to_string(png.pixels[i]) +
                        "; pictures have the colours 0..15");
        image.pixels[i] = png.pixels[i];
    }
    return ImageFile{{std::move(image)}, png.note};
}

Result<std::vector<picture::Picture>> CutImages(const ImageFile& file, int w, int h) {
    const Result<NoteValues> made = ReadNote(file.note);
    if (!made) return Fail("its zq2tool note \"" + file.note + "\" is damaged");
    // The count of an export holds for cells of its own size only.
    const long limit = made->width == w && made->height == h ? made->pictures : -1;
    std::vector<picture::Picture> out;
    for (const Image& image : file.images) {
        const Result<Image> plain = Unscale(image, made->scale);
        if (!plain) return Fail(plain.Error());
        Result<std::vector<picture::Picture>> cells = Cut(*plain, w, h, limit < 0 ? -1 : limit - long(out.size()));
        if (!cells) return Fail(cells.Error());
        out.insert(out.end(), std::make_move_iterator(cells->begin()), std::make_move_iterator(cells->end()));
    }
    return out;
}

}  // namespace zq2tool
