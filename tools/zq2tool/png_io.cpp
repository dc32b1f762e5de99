#include "tools/zq2tool/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace zq2tool {
namespace {

constexpr char kNoteKey[] = "zq2tool";

// libpng reports errors by longjmp: the functions that hold a setjmp keep no object with a
// destructor, and every buffer they touch is made before them.

// Deflate turns one byte into at most 1032: no file holds more rows than that.
constexpr unsigned long long kMostInflated = 1032;

// libpng's message goes into the caller's buffer (its error pointer) instead of onto stderr.
struct Message {
    char text[200];
    bool refused = false;  // the image is whole but too large: the text says so on its own
};

[[noreturn]] void Fail(png_structp png, png_const_charp text) {
    auto* message = static_cast<Message*>(png_get_error_ptr(png));
    std::snprintf(message->text, sizeof message->text, "%s", text);
    png_longjmp(png, 1);
}

// Every buffer is made from the header's size, so a size that the file cannot hold, or that no
// picture file could use, is refused before any of them.
void CheckSize(png_structp png, png_infop info, size_t fileBytes) {
    const unsigned long long width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    auto* message = static_cast<Message*>(png_get_error_ptr(png));
    if (width * height > (unsigned long long)kMaxImagePixels) {
        message->refused = true;
        std::snprintf(message->text, sizeof message->text,
                      "the image is %llux%llu pixels, more than the %ld zq2tool reads", width, height, kMaxImagePixels);
        png_longjmp(png, 1);
    }
    if (height * (1 + png_get_rowbytes(png, info)) > kMostInflated * fileBytes)
        Fail(png, "its size is more than its data can hold");
}

void Ignore(png_structp, png_const_charp) {}

void AppendData(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void NoFlush(png_structp) {}

bool WriteAll(png_structp png, png_infop info, std::vector<uint8_t>* out, const Image* image, const png_color* colours,
              png_text* text, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, AppendData, NoFlush);
    png_set_IHDR(png, info, png_uint_32(image->width), png_uint_32(image->height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_set_text(png, info, text, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

struct Source {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

void ReadData(png_structp png, png_bytep data, size_t n) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->bytes->size() - source->at < n) png_error(png, "file cut short");
    std::memcpy(data, source->bytes->data() + source->at, n);
    source->at += n;
}

bool ReadHeader(png_structp png, png_infop info, Source* source, PngInput* out, char* note, size_t noteSize) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, source, ReadData);
    // A note or a colour profile that inflates to more than the file is no picture's.
    png_set_chunk_malloc_max(png, source->bytes->size() + 65536);
    png_read_info(png, info);
    CheckSize(png, info, source->bytes->size());
    const int type = png_get_color_type(png, info);
    out->width = int(png_get_image_width(png, info));
    out->height = int(png_get_image_height(png, info));
    out->indexed = type == PNG_COLOR_TYPE_PALETTE;
    if (out->indexed) {
        png_set_packing(png);
    } else {
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    png_textp text;
    int count = 0;
    png_get_text(png, info, &text, &count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(text[i].key, kNoteKey) == 0) std::snprintf(note, noteSize, "%s", text[i].text);
    return true;
}

// libpng takes a chunk's length for the size of the buffer it reads the chunk into, and lets a
// length past the end of the file through as a mere warning: each must lie within the file.
bool ChunksFit(const std::vector<uint8_t>& bytes) {
    for (size_t at = 8; at + 8 <= bytes.size();) {
        const size_t length =
            size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8 | size_t(bytes[at + 3]);
        if (length > bytes.size() - at - 8) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

}  // namespace

tools::Result<std::vector<uint8_t>> EncodePng(const Image& image, const Palette& palette, const std::string& note) {
    const size_t rowBytes = (size_t(image.width) + 1) / 2;
    std::vector<uint8_t> packed(rowBytes * size_t(image.height), 0);
    std::vector<png_bytep> rows(size_t(image.height));
    for (size_t y = 0; y < size_t(image.height); ++y) {
        rows[y] = &packed[y * rowBytes];
        const uint8_t* in = &image.pixels[y * size_t(image.width)];
        for (size_t x = 0; x < size_t(image.width); ++x) rows[y][x / 2] |= uint8_t(in[x] << (x % 2 ? 0 : 4));
    }
    png_color colours[16];
    for (size_t i = 0; i < 16; ++i) colours[i] = {To8Bit(palette[i].r), To8Bit(palette[i].g), To8Bit(palette[i].b)};
    std::string key = kNoteKey, value = note;
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = key.data();
    text.text = value.data();

    Message message{"out of memory"};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> out;
    const bool good = info && WriteAll(png, info, &out, &image, colours, &text, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!good) return tools::Fail(std::string("the PNG image could not be made: ") + message.text);
    return out;
}

tools::Result<PngInput> DecodePng(const std::vector<uint8_t>& bytes, const ImageCheck& check) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return tools::Fail("not a PNG image");
    if (!ChunksFit(bytes)) return tools::Fail("damaged PNG image: a chunk runs past the end of the file");
    PngInput input;
    Source source{&bytes, 0};
    Message message{"out of memory"};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    char note[200] = "";
    bool good = info && ReadHeader(png, info, &source, &input, note, sizeof note);
    input.note = note;
    tools::Result<> wanted;
    if (good && check) wanted = check(input.width, input.height, 1, input.note);
    if (good && wanted) {
        const size_t rowBytes = size_t(input.width) * (input.indexed ? 1 : 4);
        input.pixels.assign(rowBytes * size_t(input.height), 0);
        std::vector<png_bytep> rows(size_t(input.height));
        for (size_t y = 0; y < rows.size(); ++y) rows[y] = &input.pixels[y * rowBytes];
        good = ReadRows(png, info, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!wanted) return tools::Fail(wanted.Error());
    if (!good) return tools::Fail(message.refused ? message.text : std::string("damaged PNG image: ") + message.text);
    return input;
}

}  // namespace zq2tool
