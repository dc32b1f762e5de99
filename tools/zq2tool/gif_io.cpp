#include "tools/zq2tool/gif_io.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace zq2tool {
namespace {

int Append(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

struct Source {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

int Take(GifFileType* gif, GifByteType* data, int n) {
    auto* source = static_cast<Source*>(gif->UserData);
    const size_t count = std::min(size_t(n), source->bytes->size() - source->at);
    std::memcpy(data, source->bytes->data() + source->at, count);
    source->at += count;
    return int(count);
}

// The Netscape extension that makes viewers loop the animation for ever.
bool PutLoop(GifFileType* gif) {
    static const GifByteType kName[] = "NETSCAPE2.0";
    static const GifByteType kForever[3] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kName) == GIF_OK && EGifPutExtensionBlock(gif, 3, kForever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const Image& frame, int delayMs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = (delayMs + 5) / 10;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
    if (EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr) != GIF_OK) return false;
    std::vector<GifPixelType> row(size_t(frame.width));
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(&frame.pixels[size_t(y) * size_t(frame.width)], frame.width, row.begin());
        if (EGifPutLine(gif, row.data(), frame.width) != GIF_OK) return false;
    }
    return true;
}

void FindComment(const ExtensionBlock* blocks, int count, std::string* note) {
    for (int i = 0; i < count; ++i)
        if (blocks[i].Function == COMMENT_EXT_FUNC_CODE)
            note->assign(reinterpret_cast<const char*>(blocks[i].Bytes), size_t(blocks[i].ByteCount));
}

bool Draw(const GifFileType* gif, int i, Image* canvas, std::string* error) {
    const SavedImage& saved = gif->SavedImages[i];
    const GifImageDesc& d = saved.ImageDesc;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), i, &control);
    for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
            const int index = saved.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
            const int cx = d.Left + x, cy = d.Top + y;
            if (index == control.TransparentColor || cx >= canvas->width || cy >= canvas->height) continue;
            if (index >= 16) {
                *error = "frame " + std::to_string(i + 1) + " uses colour " + std::to_string(index) +
                         "; pictures have the colours 0..15";
                return false;
            }
            canvas->pixels[size_t(cy) * size_t(canvas->width) + size_t(cx)] = uint8_t(index);
        }
    return true;
}

}  // namespace

bool EncodeGif(const std::vector<Image>& frames, const Palette& palette, int delayMs, const std::string& note,
               std::vector<uint8_t>* out, std::string* error) {
    GifColorType colours[16];
    for (size_t i = 0; i < 16; ++i) colours[i] = {To8Bit(palette[i].r), To8Bit(palette[i].g), To8Bit(palette[i].b)};
    out->clear();
    int code = 0;
    GifFileType* gif = EGifOpen(out, Append, &code);
    if (!gif) {
        *error = std::string("the GIF image could not be made: ") + GifErrorString(code);
        return false;
    }
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(16, colours);
    bool good = map && EGifPutScreenDesc(gif, frames[0].width, frames[0].height, 4, 0, map) == GIF_OK && PutLoop(gif) &&
                EGifPutComment(gif, note.c_str()) == GIF_OK;
    for (size_t i = 0; good && i < frames.size(); ++i) good = PutFrame(gif, frames[i], delayMs);
    if (!good) code = gif->Error;
    if (EGifCloseFile(gif, &code) != GIF_OK) good = false;
    GifFreeMapObject(map);
    if (!good) *error = std::string("the GIF image could not be made: ") + GifErrorString(code);
    return good;
}

bool DecodeGif(const std::vector<uint8_t>& bytes, std::vector<Image>* frames, std::string* note, std::string* error) {
    Source source{&bytes, 0};
    int code = 0;
    GifFileType* gif = DGifOpen(&source, Take, &code);
    if (!gif) {
        *error = std::string("not a GIF image: ") + GifErrorString(code);
        return false;
    }
    bool good = DGifSlurp(gif) == GIF_OK;
    if (!good) *error = std::string("damaged GIF image: ") + GifErrorString(gif->Error);
    if (good) {
        Image canvas;
        canvas.width = gif->SWidth;
        canvas.height = gif->SHeight;
        canvas.pixels.assign(size_t(canvas.width) * size_t(canvas.height), 0);
        FindComment(gif->ExtensionBlocks, gif->ExtensionBlockCount, note);
        for (int i = 0; good && i < gif->ImageCount; ++i) {
            FindComment(gif->SavedImages[i].ExtensionBlocks, gif->SavedImages[i].ExtensionBlockCount, note);
            good = Draw(gif, i, &canvas, error);
            frames->push_back(canvas);
        }
    }
    DGifCloseFile(gif, &code);
    return good;
}

}  // namespace zq2tool
