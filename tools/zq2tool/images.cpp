#include "tools/zq2tool/images.h"

#include "tools/zq2tool/gif_io.h"
#include "tools/zq2tool/png_io.h"

namespace zq2tool {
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

bool PngImage(const std::vector<uint8_t>& bytes, const Palette& palette, Image* image, std::string* note,
              std::string* error) {
    PngInput png;
    if (!DecodePng(bytes, &png, error)) return false;
    *note = png.note;
    image->width = png.width;
    image->height = png.height;
    image->pixels.resize(size_t(png.width) * size_t(png.height));
    for (size_t i = 0; i < image->pixels.size(); ++i) {
        if (!png.indexed) {
            image->pixels[i] = Nearest(palette, &png.pixels[4 * i]);
            continue;
        }
        if (png.pixels[i] >= 16) {
            *error = "the pixel at (" + std::to_string(i % size_t(png.width)) + ", " +
                     std::to_string(i / size_t(png.width)) + ") has colour " + std::to_string(png.pixels[i]) +
                     "; pictures have the colours 0..15";
            return false;
        }
        image->pixels[i] = png.pixels[i];
    }
    return true;
}

}  // namespace

bool DecodeImages(const std::vector<uint8_t>& bytes, const Palette& palette, std::vector<Image>* images,
                  std::string* note, std::string* error) {
    if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F')
        return DecodeGif(bytes, images, note, error);
    images->resize(1);
    return PngImage(bytes, palette, &images->front(), note, error);
}

bool CutImages(const std::vector<Image>& images, const std::string& note, int w, int h,
               std::vector<picture::Picture>* out, std::string* error) {
    NoteValues made;
    if (!ReadNote(note, &made)) {
        *error = "its zq2tool note \"" + note + "\" is damaged";
        return false;
    }
    // The count of an export holds for cells of its own size only.
    const long limit = made.width == w && made.height == h ? made.pictures : -1;
    for (const Image& image : images) {
        Image plain;
        if (!Unscale(image, made.scale, &plain, error) ||
            !Cut(plain, w, h, limit < 0 ? -1 : limit - long(out->size()), out, error))
            return false;
    }
    return true;
}

}  // namespace zq2tool
