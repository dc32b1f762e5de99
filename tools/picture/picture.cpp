/*
 * Converts pictures between one palette index a pixel and the four-plane record, and compiles text
 * sources into a run of such records. CompileSource starts with an identity map and hands one
 * Compiled to Compile, which calls itself for each include, so that all sources append to the same
 * output in reading order. A picture's rows are gathered first and pass through Encode when the
 * last one is in. Decode undoes Encode with the same row and bit arithmetic, so the two must
 * change together.
 */
#include "tools/picture/picture.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace picture {

// A row of each plane is padded to whole bytes: 10x2 pixels take 2 bytes a plane row, so 6 + 2 * 4
// * 2 = 22 bytes.
size_t RecordSize(int width, int height) { return 6 + size_t(height) * 4 * size_t((width + 7) / 8); }

std::vector<uint8_t> Encode(const Picture& p) {
    std::vector<uint8_t> out(RecordSize(p.width, p.height), 0);
    auto put16 = [&](size_t at, int v) {
        out[at] = uint8_t(v & 0xFF);
        out[at + 1] = uint8_t((v >> 8) & 0xFF);
    };
    // Sizes are stored less one, low byte first: a width of 640 is 639, the bytes 0x7F 0x02.
    put16(0, p.width - 1);
    put16(2, p.height - 1);
    const size_t b = size_t((p.width + 7) / 8);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint8_t v = p.At(x, y);
            for (int plane = 0; plane < 4; ++plane) {
                if (v & (1 << plane)) {
                    // Plane 3 comes first in each pixel row.
                    const size_t row = 4 + (size_t(y) * 4 + size_t(3 - plane)) * b;
                    // The leftmost pixel is the highest bit: x = 10 lands in byte 1 of the plane
                    // row as 0x80 >> 2 = 0x20. The buffer starts zeroed, so only set bits need
                    // writing.
                    out[row + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
                }
            }
        }
    }
    return out;
}

tools::Result<Picture> Decode(const uint8_t* data, size_t size) {
    if (size < 4) return tools::Fail("a picture record is cut short in its header");
    // Read as signed, so a stored 0xFFFF gives -1 + 1 = 0 and is refused below.
    const int w = int(int16_t(data[0] | data[1] << 8)) + 1;
    const int h = int(int16_t(data[2] | data[3] << 8)) + 1;
    if (w < 1 || h < 1)
        return tools::Fail("a picture record of " + std::to_string(w) + "x" + std::to_string(h) + " pixels");
    // The two spare bytes are not needed to read the pixels.
    const size_t b = size_t((w + 7) / 8);
    // One check of the whole pixel area lets the loops below index without further tests.
    if (size < 4 + size_t(h) * 4 * b) return tools::Fail("a picture record is cut short in its pixels");
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t v = 0;
            for (int plane = 0; plane < 4; ++plane) {
                const size_t row = 4 + (size_t(y) * 4 + size_t(3 - plane)) * b;
                if (data[row + size_t(x / 8)] & (0x80 >> (x % 8))) v |= uint8_t(1 << plane);
            }
            p.pixels[size_t(y) * w + x] = v;
        }
    }
    return p;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A line that is blank or only a comment comes back empty, which Compile skips even between the
// rows of a picture.
std::string StripComment(const std::string& line) {
    const auto hash = line.find('#');
    std::string s = hash == std::string::npos ? line : line.substr(0, hash);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

using Map = std::array<uint8_t, 16>;

// The pictures of the source at `path` added to `out`.
tools::Result<> Compile(const std::filesystem::path& path, const Map& map, int depth, Compiled* out) {
    std::ifstream in(path);
    if (!in) return tools::Fail(path.string() + ": cannot be read");
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        return tools::Fail(path.string() + ":" + std::to_string(lineNo) + ": " + what);
    };
    std::string raw;
    // Points into out->pictures, which may move when it grows. That is harmless because no picture
    // or include is handled while rows are due, and the next picture sets the pointer anew.
    Picture* current = nullptr;
    int rowsLeft = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = StripComment(raw);
        if (line.empty()) continue;
        // While rows are due, a line is taken as pixels and is not looked up as a directive.
        if (rowsLeft > 0) {
            if (int(line.size()) != current->width)
                return fail("row is not " + std::to_string(current->width) + " digits wide");
            for (char c : line) {
                const int d = HexDigit(c);
                if (d < 0) return fail(std::string("not a hex digit: ") + c);
                current->pixels.push_back(map[size_t(d)]);
            }
            if (--rowsLeft == 0) {
                const auto rec = Encode(*current);
                out->bytes.insert(out->bytes.end(), rec.begin(), rec.end());
            }
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "picture") {
            Picture p;
            if (!(words >> p.width >> p.height) || p.width < 1 || p.height < 1 || p.width > 640 || p.height > 480)
                return fail("picture needs a width and a height within the screen");
            out->pictures.push_back(std::move(p));
            current = &out->pictures.back();
            rowsLeft = current->height;
        } else if (word == "at") {
            long offset = -1;
            if (!(words >> offset) || offset < 0) return fail("at needs an offset");
            // Offsets count from the start of the whole output, included sources too. After 22
            // bytes, "at 20" fails, "at 22" adds nothing and "at 30" adds 8 zero bytes.
            if (size_t(offset) < out->bytes.size())
                return fail("offset " + std::to_string(offset) + " lies behind what is already written");
            out->bytes.resize(size_t(offset), 0);
        } else if (word == "include") {
            std::string file, mapWord, digits;
            words >> file >> mapWord >> digits;
            if (file.empty()) return fail("include needs a file");
            // The first source has depth 0. The limit also ends a source that includes itself,
            // which would otherwise recurse without end.
            if (depth > 8) return fail("includes nest too deep");
            Map inner = map;
            if (!mapWord.empty()) {
                if (mapWord != "map" || digits.size() != 16) return fail("map needs 16 hex digits");
                for (size_t k = 0; k < 16; ++k) {
                    const int d = HexDigit(digits[k]);
                    if (d < 0) return fail("map needs 16 hex digits");
                    // Maps combine from the inside out: if this include maps digit 0 to 3 and the
                    // current map takes 3 to 7, the included file's 0 is stored as 7.
                    inner[k] = map[size_t(d)];
                }
            }
            if (tools::Result<> included = Compile(path.parent_path() / file, inner, depth + 1, out); !included)
                return included;
        } else {
            return fail("unknown directive: " + word);
        }
    }
    if (rowsLeft > 0) {
        // The message names the line after the last one read, where the next row was due.
        lineNo = lineNo + 1;
        return fail("picture ends " + std::to_string(rowsLeft) + " rows short");
    }
    return {};
}

}  // namespace

tools::Result<Compiled> CompileSource(const std::string& path) {
    Map identity;
    for (size_t k = 0; k < 16; ++k) identity[k] = uint8_t(k);
    Compiled out;
    if (tools::Result<> done = Compile(path, identity, 0, &out); !done) return tools::Fail(done.Error());
    return out;
}

}  // namespace picture
