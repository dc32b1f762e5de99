/*
 * Makes the bytes the launcher's tests feed to the code they test. A font directory lives as long
 * as its object: the constructor picks a name, clears what an earlier run left there, creates the
 * directory and fills it with three fonts, and the destructor deletes it. A picture record is
 * built in memory and touches no file.
 */
#include "tests/launcher/fixtures.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace launcher_test {

void WriteTestFonts(const fs::path& dir) {
    auto write = [&](const char* name, size_t glyphs, size_t glyphSize, bool blankFirstOfSet, size_t setSize) {
        std::vector<uint8_t> bytes(glyphs * glyphSize, 0xFF);
        for (size_t g = 0; g < glyphs; ++g) {
            // Both calls below take the second form, so their setSize of 0 is not divided by.
            bool blank = blankFirstOfSet ? g % setSize == 0 : (g == 0 || g == ' ');
            if (blank) std::memset(&bytes[g * glyphSize], 0, glyphSize);
        }
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    write("english.fnt", 256, 16, false, 0);
    write("special.fnt", 256, 32, false, 0);
    // Initials, vowels and finals in their sets of 20, 22 and 28; glyph 0 of a set is empty.
    std::vector<uint8_t> hangul;
    // 8 * 20 + 4 * 22 + 4 * 28 = 360 glyphs of 32 bytes, 11520 bytes in all.
    for (auto [sets, size] : {std::pair{8, 20}, {4, 22}, {4, 28}})
        for (int g = 0; g < sets * size; ++g)
            for (int b = 0; b < 32; ++b) hangul.push_back(g % size == 0 ? 0 : 0xFF);
    std::ofstream(dir / "hangul.fnt", std::ios::binary)
        .write(reinterpret_cast<const char*>(hangul.data()), std::streamsize(hangul.size()));
}

std::vector<uint8_t> SolidPicture(int width, int height, int colour) {
    int bytesPerPlane = (width + 7) / 8;
    std::vector<uint8_t> record = {uint8_t((width - 1) & 0xFF), uint8_t((width - 1) >> 8), uint8_t((height - 1) & 0xFF),
                                   uint8_t((height - 1) >> 8)};
    for (int y = 0; y < height; ++y)
        for (int plane = 3; plane >= 0; --plane)
            for (int b = 0; b < bytesPerPlane; ++b) {
                // The last byte of a row may be partial: at width 10 it holds 2 pixels, and 0xFF
                // << 6 cut to a byte is 0xC0.
                int bits = width - 8 * b >= 8 ? 8 : width - 8 * b;
                record.push_back((colour >> plane & 1) ? uint8_t(0xFF << (8 - bits)) : 0);
            }
    record.push_back(0);
    record.push_back(0);
    return record;
}

FontDir::FontDir(const char* prefix) {
    char name[16];
    // The mask keeps the number to six hex digits, so with two letters the name has eight
    // characters.
    std::snprintf(name, sizeof name, "%.2s%06X", prefix, unsigned(getpid()) & 0xFFFFFF);
    path_ = fs::path("/tmp") / name;
    fs::remove_all(path_);
    fs::create_directory(path_);
    WriteTestFonts(path_);
}

FontDir::~FontDir() {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // destructor.
    std::error_code error;
    fs::remove_all(path_, error);
}

}  // namespace launcher_test
