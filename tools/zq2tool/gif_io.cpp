/*
 * Writes a list of indexed images as an animated GIF and reads one back, with giflib working on
 * memory through two callbacks. Encoding puts the screen size, the loop extension and the note
 * ahead of the frames. Decoding walks the records in file order: an extension leaves its
 * transparent colour or note in the Decoder, and the next frame is drawn with them over a canvas
 * that keeps what earlier frames drew. Sizes are tested against the file's length before buffers
 * are made from them.
 */
#include "tools/zq2tool/gif_io.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace zq2tool {

using tools::Result;

namespace {

// giflib's write callback: UserData is the vector given to EGifOpen, and returning less than n
// would count as a failed write.
int Append(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

struct Source {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

// giflib's read callback. Near the end it hands over fewer bytes than asked, which giflib takes as
// a read error; `at` never passes the size, so the subtraction cannot wrap.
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
    // Sub-block 1, then the loop count in two bytes, low byte first; 0 means no end.
    static const GifByteType kForever[3] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kName) == GIF_OK && EGifPutExtensionBlock(gif, 3, kForever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const Image& frame, int delayMs) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    // GIF counts delays in hundredths of a second; adding 5 rounds to the nearest, so 24 ms gives
    // 2 and 25 ms gives 3.
    control.DelayTime = (delayMs + 5) / 10;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
    if (EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr) != GIF_OK) return false;
    std::vector<GifPixelType> row(size_t(frame.width));
    for (int y = 0; y < frame.height; ++y) {
        // EGifPutLine takes a pointer it may write through, so the row is copied out of the const
        // image.
        std::copy_n(&frame.pixels[size_t(y) * size_t(frame.width)], frame.width, row.begin());
        if (EGifPutLine(gif, row.data(), frame.width) != GIF_OK) return false;
    }
    return true;
}

// LZW gives one pixel for at least 3 bits and at most 4096 pixels for a 12-bit code: no frame
// has more pixels than 2731 times the bytes of its data, and no file than 2731 times its length.
constexpr long kMostPixelsPerByte = 2731;

// giflib has no text for some of its failures.
std::string Why(int code) {
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "giflib error " + std::to_string(code);
}

struct Decoder {
    GifFileType* gif;
    const ImageCheck& check;
    long budget;  // pixels the file can still give
    Image canvas;
    GraphicsControlBlock control;
    std::vector<Image>* frames;
    std::string* note;
    std::string error;

    bool Fail(const std::string& text) {
        error = text;
        return false;
    }
    bool Extension() {
        int function = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &function, &block) == GIF_ERROR) return Fail("damaged GIF image: " + Why(gif->Error));
        if (function == COMMENT_EXT_FUNC_CODE) note->clear();
        for (bool first = true; block != nullptr; first = false) {
            if (function == GRAPHICS_EXT_FUNC_CODE && first) DGifExtensionToGCB(block[0], block + 1, &control);
            // Byte 0 of a block is its length. The size is tested before appending, so a note can
            // reach 199 + 255 = 454 bytes; later blocks are still read, to bring giflib to the
            // next record.
            if (function == COMMENT_EXT_FUNC_CODE && note->size() < 200)
                note->append(reinterpret_cast<const char*>(block + 1), block[0]);
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return Fail("damaged GIF image: " + Why(gif->Error));
        }
        return true;
    }
    // The frame's rows in the order they are stored: interlaced ones in four passes.
    bool Rows(const GifImageDesc& d, std::vector<GifPixelType>* raster) {
        // For a height of 10 the passes fill rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        const int passes = d.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass)
            for (int y = d.Interlace ? kStart[pass] : 0; y < d.Height; y += d.Interlace ? kStep[pass] : 1)
                if (DGifGetLine(gif, &(*raster)[size_t(y) * size_t(d.Width)], d.Width) == GIF_ERROR)
                    return Fail("damaged GIF image: " + Why(gif->Error));
        return true;
    }
    bool Frame() {
        if (DGifGetImageDesc(gif) == GIF_ERROR) return Fail("damaged GIF image: " + Why(gif->Error));
        const GifImageDesc d = gif->Image;
        // Counts this frame too, so the limit below covers the copy about to be kept: at 640x480
        // frame 873 still fits and frame 874 is refused.
        const int number = int(frames->size()) + 1;
        if (d.Width < 1 || d.Height < 1)
            return Fail("damaged GIF image: frame " + std::to_string(number) + " has no size");
        // The budget is shared by all frames: a file of 1000 bytes starts with 2731000 pixels, so
        // a third frame of 1000x1000 fails.
        budget -= long(d.Width) * d.Height;
        if (budget < 0) return Fail("damaged GIF image: its sizes are more than its data can hold");
        // Each frame is kept as a whole screen.
        if (long(d.Width) * d.Height > kMaxImagePixels || long(number) * long(canvas.pixels.size()) > kMaxImagePixels)
            return TooLarge();
        // The check gets the screen's size, not the frame's, because whole screens are kept. It
        // sees only a note stored before this frame.
        const Result<> wanted = check ? check(canvas.width, canvas.height, number, *note) : Result<>();
        if (!wanted) return Fail(wanted.Error());
        std::vector<GifPixelType> raster(size_t(d.Width) * size_t(d.Height));
        if (!Rows(d, &raster)) return false;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = raster[size_t(y) * size_t(d.Width) + size_t(x)];
                const int cx = d.Left + x, cy = d.Top + y;
                // Transparent pixels keep what earlier frames drew, and pixels beyond the screen
                // are dropped. This comes before the colour test, so a transparent index of 16 or
                // more is accepted.
                if (index == control.TransparentColor || cx >= canvas.width || cy >= canvas.height) continue;
                if (index >= 16)
                    return Fail("frame " + std::to_string(number) + " uses colour " + std::to_string(index) +
                                "; pictures have the colours 0..15");
                canvas.pixels[size_t(cy) * size_t(canvas.width) + size_t(cx)] = uint8_t(index);
            }
        frames->push_back(canvas);
        // A graphics control extension holds for one frame only. Zeroing alone would make colour 0
        // transparent, hence the explicit value.
        control = GraphicsControlBlock{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        return true;
    }
    bool TooLarge() {
        return Fail("its frames of " + std::to_string(gif->SWidth) + "x" + std::to_string(gif->SHeight) +
                    " add up to more than the " + std::to_string(kMaxImagePixels) + " pixels zq2tool reads");
    }
    bool Run() {
        const long screen = long(gif->SWidth) * gif->SHeight;
        if (screen > kMaxImagePixels) return TooLarge();
        if (screen > budget) return Fail("damaged GIF image: its size is more than its data can hold");
        canvas.width = gif->SWidth;
        canvas.height = gif->SHeight;
        canvas.pixels.assign(size_t(screen), 0);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        // Only the terminator record ends the loop with success; a file that stops earlier fails
        // in giflib's read.
        for (;;) {
            GifRecordType type;
            if (DGifGetRecordType(gif, &type) == GIF_ERROR) return Fail("damaged GIF image: " + Why(gif->Error));
            if (type == TERMINATE_RECORD_TYPE) return true;
            if (type == IMAGE_DESC_RECORD_TYPE && !Frame()) return false;
            if (type == EXTENSION_RECORD_TYPE && !Extension()) return false;
        }
    }
};

}  // namespace

// There must be at least one frame, since the first gives the screen size.
Result<std::vector<uint8_t>> EncodeGif(const std::vector<Image>& frames, const Palette& palette, int delayMs,
                                       const std::string& note) {
    GifColorType colours[16];
    for (size_t i = 0; i < 16; ++i) colours[i] = {To8Bit(palette[i].r), To8Bit(palette[i].g), To8Bit(palette[i].b)};
    std::vector<uint8_t> out;
    int code = 0;
    GifFileType* gif = EGifOpen(&out, Append, &code);
    if (!gif) return tools::Fail("the GIF image could not be made: " + Why(code));
    // Has to precede the screen descriptor, as the file header is written with it.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(16, colours);
    // The comment goes ahead of the frames so that DecodeGif has the note when it asks its check
    // about the first one.
    bool good = map && EGifPutScreenDesc(gif, frames[0].width, frames[0].height, 4, 0, map) == GIF_OK && PutLoop(gif) &&
                EGifPutComment(gif, note.c_str()) == GIF_OK;
    for (size_t i = 0; good && i < frames.size(); ++i) good = PutFrame(gif, frames[i], delayMs);
    if (!good) code = gif->Error;
    // Closing writes the terminator, so `out` is complete only after it succeeds.
    if (EGifCloseFile(gif, &code) != GIF_OK) good = false;
    GifFreeMapObject(map);
    if (!good) return tools::Fail("the GIF image could not be made: " + Why(code));
    return out;
}

Result<ImageFile> DecodeGif(const std::vector<uint8_t>& bytes, const ImageCheck& check) {
    Source source{&bytes, 0};
    int code = 0;
    GifFileType* gif = DGifOpen(&source, Take, &code);
    if (!gif) return tools::Fail("not a GIF image: " + Why(code));
    ImageFile input;
    // The decoder fills `input` directly through these pointers; after a failure the partly filled
    // result is dropped.
    Decoder decoder{gif, check, kMostPixelsPerByte * long(bytes.size()), {}, {}, &input.images, &input.note, {}};
    const bool good = decoder.Run();
    DGifCloseFile(gif, &code);
    if (!good) return tools::Fail(decoder.error);
    return input;
}

}  // namespace zq2tool
