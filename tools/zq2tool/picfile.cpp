/*
 * Finds the runs of equally sized records in a picture file's bytes and decodes them. ScanPictures
 * walks from header to header and notes where each group starts and how many whole records it has.
 * AllPictures relies on those numbers to address the same bytes without checking them again, so
 * groups and bytes must stay as the scan left them.
 */
#include "tools/zq2tool/picfile.h"

#include "tools/zq2tool/files.h"

namespace zq2tool {

using tools::Fail;
using tools::Result;

namespace {

// Low byte first, and signed: FF FF reads as -1, which makes a size of 0 and is refused. Both
// bytes must lie within `b`.
int Word(const std::vector<uint8_t>& b, long at) { return int16_t(b[size_t(at)] | b[size_t(at) + 1] << 8); }

bool Usable(int size) { return size >= kMinSize && size <= kMaxSize; }

long Record(int w, int h) { return long(picture::RecordSize(w, h)); }

}  // namespace

Result<PictureFile> ScanPictures(std::vector<uint8_t> bytes) {
    PictureFile file;
    file.bytes = std::move(bytes);
    const std::vector<uint8_t>& b = file.bytes;
    const long length = long(b.size());
    if (length < 4) return Fail("too short for a picture record");
    // A header stores each side less one: 15 means 16 pixels.
    Group g{Word(b, 0) + 1, Word(b, 2) + 1, 0};
    if (!Usable(g.width) || !Usable(g.height))
        return Fail("not a picture file: its first record claims " + std::to_string(g.width) + "x" +
                    std::to_string(g.height) + " pixels (pictures have 2..201)");
    // As the editor scans: a header of another usable size starts a group; any other header is
    // stepped over as a record of its group's size.
    long r = Record(g.width, g.height);
    for (long at = r; at + 4 <= length; at += r) {
        const int w = Word(b, at) + 1, h = Word(b, at + 2) + 1;
        if (Usable(w) && Usable(h) && (w != g.width || h != g.height)) {
            // Divides evenly, because `at` has moved from the group's offset in steps of r.
            g.count = (at - g.offset) / r;
            file.groups.push_back(g);
            g = Group{w, h, at};
            r = Record(w, h);
        } else if ((w != g.width || h != g.height) && at + r <= length) {
            ++g.mismatched;
        }
    }
    // The last group runs to the end of the file: 250 bytes of 100-byte records give a count of 2
    // and a tail of 50.
    g.count = (length - g.offset) / r;
    file.tail = (length - g.offset) % r;
    file.groups.push_back(g);
    return file;
}

Result<PictureFile> ReadPictureFile(const std::string& path) {
    Result<std::vector<uint8_t>> bytes = ReadFile(path);
    if (!bytes) return Fail(bytes.Error());
    Result<PictureFile> file = ScanPictures(std::move(*bytes));
    if (!file) return Fail(path + ": " + file.Error());
    return file;
}

std::vector<picture::Picture> AllPictures(const PictureFile& file) {
    std::vector<picture::Picture> pictures;
    for (const Group& g : file.groups) {
        const long r = Record(g.width, g.height);
        // One buffer serves the whole group, and the header is rewritten in this copy, so the
        // file's bytes stay as read.
        std::vector<uint8_t> record(static_cast<size_t>(r));
        for (long k = 0; k < g.count; ++k) {
            const auto first = file.bytes.begin() + (g.offset + k * r);
            std::copy(first, first + r, record.begin());
            // A record with a mismatched header must still decode at its group's size, which is
            // what its length was reckoned from.
            record[0] = uint8_t(g.width - 1);
            record[1] = uint8_t((g.width - 1) >> 8);
            record[2] = uint8_t(g.height - 1);
            record[3] = uint8_t((g.height - 1) >> 8);
            // The header was made whole above, so the record reads.
            pictures.push_back(*picture::Decode(record.data(), record.size()));
        }
    }
    return pictures;
}

}  // namespace zq2tool
