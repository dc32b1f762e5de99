// HAN's start and end: paths, font files, the Hanja cache, the graphics screen and the grid.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bgi/graphics.h"
#include "launcher/han/han.h"
#include "launcher/han/han_glyph.h"
#include "launcher/han/han_internal.h"
#include "pc/services/dos.h"

// Allocated by init_han and null again after close_han. It holds kGridRows rows of kGridStride
// cells, however many of them the screen shows.
HanCell* HanGrid = nullptr;
// Highest column and row, not counts. init_han works them out again from the real screen size.
int HanMaxX = 79, HanMaxY = 29;
int HanFg = 15, HanBg = 0, HanAttr = 0;
int HanCurX = 0, HanCurY = 0;
int HanWinLeft = 0, HanWinTop = 0, HanWinRight = 79, HanWinBottom = 29;

namespace {

constexpr size_t kGridBytes = kGridRows * kGridStride * sizeof(HanCell);
constexpr size_t kGlyphBytes = 32;
constexpr size_t kEnglishBytes = 256 * 16;
constexpr size_t kSpecialBytes = 256 * 32;
constexpr int kHanjaEntries = 64;

struct HanjaEntry {
    uint16_t code;  // 0: empty
    uint8_t glyph[kGlyphBytes];
};

std::string DriverDir;
std::string FontDir;
uint8_t* InitialFont = nullptr;
uint8_t* VowelFont = nullptr;
uint8_t* FinalFont = nullptr;
uint8_t* EnglishFont = nullptr;
uint8_t* SpecialFont = nullptr;
HanjaEntry* HanjaCache = nullptr;
// The cache is a ring: this entry is overwritten by the next miss, so the oldest loaded glyph goes
// first, however often it was used.
int NextHanjaEntry = 0;
bool InGraphics = false;

// Adds a backslash only where one is needed: "C:\FONTS" gets one, while "C:", "C:\" and an empty
// directory are joined to the name as they are.
std::string FontPath(const char* name) {
    std::string path = FontDir;
    if (!path.empty() && path.back() != ':' && path.back() != '\\') path += '\\';
    return path + name;
}

// 0 loaded, 1 not there, 2 too short.
int ReadFontFile(const char* name, uint8_t* const* parts, const size_t* sizes, int count) {
    FILE* f = pc::dos::FOpen(FontPath(name).c_str(), "rb");
    if (f == nullptr) return 1;
    bool complete = true;
    // The parts lie one after another in the file, so their order in the table is the file's
    // layout. After a short part the && stops further reads.
    for (int i = 0; i < count; ++i) complete = complete && std::fread(parts[i], 1, sizes[i], f) == sizes[i];
    std::fclose(f);
    return complete ? 0 : 2;
}

// Works on a half-finished init_han too: free accepts null, and clearing each pointer lets a
// second call do nothing.
void FreeBuffers() {
    for (uint8_t** p : {&InitialFont, &VowelFont, &FinalFont, &EnglishFont, &SpecialFont}) {
        std::free(*p);
        *p = nullptr;
    }
    std::free(HanGrid);
    HanGrid = nullptr;
    std::free(HanjaCache);
    HanjaCache = nullptr;
}

// Leaves a blank glyph when the code has no number, the file does not open or the read falls
// short, so the caller always gets 32 defined bytes.
void LoadHanja(uint16_t code, uint8_t* glyph) {
    std::memset(glyph, 0, kGlyphBytes);
    int number = HanjaGlyphNumber(code);
    if (number < 0) return;
    FILE* f = pc::dos::FOpen(FontPath("hanja.fnt").c_str(), "rb");
    if (f == nullptr) return;
    if (std::fseek(f, long(number) * long(kGlyphBytes), SEEK_SET) != 0 ||
        std::fread(glyph, 1, kGlyphBytes, f) != kGlyphBytes)
        std::memset(glyph, 0, kGlyphBytes);
    std::fclose(f);
}

// Searches the cache and on a miss loads into the ring's next entry. A blank from a failed load is
// kept like a real glyph, so the file is not tried again until that entry is reused. Code 0 must
// not be asked for, as it marks empty entries; GlyphOf passes only codes from 0xE000 up.
void HanjaGlyph(uint16_t code, uint8_t* glyph) {
    for (int i = 0; i < kHanjaEntries; ++i)
        if (HanjaCache[i].code == code) {
            std::memcpy(glyph, HanjaCache[i].glyph, kGlyphBytes);
            return;
        }
    HanjaEntry& e = HanjaCache[NextHanjaEntry];
    NextHanjaEntry = (NextHanjaEntry + 1) % kHanjaEntries;
    e.code = code;
    LoadHanja(code, e.glyph);
    std::memcpy(glyph, e.glyph, kGlyphBytes);
}

}  // namespace

// Must come before init_han, with non-null strings. The font directory is needed later as well,
// because Hanja are read from disk on demand.
void set_path_han(const char* driverDir, const char* fontDir) {
    DriverDir = driverDir;
    FontDir = fontDir;
}

int init_han() {
    auto grab = [](size_t size) { return static_cast<uint8_t*>(std::malloc(size)); };
    if ((HanGrid = static_cast<HanCell*>(std::malloc(kGridBytes))) == nullptr) return kHanNoMemory;
    if ((InitialFont = grab(kInitialGlyphs * kGlyphBytes)) == nullptr) return kHanNoMemory;
    if ((VowelFont = grab(kVowelGlyphs * kGlyphBytes)) == nullptr) return kHanNoMemory;
    if ((FinalFont = grab(kFinalGlyphs * kGlyphBytes)) == nullptr) return kHanNoMemory;
    if ((EnglishFont = grab(kEnglishBytes)) == nullptr) return kHanNoMemory;
    if ((SpecialFont = grab(kSpecialBytes)) == nullptr) return kHanNoMemory;
    if ((HanjaCache = static_cast<HanjaEntry*>(std::malloc(kHanjaEntries * sizeof(HanjaEntry)))) == nullptr)
        return kHanNoMemory;

    struct FontFile {
        const char* name;
        int missing, shortFile;
        uint8_t* parts[3];
        size_t sizes[3];
        int count;
    };
    const FontFile files[] = {
        {"hangul.fnt",
         kHanNoHangulFont,
         kHanShortHangulFont,
         {InitialFont, VowelFont, FinalFont},
         {kInitialGlyphs * kGlyphBytes, kVowelGlyphs * kGlyphBytes, kFinalGlyphs * kGlyphBytes},
         3},
        {"english.fnt", kHanNoEnglishFont, kHanShortEnglishFont, {EnglishFont}, {kEnglishBytes}, 1},
        {"special.fnt", kHanNoSpecialFont, kHanShortSpecialFont, {SpecialFont}, {kSpecialBytes}, 1},
    };
    // The fonts are read before graphics mode is entered, so a missing or short file is reported
    // with the screen mode untouched.
    for (const FontFile& file : files) {
        int result = ReadFontFile(file.name, file.parts, file.sizes, file.count);
        if (result != 0) {
            close_han();
            return result == 1 ? file.missing : file.shortFile;
        }
    }

    // malloc leaves the entries undefined; without this a leftover code could match and yield a
    // garbage glyph.
    for (int i = 0; i < kHanjaEntries; ++i) HanjaCache[i].code = 0;
    NextHanjaEntry = 0;

    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver != bgi::VGA) {
        close_han();
        return kHanBadAdapter;
    }
    // The EGA/VGA driver is part of the program, so no driver file has to be found.
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, DriverDir.c_str());
    if (bgi::graphresult() != bgi::grOk) {
        close_han();
        return kHanNoGraphics;
    }
    // Set only once initgraph has succeeded, so that close_han on the earlier failures does not
    // call closegraph.
    InGraphics = true;

    // The last cell must fit whole: on 640x480, (639 - 7) / 8 = 79 and (479 - 15) / 16 = 29. The
    // limits below keep a larger screen from indexing past the grid.
    HanMaxX = (bgi::getmaxx() - 7) / 8;
    HanMaxY = (bgi::getmaxy() - 15) / 16;
    if (HanMaxX >= kGridStride) HanMaxX = kGridStride - 1;
    if (HanMaxY >= kGridRows) HanMaxY = kGridRows - 1;
    for (int i = 0; i < kGridRows * kGridStride; ++i) HanGrid[i] = {' ', kSingle, 0, uint8_t(HanBg << 4 | HanFg)};
    reset_window_han();
    return kHanOk;
}

void close_han() {
    FreeBuffers();
    if (InGraphics) {
        bgi::closegraph();
        InGraphics = false;
    }
}

// Writes 16 bytes for a single-byte character, one per row, and 32 for a two-byte one; the
// caller's buffer must have room for that.
void GlyphOf(uint8_t first, uint8_t second, bool twoByte, uint8_t* glyph) {
    if (!twoByte) {
        std::memcpy(glyph, EnglishFont + first * 16, 16);
        return;
    }
    // Must be tested before the Hangul path, which would otherwise take 0xD4 as the first byte of
    // a syllable.
    if (first == 0xD4) {
        std::memcpy(glyph, SpecialFont + second * kGlyphBytes, kGlyphBytes);
        return;
    }
    uint16_t code = uint16_t(first << 8 | second);
    if (first >= 0xE0) {
        HanjaGlyph(code, glyph);
        return;
    }
    // A syllable is built by laying its initial, vowel and final glyphs over one another. Each is
    // already drawn in its place within the full cell, so a plain OR joins them.
    JamoGlyphs g = HangulGlyphs(code);
    const uint8_t* a = InitialFont + g.initial * kGlyphBytes;
    const uint8_t* b = VowelFont + g.vowel * kGlyphBytes;
    const uint8_t* c = FinalFont + g.final * kGlyphBytes;
    for (size_t i = 0; i < kGlyphBytes; ++i) glyph[i] = uint8_t(a[i] | b[i] | c[i]);
}
