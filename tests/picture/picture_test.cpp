/*
 * Checks the stored form of 16-colour pictures and the compiler that builds such records from text
 * sources. Encode turns pixels into a header, bit planes and two spare bytes, Decode reads them
 * back, and RecordSize must agree with the length Encode produces. CompileSource follows includes
 * and offsets through files written to a temporary folder, and returns either the pictures with
 * their joined bytes or an error text.
 */
#include "tools/picture/picture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;

// The size is 4 header bytes, 4 planes of whole bytes for each row, and 2 spare bytes. A width of
// 20 needs 3 bytes per plane row, so 20x20 takes 4 + 3 * 4 * 20 + 2 = 246.
TEST(PictureRecord, SizesOfTheStoredForm) {
    const struct {
        int w, h;
        size_t bytes;
    } cases[] = {
        {2, 2, 14},    {16, 16, 134}, {20, 20, 246},    {16, 32, 262},
        {32, 32, 518}, {40, 40, 806}, {100, 100, 5206}, {201, 201, 20910},
    };
    for (const auto& c : cases) EXPECT_EQ(picture::RecordSize(c.w, c.h), c.bytes) << c.w << "x" << c.h;
}

TEST(PictureRecord, PlanesComeHighFirstAndLeftmostPixelIsBit7) {
    // Colours 8, 4, 2 and 1 each light a single plane, so a swapped plane or bit order shows at
    // once. The ninth pixel forces a second byte in each plane row.
    picture::Picture p{9, 1, {0x8, 0x4, 0x2, 0x1, 0, 0, 0, 0, 0xF}};
    const auto rec = picture::Encode(p);
    ASSERT_EQ(rec.size(), 6u + 1 * 4 * 2);
    EXPECT_EQ(rec[0], 8);  // width - 1
    EXPECT_EQ(rec[2], 0);  // height - 1
    // plane 3 row, plane 2 row, plane 1 row, plane 0 row; pixel 8 sets bit 7 of each second byte
    const uint8_t rows[] = {0x80, 0x80, 0x40, 0x80, 0x20, 0x80, 0x10, 0x80};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(rec[4 + i], rows[i]) << i;
    EXPECT_EQ(rec[12], 0);
    EXPECT_EQ(rec[13], 0);
}

TEST(PictureRecord, RoundTripAndShortInput) {
    picture::Picture p{13, 3, {}};
    // Steps of 7 modulo 16 pass through all 16 colours, so each plane gets both set and clear
    // bits.
    for (int i = 0; i < 13 * 3; ++i) p.pixels.push_back(uint8_t(i * 7 % 16));
    const auto rec = picture::Encode(p);
    const tools::Result<picture::Picture> back = picture::Decode(rec.data(), rec.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, p.pixels);
    // The spare bytes are not needed; one byte of pixels less is.
    EXPECT_TRUE(picture::Decode(rec.data(), rec.size() - 2));
    // The record has 30 bytes: 4 of header, 24 of pixels and 2 spare. 28 still hold the whole
    // picture, 27 do not.
    EXPECT_FALSE(picture::Decode(rec.data(), rec.size() - 3));
    const uint8_t negative[] = {0xFF, 0xFF, 0, 0};
    EXPECT_FALSE(picture::Decode(negative, sizeof negative));
}

class Source : public ::testing::Test {
protected:
    zqtest::WorkDir dir;
    std::string Write(const std::string& name, const std::string& text) {
        dir.Write(name, text);
        return (dir / name).string();
    }
};

TEST_F(Source, OffsetsIncludesAndMaps) {
    Write("two.pic", "picture 2 1\n12  # a row\n");
    const auto main = Write("main.pic", "at 4\ninclude two.pic\ninclude two.pic map 0FE3456789ABCDEF\n");
    const tools::Result<picture::Compiled> compiled = picture::CompileSource(main);
    ASSERT_TRUE(compiled) << compiled.Error();
    const picture::Compiled& c = *compiled;
    ASSERT_EQ(c.pictures.size(), 2u);
    // The map's digit at position n replaces colour n: position 1 holds F and position 2 holds E,
    // so the row 12 becomes FE.
    EXPECT_EQ(c.pictures[1].pixels, (std::vector<uint8_t>{0xF, 0xE}));
    EXPECT_EQ(c.bytes.size(), 4 + 2 * picture::RecordSize(2, 1));
    EXPECT_EQ(c.bytes[0], 0);
    EXPECT_EQ(c.bytes[4], 1);  // the first record starts at the offset
}

TEST_F(Source, ErrorsNameFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"picture 2 2\n12\n", ":3: picture ends 1 rows short"},
        {"picture 2 1\n1G\n", ":2: not a hex digit: G"},
        {"picture 2 1\n123\n", ":2: row is not 2 digits wide"},
        {"picture 2 1\n12\nat 3\n", ":3: offset 3 lies behind"},
        {"draw 2 2\n", ":1: unknown directive: draw"},
        {"include nothere.pic\n", "nothere.pic: cannot be read"},
        {"include self.pic\n", "includes nest too deep"},
    };
    // Each case overwrites self.pic, so the last one includes itself and must end at the nesting
    // limit. A picture cut short is reported on the line after the last one, where the missing row
    // was expected.
    for (const auto& c : cases) {
        const auto path = Write("self.pic", c.text);
        const tools::Result<picture::Compiled> out = picture::CompileSource(path);
        EXPECT_FALSE(out) << c.text;
        // Only part of the text is compared, because the path of the temporary folder differs from
        // run to run.
        EXPECT_NE(out.Error().find(c.message), std::string::npos) << out.Error();
    }
}

}  // namespace
