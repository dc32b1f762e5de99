/*
 * Turns a PCF font, gzipped or plain, into a map from character code to 16x16 glyph. LoadPcf reads
 * the table directory first, then the metrics, the bitmaps and the encodings: the bitmaps need the
 * metrics for their sizes, and the encodings are only indexes into the finished cells. Table is
 * the cursor for reads inside one table; it refers to the file's bytes without owning them, so the
 * vector must outlive it.
 */
#include "tools/fontgen/pcf.h"

#include "tools/fontgen/gzread.h"

#include <algorithm>
#include <vector>

namespace fontgen {
namespace {

constexpr uint32_t kAccelerators = 1 << 1;
constexpr uint32_t kMetrics = 1 << 2;
constexpr uint32_t kBitmaps = 1 << 3;
constexpr uint32_t kEncodings = 1 << 5;
constexpr uint32_t kBdfAccelerators = 1 << 8;

constexpr uint32_t kMsbFirstBytes = 1 << 2;
constexpr uint32_t kMsbFirstBits = 1 << 3;
constexpr uint32_t kCompressedMetrics = 0x100;

// A table of the file, read in the byte order its format word names. A read past its end gives
// 0 and marks the table cut short; the reader looks once it has read what it needs.
class Table {
public:
    Table(const std::vector<uint8_t>& data, uint32_t offset, uint32_t size) : data_(data), at_(offset) {
        // Writers round the last table's size up past the end of the file.
        end_ = uint32_t(std::min<uint64_t>(uint64_t(offset) + size, data.size()));
        // An offset past the file is pulled back to the end, which keeps at_ <= end_ and makes the
        // format read below fail and set the flag.
        if (offset > data.size()) at_ = end_;
        // The format word is little-endian in every table, as the byte order of the rest is only
        // known from it: bytes 04 00 00 00 give 4, so later numbers are read big-endian.
        format_ = Le(4);
    }
    uint32_t format() const { return format_; }
    uint32_t Here() const { return at_; }
    bool CutShort() const { return cutShort_; }
    uint32_t U32() { return format_ & kMsbFirstBytes ? Be(4) : Le(4); }
    int16_t I16() { return int16_t(format_ & kMsbFirstBytes ? Be(2) : Le(2)); }
    uint8_t U8() { return uint8_t(Le(1)); }
    void Skip(uint32_t n) {
        if (Need(n)) at_ += n;
    }

private:
    bool Need(uint32_t n) {
        // The sum is taken in 64 bits, since a 32-bit one could wrap for a large n and pass.
        if (uint64_t(at_) + n <= end_) return true;
        cutShort_ = true;
        return false;
    }
    uint32_t Le(int n) {
        if (!Need(uint32_t(n))) return 0;
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | data_[at_ + i];
        at_ += uint32_t(n);
        return v;
    }
    uint32_t Be(int n) {
        if (!Need(uint32_t(n))) return 0;
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | data_[at_ + i];
        at_ += uint32_t(n);
        return v;
    }

    const std::vector<uint8_t>& data_;
    uint32_t at_, end_ = 0, format_ = 0;
    bool cutShort_ = false;
};

struct Metrics {
    int left = 0, right = 0, ascent = 0, descent = 0;
};

// The metrics of every glyph; a count past the table's end stops at it.
std::vector<Metrics> ReadMetrics(Table& t) {
    std::vector<Metrics> metrics;
    if (t.format() & kCompressedMetrics) {
        // The count goes through uint16_t because I16 is signed: 40000 would otherwise come out
        // negative and no glyph would be read.
        const int n = uint16_t(t.I16());
        for (int i = 0; i < n && !t.CutShort(); ++i) {
            Metrics m;
            // Compressed metrics are bytes biased by 0x80: 0x85 means 5 and 0x7E means -2.
            m.left = t.U8() - 0x80;
            m.right = t.U8() - 0x80;
            t.U8();  // advance
            m.ascent = t.U8() - 0x80;
            m.descent = t.U8() - 0x80;
            metrics.push_back(m);
        }
    } else {
        const uint32_t n = t.U32();
        for (uint32_t i = 0; i < n && !t.CutShort(); ++i) {
            Metrics m;
            m.left = t.I16();
            m.right = t.I16();
            t.I16();  // advance
            m.ascent = t.I16();
            m.descent = t.I16();
            t.I16();  // attributes
            metrics.push_back(m);
        }
    }
    return metrics;
}

// The glyph bitmaps in their 16x16 cells, the font's baseline `ascent` rows from the top.
tools::Result<std::vector<Glyph>> ReadBitmaps(const std::vector<uint8_t>& data, Table& bitmaps,
                                              const std::vector<Metrics>& metrics, int ascent) {
    const uint32_t glyphs = bitmaps.U32();
    // Equal counts make metrics[i] valid for each bitmap below, and bound the allocation of the
    // offsets by what the metrics table really held.
    if (glyphs != metrics.size()) return tools::Fail("PCF glyph counts disagree");
    std::vector<uint32_t> offsets(glyphs);
    for (uint32_t& o : offsets) o = bitmaps.U32();
    bitmaps.Skip(16);  // the data sizes for each padding
    if (bitmaps.CutShort()) return tools::Fail("PCF table out of the file");
    // Glyph offsets count from the first byte after the sizes, so this position is taken only
    // after the skip.
    const uint32_t base = bitmaps.Here();
    const int pad = 1 << (bitmaps.format() & 3);
    const bool msbBits = bitmaps.format() & kMsbFirstBits;
    // Bytes are only swapped within scan units wider than a byte; those fonts are not ours.
    if ((bitmaps.format() >> 4 & 3) != 0 && !(bitmaps.format() & kMsbFirstBytes) != !msbBits)
        return tools::Fail("PCF scan unit layout not supported");
    std::vector<Glyph> cells(glyphs);
    for (uint32_t i = 0; i < glyphs; ++i) {
        const Metrics& m = metrics[i];
        const int width = m.right - m.left, height = m.ascent + m.descent;
        // An empty glyph, such as a space, keeps its blank cell so that the indexes of later
        // glyphs do not shift.
        if (width <= 0 || height <= 0) continue;
        // Rows are padded to whole units of `pad` bytes: a width of 9 takes 2 bytes with pad 1,
        // but 4 with pad 4.
        const int stride = (width + 8 * pad - 1) / (8 * pad) * pad;
        const uint64_t at = uint64_t(base) + offsets[i];
        if (at + uint64_t(stride) * height > data.size()) return tools::Fail("PCF bitmap out of the file");
        for (int y = 0; y < height; ++y) {
            // Lines up the baselines: with a font ascent of 14, a glyph of ascent 12 starts in row
            // 2.
            const int cy = ascent - m.ascent + y;
            for (int x = 0; x < width; ++x) {
                const uint8_t byte = data[at + size_t(y) * stride + x / 8];
                const bool ink = msbBits ? byte >> (7 - x % 8) & 1 : byte >> (x % 8) & 1;
                const int cx = m.left + x;
                if (ink && cx >= 0 && cx < 16 && cy >= 0 && cy < 16) cells[i].Set(cx, cy, true);
            }
        }
    }
    return cells;
}

}  // namespace

tools::Result<PcfFont> LoadPcf(const std::string& path) {
    const tools::Result<std::vector<uint8_t>> read = ReadMaybeCompressed(path);
    if (!read) return tools::Fail(read.Error());
    const std::vector<uint8_t>& data = *read;
    if (data.size() < 8 || data[0] != 1 || data[1] != 'f' || data[2] != 'c' || data[3] != 'p')
        return tools::Fail(path + ": not a PCF font");
    // Does no bounds check of its own; the size test above covers the count, and the test of
    // `count` covers the directory entries.
    auto le32 = [&](size_t at) {
        return uint32_t(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t(data[at + 3]) << 24);
    };
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> tables;  // type -> (offset, size)
    const uint32_t count = le32(4);
    // Dividing the space left, instead of multiplying the count, cannot overflow: 104 bytes hold
    // at most (104 - 8) / 16 = 6 entries.
    if (count > (data.size() - 8) / 16) return tools::Fail(path + ": truncated");
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 8 + size_t(i) * 16;
        // An entry is type, format, size, offset. The format is passed over because Table reads it
        // again at the table's start; of two entries with one type, the later wins.
        tables[le32(at)] = {le32(at + 12), le32(at + 8)};
    }
    for (const uint32_t type : {kMetrics, kBitmaps, kEncodings})
        if (!tables.count(type)) return tools::Fail(path + ": PCF table missing");
    if (!tables.count(kBdfAccelerators) && !tables.count(kAccelerators))
        return tools::Fail(path + ": PCF table missing");
    // operator[] would add an empty entry for a missing type, so this is called only for types
    // found by the checks above.
    auto table = [&](uint32_t type) { return Table(data, tables[type].first, tables[type].second); };

    Table accel = table(tables.count(kBdfAccelerators) ? kBdfAccelerators : kAccelerators);
    accel.Skip(8);  // the flag bytes
    const int fontAscent = int(int32_t(accel.U32()));
    Table metricsTable = table(kMetrics);
    const std::vector<Metrics> metrics = ReadMetrics(metricsTable);
    if (accel.CutShort() || metricsTable.CutShort()) return tools::Fail(path + ": PCF table out of the file");
    Table bitmaps = table(kBitmaps);
    const tools::Result<std::vector<Glyph>> cells = ReadBitmaps(data, bitmaps, metrics, fontAscent);
    if (!cells) return tools::Fail(path + ": " + cells.Error());

    Table enc = table(kEncodings);
    // Declarators are evaluated left to right, so their order here is the order of the fields in
    // the file.
    const int minCol = enc.I16(), maxCol = enc.I16(), minRow = enc.I16(), maxRow = enc.I16();
    enc.I16();  // default character
    PcfFont font;
    for (int row = minRow; row <= maxRow && !enc.CutShort(); ++row)
        for (int col = minCol; col <= maxCol && !enc.CutShort(); ++col) {
            // Each position of the grid has an index, 0xFFFF where there is no glyph, so it is
            // read before it is judged; skipping the read would shift all later characters.
            const uint16_t index = uint16_t(enc.I16());
            if (index != 0xFFFF && index < cells->size()) font[uint16_t(row << 8 | col)] = (*cells)[index];
        }
    if (enc.CutShort()) return tools::Fail(path + ": PCF table out of the file");
    return font;
}

}  // namespace fontgen
