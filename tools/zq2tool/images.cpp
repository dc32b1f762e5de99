#include "tools/zq2tool/images.h"

#include <algorithm>
#include <iterator>

#include "tools/zq2tool/picfile.h"

namespace zq2tool {

using tools::Fail;
using tools::Result;

namespace {

// Pixels less than half opaque become colour 0. Otherwise the smallest squared RGB distance wins,
// and of equal ones the lowest index, since only a smaller distance replaces the best.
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

Result<NoteValues> ReadExportNote(const std::string& note) {
    const Result<NoteValues> made = ReadNote(note);
    if (!made) return Fail("its zq2tool note \"" + note + "\" is damaged");
    return made;
}

// The w x h cells of a width x height image drawn at `scale`.
long Cells(long width, long height, int scale, int w, int h) { return width / scale / w * (height / scale / h); }

// How many of `cells` cells are cut: as many as the note tells when it is of cells of this size
// (the last row of a sheet may be short), else all. More than a picture file holds are refused.
Result<long> PicturesCut(long cells, const NoteValues& made, int w, int h) {
    const long cut = made.width == w && made.height == h ? std::min(cells, made.pictures) : cells;
    if (cut > kMaxPictures) return Fail(TooManyPictures());
    return cut;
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
    ImageFile file;
    file.images.push_back(std::move(image));
    file.note = png.note;
    return file;
}

std::string TooManyPictures() {
    return "more than " + std::to_string(kMaxPictures) + " pictures of one size, the most the editor counts";
}

ImageCheck CellCheck(int w, int h) {
    // The cells cut from images before this one count as well: they are all of the same size.
    return [w, h](int width, int height, long images, const std::string& note) -> Result<> {
        const Result<NoteValues> made = ReadExportNote(note);
        if (!made) return Fail(made.Error());
        const Result<long> cut = PicturesCut(Cells(width, height, made->scale, w, h) * images, *made, w, h);
        if (!cut) return Fail(cut.Error());
        return {};
    };
}

Result<std::vector<picture::Picture>> CutImages(const ImageFile& file, int w, int h) {
    const Result<NoteValues> made = ReadExportNote(file.note);
    if (!made) return Fail(made.Error());
    long cells = 0;
    for (const Image& image : file.images) cells += Cells(image.width, image.height, made->scale, w, h);
    const Result<long> cut = PicturesCut(cells, *made, w, h);
    if (!cut) return Fail(cut.Error());
    std::vector<picture::Picture> out;
    for (const Image& image : file.images) {
        const Result<Image> plain = Unscale(image, made->scale);
        if (!plain) return Fail(plain.Error());
        Result<std::vector<picture::Picture>> cells = Cut(*plain, w, h, *cut - long(out.size()));
        if (!cells) return Fail(cells.Error());
        out.insert(out.end(), std::make_move_iterator(cells->begin()), std::make_move_iterator(cells->end()));
    }
    return out;
}

}  // namespace zq2tool
