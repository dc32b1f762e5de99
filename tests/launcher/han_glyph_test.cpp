/*
 * Checks the arithmetic that turns two-byte Johab codes into glyph numbers of the fonts, and the
 * bytes of the J literals the other tests rely on. A Hangul code is split into three glyph
 * numbers, one per jamo, while a Hanja code gives a single index. The tests call plain functions
 * with fixed codes, so they need no machine, no font files and no order.
 */
#include <gtest/gtest.h>

#include <string>

#include "launcher/han/han_glyph.h"
#include "launcher/han/han_text.h"
#include "pc/services/johab.h"

namespace {

struct GlyphCase {
    const char* syllable;  // as UTF-8, for the message
    uint16_t code;
    // An index of 0 within a set stands for a missing jamo, so the number itself need not be 0:
    // "고" has no final and still expects 3 * 28 + 0 = 84.
    int initial, vowel, final;
};

class Composition : public testing::TestWithParam<GlyphCase> {};

// Expected glyph numbers: variant set * set size + jamo index, from the set tables.
TEST_P(Composition, PicksTheVariantSetsOfTheNeighbours) {
    JamoGlyphs g = HangulGlyphs(GetParam().code);
    EXPECT_EQ(g.initial, GetParam().initial) << GetParam().syllable;
    EXPECT_EQ(g.vowel, GetParam().vowel) << GetParam().syllable;
    EXPECT_EQ(g.final, GetParam().final) << GetParam().syllable;
}

// The code holds three 5-bit fields below its top bit. For "한", 0xD065, they are 20, 3 and 5,
// which give the indices 19, 1 and 4 and, with sets 5, 3 and 0, the glyphs 119, 67 and 4. A final
// moves the other two jamo to other sets: "가" uses sets 0 and 0, "각" 5 and 2. Fields that name no
// jamo, as in the last case, give 0.
INSTANTIATE_TEST_SUITE_P(Cases, Composition,
                         testing::Values(GlyphCase{"가", 0x8861, 0 * 20 + 1, 0 * 22 + 1, 0 * 28 + 0},
                                         GlyphCase{"각", 0x8862, 5 * 20 + 1, 2 * 22 + 1, 0 * 28 + 1},
                                         GlyphCase{"갑", 0x8873, 5 * 20 + 1, 2 * 22 + 1, 0 * 28 + 17},
                                         GlyphCase{"고", 0x89A1, 1 * 20 + 1, 0 * 22 + 9, 3 * 28 + 0},
                                         GlyphCase{"곡", 0x89A2, 6 * 20 + 1, 2 * 22 + 9, 3 * 28 + 1},
                                         GlyphCase{"구", 0x8A81, 2 * 20 + 1, 0 * 22 + 14, 3 * 28 + 0},
                                         GlyphCase{"과", 0x89C1, 3 * 20 + 1, 0 * 22 + 10, 0 * 28 + 0},
                                         GlyphCase{"나", 0x9061, 0 * 20 + 3, 1 * 22 + 1, 0 * 28 + 0},
                                         GlyphCase{"한", 0xD065, 5 * 20 + 19, 3 * 22 + 1, 0 * 28 + 4},
                                         GlyphCase{"의", 0xB781, 3 * 20 + 12, 1 * 22 + 20, 1 * 28 + 0},
                                         GlyphCase{"크", 0xC761, 1 * 20 + 16, 0 * 22 + 19, 3 * 28 + 0},
                                         GlyphCase{"흘", 0xD369, 6 * 20 + 19, 3 * 22 + 19, 3 * 28 + 8},
                                         GlyphCase{"ㅏ alone", 0x8461, 0, 1, 0},
                                         GlyphCase{"bad codes", 0x8000 | 21 << 10 | 31 << 5 | 18, 0, 0, 0}));

// A lead byte covers 188 characters: 78 with second bytes 0x31 to 0x7E, then 110 with 0x91 to
// 0xFE. The gap between the two ranges takes no numbers, so 0x7E gives 77 and 0x91 gives 78. A
// second byte below the first range gives -1.
TEST(Hanja, GlyphNumberFollowsTheLeadAndColumn) {
    EXPECT_EQ(HanjaGlyphNumber(0xE031), 0);
    EXPECT_EQ(HanjaGlyphNumber(0xE07E), 77);
    EXPECT_EQ(HanjaGlyphNumber(0xE091), 78);
    EXPECT_EQ(HanjaGlyphNumber(0xE0FE), 187);
    EXPECT_EQ(HanjaGlyphNumber(0xE131), 188);
    EXPECT_EQ(HanjaGlyphNumber(0xF9FE), 25 * 188 + 187);
    EXPECT_EQ(HanjaGlyphNumber(0xE030), -1);
}

// The compiler's conversion of the program's texts agrees with the DOS layer's.
TEST(JohabLiteral, AgreesWithTheConverter) {
    struct {
        const char* johab;
        const char* utf8;
    } cases[] = {
        {J<"가">, "가"},
        {J<"힣">, "힣"},
        {J<"<Talvine> 프로그램 실행기 %4.2f">, "<Talvine> 프로그램 실행기 %4.2f"},
        {J<"캐드 / 3 차원">, "캐드 / 3 차원"},
        {J<"닭 읽 값 뷁">, "닭 읽 값 뷁"},
        {J<"a\nb">, "a\nb"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(c.johab), pc::johab::FromUtf8(c.utf8)) << c.utf8;
}

}  // namespace
