/*
 * Splits a PNG file into checked parts, turns inflated scanlines into pixels, and builds indexed
 * 4-bit files in the other direction. For reading, ReadPngParts gathers the header fields, note
 * and joined image data; the caller inflates that data and hands the result to PngPixels with the
 * same parts. For writing, the caller deflates what IndexedScanlines returns and gives it to
 * IndexedPng. Both reading steps walk the image through ForEachPass and RowBytes, so the size
 * worked out in the first is exactly what the second consumes.
 */
#include "web/images/png_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zqweb {

using tools::Fail;
using tools::Result;

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// An array and not a pointer, so that sizeof counts the ending zero, which IndexedPng writes as
// the separator between key and note.
constexpr char kNoteKey[] = "zq2tool";
// As zq2tool's reader: deflate turns one byte into at most 1032.
constexpr unsigned long long kMostInflated = 1032;

uint32_t Big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void PutBig32(std::vector<uint8_t>* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(uint8_t(v >> shift));
}

// The running CRC-32 without its last inversion: callers XOR the result with 0xFFFFFFFF before
// they store or compare it. The table is built once, on the first call, and works low bit first.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return table;
    }();
    for (size_t i = 0; i < n; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Appends length, type, body and check sum. The length counts the body alone while the check sum
// covers type and body, so an empty chunk still takes 12 bytes. `type` must have four characters.
void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& body) {
    PutBig32(out, uint32_t(body.size()));
    // An offset and not a pointer, since the inserts below may move the vector's storage.
    const size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), body.begin(), body.end());
    PutBig32(out, Crc(out->data() + start, out->size() - start) ^ 0xFFFFFFFFu);
}

// Samples per pixel, indexed by colour type; 0 marks the numbers that are no colour type (1, 5 and
// those out of range).
int Channels(int colourType) {
    constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    return colourType >= 0 && colourType <= 6 ? kChannels[colourType] : 0;
}

bool ValidDepth(int colourType, int depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

// Rows are packed in bits and rounded up to whole bytes, without the filter byte: 5 pixels of one
// 1-bit sample take (5 + 7) / 8 = 1 byte. The product starts in size_t so that it is not computed
// in int.
size_t RowBytes(const PngParts& p, int width) { return (size_t(width) * Channels(p.colourType) * p.depth + 7) / 8; }

// The passes of the image: the whole of it, or Adam7's seven.
struct Pass {
    int x0, y0, dx, dy;
};
constexpr Pass kWhole[1] = {{0, 0, 1, 1}};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
// Counts the pixels a pass takes along one side, rounding up. With start 4 and step 8, a side of 5
// gives (1 + 7) / 8 = 1, and a side of 4 gives 0.
int PassSize(int size, int start, int step) { return size > start ? (size - start + step - 1) / step : 0; }

// Calls `each` with the pass and its width and height in pixels, in stream order. Passes with no
// pixels are skipped because the stream holds nothing for them, not even filter bytes; a 1x1
// interlaced image has only the first pass.
template <typename Each>
void ForEachPass(const PngParts& p, Each each) {
    const Pass* passes = p.interlaced ? kAdam7 : kWhole;
    for (int i = 0; i < (p.interlaced ? 7 : 1); ++i) {
        const Pass& pass = passes[i];
        const int w = PassSize(p.width, pass.x0, pass.dx), h = PassSize(p.height, pass.y0, pass.dy);
        if (w > 0 && h > 0) each(pass, w, h);
    }
}

Result<> ReadHeader(const uint8_t* body, uint32_t length, PngParts* p) {
    if (length != 13) return Fail("damaged PNG image: its header is not 13 bytes");
    const uint32_t width = Big32(body), height = Big32(body + 4);
    p->depth = body[8];
    p->colourType = body[9];
    p->interlaced = body[12] == 1;
    // Bounding both sides here keeps the later casts to int in range and the 64-bit product below
    // from overflowing.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return Fail("damaged PNG image: it has no size");
    if (!ValidDepth(p->colourType, p->depth) || body[10] != 0 || body[11] != 0 || body[12] > 1)
        return Fail("damaged PNG image: its header names no kind of PNG image");
    if (static_cast<unsigned long long>(width) * height > static_cast<unsigned long long>(zq2tool::kMaxImagePixels))
        return Fail("the image is " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than the " +
                    std::to_string(zq2tool::kMaxImagePixels) + " zq2tool reads");
    p->width = int(width);
    p->height = int(height);
    return {};
}

// Takes the note only when the key before the first zero matches exactly; other text chunks leave
// `p` alone. The note ends at the next zero, if there is one, and is cut to 199 bytes. A later
// matching chunk replaces an earlier note.
void ReadText(const uint8_t* body, uint32_t length, PngParts* p) {
    const uint8_t* end = body + length;
    const uint8_t* zero = std::find(body, end, uint8_t(0));
    if (zero == end || std::strlen(kNoteKey) != size_t(zero - body) || std::memcmp(body, kNoteKey, zero - body) != 0)
        return;
    p->note.assign(zero + 1, std::find(zero + 1, end, uint8_t(0)));
    if (p->note.size() >= 200) p->note.resize(199);
}

}  // namespace

Result<PngParts> ReadPngParts(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return Fail("not a PNG image");
    PngParts p;
    bool header = false, end = false;
    // Each turn moves past one whole chunk, so the loop ends at IEND or fails when the bytes run
    // out. What follows IEND is not looked at.
    for (size_t at = 8; !end;) {
        if (bytes.size() - at < 12) return Fail("damaged PNG image: it ends before its last chunk");
        const uint32_t length = Big32(&bytes[at]);
        // Compared by subtraction, which cannot wrap after the check above, whereas adding 12 to a
        // huge length could. All reads of the chunk below depend on it.
        if (length > bytes.size() - at - 12) return Fail("damaged PNG image: a chunk runs past the end of the file");
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* body = type + 4;
        // Bit 0x20 makes a letter lower case; in a type's first letter that marks a chunk decoders
        // may ignore, as in tEXt, while IDAT is critical.
        const bool critical = !(type[0] & 0x20);
        const bool whole = (Crc(type, length + 4) ^ 0xFFFFFFFFu) == Big32(body + length);
        // Advances before the checks below, so that `continue` on a damaged chunk goes on to the
        // next one.
        at += 12 + length;
        // A damaged chunk that an image can do without is left out, as libpng does.
        if (!whole && critical) return Fail("damaged PNG image: a chunk's check sum is wrong");
        if (!whole) continue;
        if (!header && std::memcmp(type, "IHDR", 4) != 0) return Fail("damaged PNG image: it does not start with IHDR");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (const Result<> read = ReadHeader(body, length, &p); !read) return Fail(read.Error());
            header = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            p.palette.assign(body, body + length);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            p.transparency.assign(body, body + length);
        } else if (std::memcmp(type, "tEXt", 4) == 0) {
            ReadText(body, length, &p);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            p.data.insert(p.data.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        }
    }
    if (p.data.empty()) return Fail("damaged PNG image: it holds no image data");
    if (p.colourType == 3 && p.palette.empty()) return Fail("damaged PNG image: an indexed image without colours");
    // Every row of every pass has one filter byte ahead of its samples: a plain 3x2 image of 8-bit
    // red, green and blue needs 2 * (1 + 9) = 20 bytes.
    ForEachPass(p, [&](const Pass&, int w, int h) { p.inflatedSize += size_t(h) * (1 + RowBytes(p, w)); });
    // Refuses impossible sizes before anything is inflated or allocated for pixels: a file of 100
    // bytes cannot yield more than 103200.
    if (p.inflatedSize > kMostInflated * bytes.size())
        return Fail("damaged PNG image: its size is more than its data can hold");
    return p;
}

namespace {

// Picks whichever of left, above and upper left is nearest to a + b - c, ties going to a, then b.
// For 50, 60 and 52 the estimate is 58, the distances are 8, 2 and 6, and the result is 60. The
// order of ties must stay, or rows decode differently from how they were encoded.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes a row's filter in place; `previous` is the row above, unfiltered (zeros for the first).
bool Unfilter(int filter, uint8_t* row, const uint8_t* previous, size_t n, size_t bpp) {
    for (size_t i = 0; i < n; ++i) {
        // Going left to right matters: row[i - bpp] is already unfiltered when it is used.
        // Neighbours left of the row count as 0, and the sums wrap at 256.
        const int a = i >= bpp ? row[i - bpp] : 0, b = previous[i], c = i >= bpp ? previous[i - bpp] : 0;
        switch (filter) {
        case 0: break;
        case 1: row[i] = uint8_t(row[i] + a); break;
        case 2: row[i] = uint8_t(row[i] + b); break;
        case 3: row[i] = uint8_t(row[i] + (a + b) / 2); break;
        case 4: row[i] = uint8_t(row[i] + Paeth(a, b, c)); break;
        default: return false;
        }
    }
    return true;
}

// Sample k of a row at the image's depth (16-bit samples whole).
int Sample(const uint8_t* row, size_t k, int depth) {
    if (depth == 16) return row[2 * k] << 8 | row[2 * k + 1];
    if (depth == 8) return row[k];
    const size_t bit = k * size_t(depth);
    // Packed samples start at the high bits. At depth 2, sample 5 begins at bit 10, so byte 1 is
    // shifted right by 8 - 2 - 2 = 4 and masked with 3.
    return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
}

// A pixel as libpng gives it to zq2tool's decoder: an index, or red, green, blue and alpha of 8 bits
// (16-bit samples by their high byte, grey of fewer bits scaled up, tRNS's colour transparent).
void PutPixel(const PngParts& p, const uint8_t* row, int x, uint8_t* out) {
    if (p.colourType == 3) {
        out[0] = uint8_t(Sample(row, size_t(x), p.depth));
        return;
    }
    const int n = Channels(p.colourType);
    int s[4];
    for (int c = 0; c < n; ++c) s[c] = Sample(row, size_t(x) * n + c, p.depth);
    // Scaling maps the largest sample to 255: at depth 4, 5 becomes 5 * 255 / 15 = 85. At depth 8
    // the value is unchanged.
    const auto eight = [&](int v) { return uint8_t(p.depth == 16 ? v >> 8 : v * 255 / ((1 << p.depth) - 1)); };
    const bool grey = p.colourType == 0 || p.colourType == 4, alpha = p.colourType == 4 || p.colourType == 6;
    for (int c = 0; c < 3; ++c) out[c] = eight(s[grey ? 0 : c]);
    out[3] = alpha ? eight(s[n - 1]) : 255;
    // tRNS stores two bytes per sample at any depth; a chunk too short for the colour type is
    // ignored. The comparison uses the samples before they are reduced to 8 bits, so 16-bit
    // colours that differ only in the low byte stay distinct.
    const size_t keyed = grey ? 2 : 6;
    if (!alpha && p.transparency.size() >= keyed) {
        bool same = true;
        for (int c = 0; c < (grey ? 1 : 3); ++c)
            same = same && s[c] == (p.transparency[2 * c] << 8 | p.transparency[2 * c + 1]);
        if (same) out[3] = 0;
    }
}

}  // namespace

Result<zq2tool::PngInput> PngPixels(const PngParts& p, const std::vector<uint8_t>& inflated) {
    // This check keeps the row reads below inside the buffer; surplus bytes are ignored.
    if (inflated.size() < p.inflatedSize) return Fail("damaged PNG image: not enough image data");
    zq2tool::PngInput out;
    out.width = p.width;
    out.height = p.height;
    out.indexed = p.colourType == 3;
    out.note = p.note;
    const size_t pixelBytes = out.indexed ? 1 : 4;
    out.pixels.assign(size_t(p.width) * size_t(p.height) * pixelBytes, 0);
    // The filters' distance to the left neighbour, in bytes: 6 for 16-bit red, green and blue, and
    // 1 where several pixels share a byte.
    const size_t bpp = std::max<size_t>(1, size_t(Channels(p.colourType) * p.depth / 8));
    // A copy, because Unfilter works in place and each row needs the unfiltered one above it.
    std::vector<uint8_t> data = inflated;
    size_t at = 0;
    bool good = true;
    ForEachPass(p, [&](const Pass& pass, int w, int h) {
        const size_t n = RowBytes(p, w);
        // Every pass is filtered as an image of its own, so its first row starts again from zeros,
        // while `at` runs on through the whole stream.
        std::vector<uint8_t> zeros(n, 0);
        const uint8_t* previous = zeros.data();
        for (int y = 0; y < h && good; ++y, at += 1 + n) {
            uint8_t* row = &data[at + 1];
            good = Unfilter(data[at], row, previous, n, bpp);
            previous = row;
            // Puts the pass's row at its place in the full image: in Adam7's last pass, row 2
            // lands on image row 1 + 2 * 2 = 5.
            const size_t top = size_t(pass.y0 + y * pass.dy) * size_t(p.width);
            for (int x = 0; x < w; ++x)
                PutPixel(p, row, x, &out.pixels[(top + size_t(pass.x0 + x * pass.dx)) * pixelBytes]);
        }
    });
    if (!good) return Fail("damaged PNG image: a row has a filter no PNG knows");
    return out;
}

// Two pixels go in a byte, the left one in the high half: 3, 10, 7 become 0x3A, 0x70, with the
// spare half zero. Pixels must be below 16, or they spill into their neighbour. The byte before
// each row stays 0, the filter type for none.
std::vector<uint8_t> IndexedScanlines(const zq2tool::Image& image) {
    const size_t rowBytes = (size_t(image.width) + 1) / 2;
    std::vector<uint8_t> out((1 + rowBytes) * size_t(image.height), 0);
    for (size_t y = 0; y < size_t(image.height); ++y) {
        uint8_t* row = &out[y * (1 + rowBytes) + 1];
        const uint8_t* in = &image.pixels[y * size_t(image.width)];
        for (size_t x = 0; x < size_t(image.width); ++x) row[x / 2] |= uint8_t(in[x] << (x % 2 ? 0 : 4));
    }
    return out;
}

// `width` and `height` must be those of the image whose scanlines are in `data`, which goes
// unchecked into a single IDAT chunk.
std::vector<uint8_t> IndexedPng(int width, int height, const zq2tool::Palette& palette, const std::string& note,
                                const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    PutBig32(&header, uint32_t(width));
    PutBig32(&header, uint32_t(height));
    // Depth 4, colour type 3 (indexed), then deflate, the standard filters and no interlacing,
    // matching the layout IndexedScanlines makes.
    header.insert(header.end(), {4, 3, 0, 0, 0});
    PutChunk(&out, "IHDR", header);
    std::vector<uint8_t> colours;
    for (const zq2tool::Colour& c : palette)
        colours.insert(colours.end(), {zq2tool::To8Bit(c.r), zq2tool::To8Bit(c.g), zq2tool::To8Bit(c.b)});
    PutChunk(&out, "PLTE", colours);
    std::vector<uint8_t> text(kNoteKey, kNoteKey + sizeof kNoteKey);
    text.insert(text.end(), note.begin(), note.end());
    PutChunk(&out, "tEXt", text);
    PutChunk(&out, "IDAT", data);
    PutChunk(&out, "IEND", {});
    return out;
}

}  // namespace zqweb
