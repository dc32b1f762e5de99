// What the page asks of zq2tool's own code: images opened on the page cut into a picture file,
// and a picture file laid out as zq2tool export's sheet. The browser inflates, deflates and
// decodes in between, so each turn takes two calls. Every answer is an object: the bytes or
// values asked for, or `error`, the message that says why there are none.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/zq2tool/images.h"
#include "tools/zq2tool/picfile.h"
#include "tools/zq2tool/sheet.h"
#include "web/images/gif_file.h"
#include "web/images/png_file.h"

namespace zqweb {
namespace {

using emscripten::val;

// zq2tool export's sheet: 16 pictures a row, each pixel once.
constexpr int kSheetColumns = 16, kSheetScale = 1;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

val Array(const std::vector<uint8_t>& bytes) {
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<val>("slice");
}

val Error(const std::string& message) {
    val answer = val::object();
    answer.set("error", message);
    return answer;
}

// The cell size the image's note gives, "" when it gives none.
std::string NoteCell(const std::string& note) {
    const tools::Result<zq2tool::NoteValues> values = zq2tool::ReadNote(note);
    if (!values || values->width == 0) return "";
    return std::to_string(values->width) + "x" + std::to_string(values->height);
}

// The picture file of the images' w x h pictures, as zq2tool import writes it.
val PictureFile(const tools::Result<zq2tool::ImageFile>& images, int w, int h) {
    if (!images) return Error(images.Error());
    if (w < zq2tool::kMinSize || w > zq2tool::kMaxSize || h < zq2tool::kMinSize || h > zq2tool::kMaxSize)
        return Error("pictures have " + std::to_string(zq2tool::kMinSize) + " to " + std::to_string(zq2tool::kMaxSize) +
                     " pixels each way");
    const tools::Result<std::vector<picture::Picture>> pictures = zq2tool::CutImages(*images, w, h);
    if (!pictures) return Error(pictures.Error());
    if (pictures->empty()) return Error("holds no picture");
    if (long(pictures->size()) > zq2tool::kMaxPictures)
        return Error("more than " + std::to_string(zq2tool::kMaxPictures) +
                     " pictures of one size, the most the editor counts");
    std::vector<uint8_t> bytes;
    for (const picture::Picture& p : *pictures) {
        const std::vector<uint8_t> record = picture::Encode(p);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    val answer = val::object();
    answer.set("bytes", Array(bytes));
    return answer;
}

// A PNG's compressed image data, what it inflates to and the cell of its note.
val PngLayout(const std::string& png) {
    const tools::Result<PngParts> parts = ReadPngParts(Bytes(png));
    if (!parts) return Error(parts.Error());
    val answer = val::object();
    answer.set("data", Array(parts->data));
    answer.set("inflatedSize", double(parts->inflatedSize));
    answer.set("cell", NoteCell(parts->note));
    return answer;
}

val ImportPng(const std::string& png, const std::string& inflated, int w, int h) {
    const tools::Result<PngParts> parts = ReadPngParts(Bytes(png));
    if (!parts) return Error(parts.Error());
    const tools::Result<zq2tool::PngInput> pixels = PngPixels(*parts, Bytes(inflated));
    if (!pixels) return Error(pixels.Error());
    return PictureFile(zq2tool::PngImage(*pixels, zq2tool::TurboC()), w, h);
}

// A GIF's screen size, its number of frames and the cell of its note.
val GifLayout(const std::string& gif) {
    const tools::Result<GifParts> parts = ReadGifParts(Bytes(gif));
    if (!parts) return Error(parts.Error());
    val answer = val::object();
    answer.set("width", parts->width);
    answer.set("height", parts->height);
    answer.set("frames", int(parts->tables.size()));
    answer.set("cell", NoteCell(parts->note));
    return answer;
}

val ImportGif(const std::string& gif, const std::string& rgba, int frames, int w, int h) {
    const tools::Result<GifParts> parts = ReadGifParts(Bytes(gif));
    if (!parts) return Error(parts.Error());
    return PictureFile(GifImages(*parts, Bytes(rgba), frames), w, h);
}

// Whether the file holds a whole picture, as the editor finds its size groups.
bool HoldsPictures(const std::string& file) {
    const tools::Result<zq2tool::PictureFile> scanned = zq2tool::ScanPictures(Bytes(file));
    return scanned && std::any_of(scanned->groups.begin(), scanned->groups.end(),
                                  [](const zq2tool::Group& g) { return g.count > 0; });
}

// The scanlines of the file's sheet for the browser to deflate, with its size and note.
val SheetScanlines(const std::string& file) {
    const tools::Result<zq2tool::PictureFile> scanned = zq2tool::ScanPictures(Bytes(file));
    if (!scanned) return Error(scanned.Error());
    const std::vector<picture::Picture> pictures = zq2tool::AllPictures(*scanned);
    if (pictures.empty()) return Error("holds no whole picture");
    zq2tool::NoteValues note{long(pictures.size()), kSheetScale, 0, 0};
    for (const picture::Picture& p : pictures) {
        note.width = std::max(note.width, p.width);
        note.height = std::max(note.height, p.height);
    }
    long width = 0, height = 0;
    zq2tool::SheetSize(pictures, kSheetColumns, kSheetScale, &width, &height);
    if (width * height > zq2tool::kMaxImagePixels)
        return Error("its sheet would have more than the " + std::to_string(zq2tool::kMaxImagePixels) +
                     " pixels zq2tool makes");
    val answer = val::object();
    answer.set("scanlines", Array(IndexedScanlines(zq2tool::Sheet(pictures, kSheetColumns, kSheetScale))));
    answer.set("width", int(width));
    answer.set("height", int(height));
    answer.set("note", zq2tool::Note(note));
    return answer;
}

val SheetPng(int width, int height, const std::string& note, const std::string& deflated) {
    val answer = val::object();
    answer.set("bytes", Array(IndexedPng(width, height, zq2tool::TurboC(), note, Bytes(deflated))));
    return answer;
}

}  // namespace
}  // namespace zqweb

EMSCRIPTEN_BINDINGS(zq2image) {
    emscripten::function("pngLayout", &zqweb::PngLayout);
    emscripten::function("importPng", &zqweb::ImportPng);
    emscripten::function("gifLayout", &zqweb::GifLayout);
    emscripten::function("importGif", &zqweb::ImportGif);
    emscripten::function("holdsPictures", &zqweb::HoldsPictures);
    emscripten::function("sheetScanlines", &zqweb::SheetScanlines);
    emscripten::function("sheetPng", &zqweb::SheetPng);
}
