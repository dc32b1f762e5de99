/*
 * Walks a GIF's block structure without decoding a pixel, then turns the RGBA frames a browser
 * decoded back into colour indices. The first pass collects the screen size, one colour table per
 * frame and the last comment. The second takes that result together with the pixels and looks each
 * visible colour up in its frame's table. Both must concern the same file, because tables and
 * frames are matched by position alone.
 */
#include "web/images/gif_file.h"

#include <cstring>

namespace zqweb {

using tools::Fail;
using tools::Result;

namespace {

// Reads the file's blocks in turn; every read is bounds-checked, a short file fails.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // Compares with what is left, so no sum can wrap for a large n. Byte, Word and Take do not
    // check for themselves; their callers ask here first.
    bool Has(size_t n) const { return bytes_.size() - at_ >= n; }
    uint8_t Byte() { return bytes_[at_++]; }
    int Word() {
        // The low byte comes first: 0x40 0x01 is 0x140, or 320.
        const int v = bytes_[at_] | bytes_[at_ + 1] << 8;
        at_ += 2;
        return v;
    }
    const uint8_t* Take(size_t n) {
        const uint8_t* p = &bytes_[at_];
        at_ += n;
        return p;
    }
    // The data sub-blocks that follow, joined (only when `into` is given); false when cut short.
    bool SubBlocks(std::string* into) {
        for (;;) {
            if (!Has(1)) return false;
            const uint8_t n = Byte();
            if (n == 0) return true;
            if (!Has(n)) return false;
            const uint8_t* block = Take(n);
            // The limit is tested before a block is added, so the text can reach 199 + 255 = 454
            // bytes. Later blocks are still stepped over to reach the end mark.
            if (into && into->size() < 200) into->append(reinterpret_cast<const char*>(block), n);
        }
    }
    bool Table(int flags, std::vector<uint8_t>* table) {
        if (!(flags & 0x80)) return true;
        // Flags of 0x83 give 3 << 4 = 48 bytes, which is 16 colours of three bytes.
        const size_t n = size_t(3) << ((flags & 7) + 1);
        if (!Has(n)) return false;
        const uint8_t* p = Take(n);
        table->assign(p, p + n);
        return true;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

const char kCutShort[] = "damaged GIF image: the file is cut short";

Result<> ReadExtension(Reader* in, GifParts* parts) {
    if (!in->Has(1)) return Fail(kCutShort);
    const uint8_t label = in->Byte();
    // As zq2tool's reader: a comment replaces the note of any before it.
    if (label == 0xFE) parts->note.clear();
    if (!in->SubBlocks(label == 0xFE ? &parts->note : nullptr)) return Fail(kCutShort);
    return {};
}

Result<> ReadFrame(Reader* in, GifParts* parts) {
    if (!in->Has(9)) return Fail(kCutShort);
    in->Take(4);
    const int w = in->Word(), h = in->Word();
    const uint8_t flags = in->Byte();
    if (w < 1 || h < 1)
        return Fail("damaged GIF image: frame " + std::to_string(parts->tables.size() + 1) + " has no size");
    std::vector<uint8_t> local;
    if (!in->Table(flags, &local) || !in->Has(1)) return Fail(kCutShort);
    in->Byte();  // the LZW code size: the browser decodes the frame
    if (!in->SubBlocks(nullptr)) return Fail(kCutShort);
    // Adds exactly one table per frame, so the number of tables is the number of frames. Without a
    // local table the global one is copied, which is empty when the file has none.
    parts->tables.push_back(flags & 0x80 ? local : parts->global);
    return {};
}

// The index of `rgb` in the table, or -1.
int Find(const std::vector<uint8_t>& table, const uint8_t* rgb) {
    // The first match wins, so a colour held twice gives the lower index.
    for (size_t i = 0; i + 2 < table.size(); i += 3)
        if (std::memcmp(&table[i], rgb, 3) == 0) return int(i / 3);
    return -1;
}

}  // namespace

Result<GifParts> ReadGifParts(const std::vector<uint8_t>& bytes) {
    Reader in(bytes);
    // The 13 bytes cover all the fixed reads down to the global table: 3 + 3 + 2 + 2 + 1 + 2.
    if (!in.Has(13) || std::memcmp(in.Take(3), "GIF", 3) != 0) return Fail("not a GIF image");
    in.Take(3);
    GifParts parts;
    parts.width = in.Word();
    parts.height = in.Word();
    const uint8_t flags = in.Byte();
    in.Take(2);
    if (long(parts.width) * parts.height > zq2tool::kMaxImagePixels)
        return Fail("its frames of " + std::to_string(parts.width) + "x" + std::to_string(parts.height) +
                    " add up to more than the " + std::to_string(zq2tool::kMaxImagePixels) + " pixels zq2tool reads");
    if (!in.Table(flags, &parts.global)) return Fail(kCutShort);
    for (;;) {
        if (!in.Has(1)) return Fail(kCutShort);
        const uint8_t block = in.Byte();
        Result<> read;
        if (block == 0x3B) break;
        if (block == 0x21)
            read = ReadExtension(&in, &parts);
        else if (block == 0x2C)
            read = ReadFrame(&in, &parts);
        else
            read = Fail("damaged GIF image: a block of an unknown kind");
        if (!read) return Fail(read.Error());
        // Each frame counts as a full screen, however small its own area, since GifImages makes an
        // image of that size for it. Testing after each block stops a long file early.
        if (long(parts.tables.size()) * parts.width * parts.height > zq2tool::kMaxImagePixels)
            return Fail("its frames of " + std::to_string(parts.width) + "x" + std::to_string(parts.height) +
                        " add up to more than the " + std::to_string(zq2tool::kMaxImagePixels) +
                        " pixels zq2tool reads");
    }
    if (parts.tables.empty()) return Fail("damaged GIF image: it holds no frame");
    return parts;
}

Result<zq2tool::ImageFile> GifImages(const GifParts& parts, const std::vector<uint8_t>& rgba, int frames) {
    const size_t pixels = size_t(parts.width) * size_t(parts.height);
    // Values below 1 are ruled out before the cast, which would turn a negative count into a huge
    // one. Fewer frames than the file holds are accepted.
    if (frames < 1 || size_t(frames) > parts.tables.size() || rgba.size() != pixels * 4 * size_t(frames))
        return Fail("the browser decoded the GIF image to frames of another size");
    zq2tool::ImageFile out;
    out.note = parts.note;
    for (int f = 0; f < frames; ++f) {
        zq2tool::Image image{parts.width, parts.height, std::vector<uint8_t>(pixels, 0)};
        const std::vector<uint8_t>& table = parts.tables[size_t(f)];
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* p = &rgba[(size_t(f) * pixels + i) * 4];
            // Where no frame has drawn yet the screen is colour 0, as zq2tool starts it.
            if (p[3] < 128) continue;
            int index = Find(table, p);
            // A pixel can be left over from an earlier frame that used the global table, so that
            // one is tried when the frame's own lacks the colour.
            if (index < 0) index = Find(parts.global, p);
            if (index < 0)
                return Fail("frame " + std::to_string(f + 1) + " shows a colour that none of its colour tables holds");
            if (index >= 16)
                return Fail("frame " + std::to_string(f + 1) + " uses colour " + std::to_string(index) +
                            "; pictures have the colours 0..15");
            image.pixels[i] = uint8_t(index);
        }
        out.images.push_back(std::move(image));
    }
    return out;
}

}  // namespace zqweb
