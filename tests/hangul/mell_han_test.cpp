// The demonstration program's build: fonts read from three files, its own start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hangul/mell_han.h"
#include "pc/services/dos.h"
#include "tests/hangul/screen.h"

namespace {

namespace fs = std::filesystem;
// Writes font files with known bytes, loads them with LoadHan and checks where the bytes land in
// the global font arrays. One test compares the arrays byte by byte for full, long, short, empty
// and missing files; another sets a few bits in otherwise blank fonts and finds them again as
// pixels. The Hangul file is split over three arrays at offsets 0, 5120 and 7936. The fixture
// clears the arrays first, so a byte that was not loaded reads as zero.
constexpr int kMissing = -1;

// Yields 1 to 251, never 0, so loaded bytes differ from cleared ones. Salt 1 gives 2 at k = 0 and
// 30 at k = 9. The pattern repeats after 251 bytes, and neither 5120 nor 7936 is a multiple of
// that, so data loaded from the wrong one of these offsets shows.
unsigned char FileByte(int salt, size_t k) { return static_cast<unsigned char>((k * 31 + salt) % 251 + 1); }

class FontFiles : public testing::Test {
protected:
    void SetUp() override {
        OpenScreen();
        // Tests run in parallel processes: a directory of each test's own, under a name that is
        // a DOS name already, so that no alias of it shifts as other tests come and go.
        dir_ = fs::path(testing::TempDir()) / ("M" + std::to_string(getpid() % 10000000));
        // Also drops the files of the previous case when a test calls SetUp again; otherwise a
        // file meant to be missing would still be there.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (unsigned char* font : {HanGothic1, HanGothic2, HanGothic3, EnglishMyungjo, SpecFont})
            std::memset(font, 0, FontSize(font));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Looks the size up by address, because an array in the SetUp loop has decayed to a pointer
    // and sizeof would give the pointer's size. A pointer that matches none of the four is taken
    // for SpecFont.
    static size_t FontSize(const unsigned char* font) {
        if (font == HanGothic1) return sizeof HanGothic1;
        if (font == HanGothic2) return sizeof HanGothic2;
        if (font == HanGothic3) return sizeof HanGothic3;
        if (font == EnglishMyungjo) return sizeof EnglishMyungjo;
        return sizeof SpecFont;
    }

    // Writes a file of `size` bytes (none for kMissing) and gives its DOS name.
    std::string Make(const char* name, int size, int salt) {
        const fs::path path = dir_ / name;
        // Size 0 still creates an empty file, which LoadHan accepts, whereas kMissing creates none
        // and must make it fail. The name is returned either way.
        if (size != kMissing) {
            std::vector<unsigned char> bytes(size);
            for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = FileByte(salt, k);
            Write(path, bytes);
        }
        return pc::dos::DosPath(path.string());
    }
    std::string MakeExact(const char* name, const std::vector<unsigned char>& bytes) {
        Write(dir_ / name, bytes);
        return pc::dos::DosPath((dir_ / name).string());
    }
    static void Write(const fs::path& path, const std::vector<unsigned char>& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        // A fatal assertion needs a void function and leaves just this one; the caller carries on.
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    fs::path dir_;
};

// Part of a font that holds bytes [from, from + size) of a file of `fileSize` bytes.
testing::AssertionResult Holds(const unsigned char* font, size_t size, int salt, size_t from, int fileSize) {
    // The test against from comes first because the subtraction is unsigned and would wrap. For a
    // 6000-byte file, the part at 5120 gets 880 bytes and the part at 7936 gets none.
    const size_t loaded = fileSize <= static_cast<int>(from) ? 0 : std::min(size, fileSize - from);
    for (size_t k = 0; k < size; ++k) {
        const unsigned char want = k < loaded ? FileByte(salt, from + k) : 0;
        if (font[k] != want)
            return testing::AssertionFailure() << "byte " << k << " is " << int(font[k]) << ", want " << int(want);
    }
    return testing::AssertionSuccess();
}

TEST_F(FontFiles, LoadHanReadsWhatTheFilesHold) {
    struct Case {
        const char* name;
        int han, eng, etc, result;
        // These show the loading order: a missing file stops the load with -1, but what was read
        // before it stays in memory. With the English file missing, the Hangul fonts are filled
        // and the special font is still zero.
        int hanRead, engRead, etcRead;  // bytes expected in memory from each file
    } const cases[] = {
        {"all three", 11520, 1536, 4096, 0, 11520, 1536, 4096},
        {"longer files", 12000, 2000, 5000, 0, 11520, 1536, 4096},
        {"hangul missing", kMissing, 1536, 4096, -1, 0, 0, 0},
        {"english missing", 11520, kMissing, 4096, -1, 11520, 0, 0},
        {"special missing", 11520, 1536, kMissing, -1, 11520, 1536, 0},
        {"short hangul", 6000, 1536, 4096, 0, 6000, 1536, 4096},
        {"short english and special", 11520, 100, 33, 0, 11520, 100, 33},
        {"empty files", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Clears the fonts and the directory between cases, since GoogleTest itself calls SetUp
        // just once per test.
        SetUp();
        const std::string han = Make("MELL_HAN.DFT", c.han, 1);
        const std::string eng = Make("MELL_ENG.DFT", c.eng, 2);
        const std::string etc = Make("MELL_ETC.DFT", c.etc, 3);
        EXPECT_EQ(LoadHan(han.c_str(), eng.c_str(), etc.c_str()), c.result) << c.name;
        EXPECT_TRUE(Holds(HanGothic1, sizeof HanGothic1, 1, 0, c.hanRead)) << c.name;
        EXPECT_TRUE(Holds(HanGothic2, sizeof HanGothic2, 1, 5120, c.hanRead)) << c.name;
        EXPECT_TRUE(Holds(HanGothic3, sizeof HanGothic3, 1, 7936, c.hanRead)) << c.name;
        EXPECT_TRUE(Holds(EnglishMyungjo, sizeof EnglishMyungjo, 2, 0, c.engRead)) << c.name;
        EXPECT_TRUE(Holds(SpecFont, sizeof SpecFont, 3, 0, c.etcRead)) << c.name;
    }
}

// Each component of 한 gets one row of its own in the file: initial ㅎ of set 5, medial ㅏ of
// set 3, final ㄴ of set 0; the engine overlays them from the file's layout.
TEST_F(FontFiles, DrawsSyllablesFromTheLoadedSets) {
    std::vector<unsigned char> han(11520, 0), eng(1536, 0), etc(4096, 0);
    // A glyph takes 32 bytes, 16 rows of two, so the sets hold 20, 22 and 28 glyphs. The offsets
    // come to 3808, 7264 and 8064.
    const size_t initial = 5 * 640 + 19 * 32, medial = 5120 + 3 * 704 + 1 * 32, final = 7936 + 0 * 896 + 4 * 32;
    han[initial + 0] = 0xFF;
    // Byte 3 is the right half of row 1, so the medial inks pixels 8 to 15 there. The initial has
    // the left half of row 0, and the final the outer four pixels on both sides of row 2.
    han[medial + 3] = 0xFF;
    han[final + 4] = 0xF0;
    han[final + 5] = 0x0F;
    eng[('A' - 0x20) * 16 + 15] = 0x81;
    // The last byte of the last special glyph: its lowest bit is the bottom right pixel of the
    // cell, drawn below through code 0xD4FF.
    etc[127 * 32 + 31] = 0x01;
    const std::string h = MakeExact("MELL_HAN.DFT", han), e = MakeExact("MELL_ENG.DFT", eng),
                      s = MakeExact("MELL_ETC.DFT", etc);
    ASSERT_EQ(LoadHan(h.c_str(), e.c_str(), s.c_str()), 0);
    InitHan();
    EXPECT_EQ(EngFont, EnglishMyungjo);
    EXPECT_EQ(HanFont1, HanGothic1);
    EXPECT_EQ(HanFont2, HanGothic2);
    EXPECT_EQ(HanFont3, HanGothic3);
    ForColor = 14;
    BkColor = 2;
    HputsXY(5, 50, Johab("한A").c_str());
    HputchXY(20, 50, 0xD4FF);
    auto ink = [](int x, int y) { return Pixel(x, y) == 14; };
    for (int px = 0; px < 16; ++px) {
        EXPECT_EQ(ink(40 + px, 50), px < 8) << px;
        EXPECT_EQ(ink(40 + px, 51), px >= 8) << px;
        EXPECT_EQ(ink(40 + px, 52), px < 4 || px >= 12) << px;
        EXPECT_FALSE(ink(40 + px, 53)) << px;
    }
    // A follows the two-column 한, so it starts at column 7, pixel 56, and its bottom row is 50 +
    // 15 = 65.
    for (int px = 0; px < 8; ++px) EXPECT_EQ(ink(56 + px, 65), px == 0 || px == 7) << px;
    EXPECT_TRUE(ink(160 + 15, 65));
    EXPECT_TRUE(AreaIs(160, 50, 16, 15, 2));
}

TEST_F(FontFiles, InitHanSetsTheDefaultsAndLinesUseTheShortTable) {
    // 9 is none of the expected defaults, so a variable that InitHan skipped would fail its check.
    ForColor = BkColor = LineColor = Attr = 9;
    InitHan();
    EXPECT_EQ(ForColor, 15);
    EXPECT_EQ(BkColor, 0);
    EXPECT_EQ(LineColor, 3);
    EXPECT_EQ(Attr, 0);
    EXPECT_EQ(CardType, 0);
    LineColor = 5;
    // This table has one entry per primitive, so the vertical line sits at 1 and the horizontal at
    // 2 for CardType 0.
    Scr[CardType + 1](100, 300, 4);
    Scr[CardType + 2](200, 300, 4);
    EXPECT_TRUE(AreaIs(100, 300, 1, 4, 5));
    EXPECT_TRUE(AreaIs(200, 300, 4, 1, 5));
    EXPECT_EQ(Scr[0], &VGAPutImage);
}

}  // namespace
