// Codes, composition and style, checked on tagged fonts: every component glyph carries its
// variant set and number, so the composed buffer tells which glyphs were taken.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "hangul/han_engine.h"
#include "tests/hangul/screen.h"

namespace {

// Lies outside the set numbers in use, 0 to 7, so a blank part can never equal a real choice.
constexpr unsigned kNone = 99;

struct Choice {
    unsigned set = kNone, glyph = 0;
    friend bool operator==(Choice, Choice) = default;
};
std::ostream& operator<<(std::ostream& os, Choice c) {
    return c.set == kNone ? os << "blank" : os << "set " << c.set << " glyph " << c.glyph;
}

struct Taken {
    Choice initial, medial, final;
    friend bool operator==(const Taken&, const Taken&) = default;
};
std::ostream& operator<<(std::ostream& os, const Taken& t) {
    return os << "{" << t.initial << "; " << t.medial << "; " << t.final << "}";
}

// Initial glyphs mark bytes 0-1, medial 2-3, final 4-5 with (0x80 | set, glyph); glyph 0 blank.
class TaggedFonts {
public:
    // Points the engine's Hangul fonts at the tagged sets.
    static void Use() {
        // Built on the first call and kept until the program ends, because the engine holds bare
        // pointers into these arrays.
        static const TaggedFonts fonts;
        HanFont1 = fonts.initial_.data();
        HanFont2 = fonts.medial_.data();
        HanFont3 = fonts.final_.data();
    }

    // Tells which glyphs the last MakeGlyph combined. It must be called before anything else
    // writes to FontBuffer.
    static Taken Read() { return {Decode(0), Decode(2), Decode(4)}; }

private:
    TaggedFonts() {
        // The three parts write their tags at different bytes, 0, 2 and 4, so they stay readable
        // after being merged in one buffer.
        Tag(initial_.data(), 8, 20, 0);
        Tag(medial_.data(), 4, 22, 2);
        Tag(final_.data(), 4, 28, 4);
    }
    static void Tag(unsigned char* font, int sets, int glyphs, int at) {
        for (int set = 0; set < sets; ++set) {
            // Starts at 1 so that glyph 0 of each set keeps the zeros it was initialized with and
            // reads back as blank.
            for (int g = 1; g < glyphs; ++g) {
                unsigned char* glyph = font + (set * glyphs + g) * 32;
                // The high bit keeps set 0 apart from a blank. Initial set 5, glyph 19 lies at (5
                // * 20 + 19) * 32 = 3808 and holds 0x85 and 19.
                glyph[at] = static_cast<unsigned char>(0x80 | set);
                glyph[at + 1] = static_cast<unsigned char>(g);
            }
        }
    }
    static Choice Decode(int at) {
        if (FontBuffer[at] == 0) return {};
        return {FontBuffer[at] & 0x7Fu, FontBuffer[at + 1]};
    }

    std::array<unsigned char, 8 * 20 * 32> initial_{};
    std::array<unsigned char, 4 * 22 * 32> medial_{};
    std::array<unsigned char, 4 * 28 * 32> final_{};
};

// The parts are code indices, not glyph numbers: 1 is the fill for initial and final, 2 for the
// medial.
unsigned Syllable(unsigned i, unsigned m, unsigned f) { return 0x8000 | i << 10 | m << 5 | f; }

class Glyph : public testing::Test {
protected:
    void SetUp() override { OpenScreen(); }
};

struct ExampleCase {
    const char* name;
    unsigned code;
    Taken taken;
};

TEST_F(Glyph, ExamplesTakeTheirVariantSets) {
    const ExampleCase cases[] = {
        {"han", 0xD065, {{5, 19}, {3, 1}, {0, 4}}},   {"geul", 0x8B69, {{6, 1}, {2, 19}, {3, 8}}},
        {"bwelk", 0xA6CA, {{7, 8}, {3, 16}, {2, 9}}}, {"fill initial", 0x8461, {{}, {0, 1}, {}}},
        {"empty syllable", 0x8441, {{}, {}, {}}},
    };
    TaggedFonts::Use();
    for (const ExampleCase& c : cases) {
        // The size returned is that of a full 16 by 16 glyph, 32 bytes, even for the empty
        // syllable, whose glyph is blank.
        EXPECT_EQ(MakeGlyph(c.code), 32) << c.name;
        EXPECT_EQ(TaggedFonts::Read(), c.taken) << c.name;
    }
}

// The variant rules written out on their own: shape group and final set of every vowel.
enum Group { kVertical, kUpper, kLower, kWithO, kWithU };
struct VowelRule {
    unsigned medial, glyph;
    Group group;
    unsigned finalSet;
};
// The medial codes skip 8, 9, 16, 17, 24 and 25, while the glyph numbers run from 1 to 21 without
// a gap; hence both are written out.
constexpr VowelRule kVowels[] = {
    {3, 1, kVertical, 0},   {4, 2, kVertical, 2},  {5, 3, kVertical, 0},  {6, 4, kVertical, 2}, {7, 5, kVertical, 1},
    {10, 6, kVertical, 2},  {11, 7, kVertical, 1}, {12, 8, kVertical, 2}, {13, 9, kUpper, 3},   {14, 10, kWithO, 0},
    {15, 11, kWithO, 2},    {18, 12, kWithO, 1},   {19, 13, kUpper, 3},   {20, 14, kLower, 3},  {21, 15, kWithU, 1},
    {22, 16, kWithU, 2},    {23, 17, kWithU, 1},   {26, 18, kLower, 3},   {27, 19, kUpper, 3},  {28, 20, kWithO, 1},
    {29, 21, kVertical, 1},
};

// Works out the choice from the rules alone, without the engine. A null vowel stands for the
// medial fill, and a part left at its default is expected blank.
Taken Expected(unsigned i, const VowelRule* v, unsigned f) {
    constexpr unsigned kOpenSet[] = {0, 1, 2, 3, 4};
    // Both tables are indexed by Group. With a final, the five groups fall into three sets: kUpper
    // and kLower share 6, kWithO and kWithU share 7.
    constexpr unsigned kClosedSet[] = {5, 6, 6, 7, 7};
    const bool closed = f != 1;
    Taken t;
    if (i != 1) {
        const unsigned set = v == nullptr ? 0 : closed ? kClosedSet[v->group] : kOpenSet[v->group];
        t.initial = {set, i - 1};
    }
    if (v != nullptr) {
        const bool plain = i == 1 || i == 2 || i == 17;  // fill, ㄱ, ㅋ
        // The initial picks the even or odd set and a final adds 2. For 한, ㅎ is not plain and ㄴ
        // closes the syllable, giving set 3; for 글, ㄱ is plain, giving set 2.
        t.medial = {(plain ? 0u : 1u) + (closed ? 2u : 0u), v->glyph};
    }
    // Index 18 is no final, so the glyph numbers above it move down by one: 17 is glyph 16 and 19
    // is glyph 17.
    if (closed) t.final = {v == nullptr ? 0 : v->finalSet, f < 18 ? f - 1 : f - 2};
    return t;
}

TEST_F(Glyph, EverySyllableFollowsTheVariantRules) {
    TaggedFonts::Use();
    std::vector<const VowelRule*> vowels = {nullptr};
    for (const VowelRule& v : kVowels) vowels.push_back(&v);
    int checked = 0;
    for (unsigned i = 1; i <= 20; ++i) {
        for (const VowelRule* v : vowels) {
            for (unsigned f = 1; f <= 29; ++f) {
                if (f == 18) continue;
                // Without a vowel the medial field holds 2, its fill code, which is valid, unlike
                // 1.
                const unsigned code = Syllable(i, v ? v->medial : 2, f);
                ASSERT_EQ(MakeGlyph(code), 32) << std::hex << code;
                ASSERT_EQ(TaggedFonts::Read(), Expected(i, v, f)) << std::hex << code;
                ++checked;
            }
        }
    }
    // Counts 20 initials, 21 vowels and the fill, and 28 finals, so a loop that leaves out
    // combinations is noticed.
    EXPECT_EQ(checked, 20 * 22 * 28);
}

TEST_F(Glyph, CodesThatDrawNothingLeaveTheBuffer) {
    const unsigned codes[] = {
        0x001F,  // control character
        0x00A0,  // past the English font
        0xD400,
        0xD47F,
        0xD420,              // special lead with a low byte below 0x80
        0xD41F,              // second byte below 0x20
        Syllable(2, 3, 18),  // final index 18
        Syllable(2, 3, 0),
        Syllable(2, 3, 30),
        Syllable(21, 3, 1),
        Syllable(0, 3, 1),  // initial out of range
        Syllable(2, 8, 1),
        Syllable(2, 1, 1),
        Syllable(2, 30, 1),  // medial no vowel
    };
    TaggedFonts::Use();
    for (unsigned code : codes) {
        // A pattern that is neither blank nor a tag, so that clearing the buffer shows up as well
        // as drawing in it.
        std::memset(FontBuffer, 0x5A, sizeof FontBuffer);
        EXPECT_EQ(MakeGlyph(code), 0) << std::hex << code;
        for (unsigned char b : FontBuffer) ASSERT_EQ(b, 0x5A) << std::hex << code;
    }
}

TEST_F(Glyph, EnglishAndSpecialGlyphsComeFromTheirFonts) {
    struct Case {
        unsigned code;
        int size;
        const unsigned char* glyph;
    } const cases[] = {
        {'A', 16, EngFont + ('A' - 0x20) * 16},
        {0x7F, 16, EngFont + 95 * 16},
        {0x20, 16, EngFont},
        {0xD480, 32, SpecFont},
        {0xD4FF, 32, SpecFont + 127 * 32},
    };
    for (const Case& c : cases) {
        std::memset(FontBuffer, 0x5A, sizeof FontBuffer);
        ASSERT_EQ(MakeGlyph(c.code), c.size) << std::hex << c.code;
        EXPECT_EQ(std::memcmp(FontBuffer, c.glyph, c.size), 0) << std::hex << c.code;
        if (c.size == 16) {
            // The pattern byte just past the glyph must survive: an English glyph may not touch
            // the second half of the buffer.
            EXPECT_EQ(FontBuffer[16], 0x5A) << "an English glyph is 16 bytes";
        }
    }
}

TEST_F(Glyph, ReverseInvertsTheGlyphsBytes) {
    struct Case {
        unsigned char attr;
        // inverted is how many leading bytes must change. Bit 0 of attr alone switches reversal
        // on, as 0xFE leaves all bytes as they were. Size 16 limits it to 16 bytes; the odd size 7
        // is treated as a full 32.
        int size, inverted;
    } const cases[] = {{0x01, 16, 16}, {0x01, 32, 32}, {0x01, 7, 32}, {0x00, 32, 0}, {0xFE, 32, 0}};
    for (const Case& c : cases) {
        // Filled anew for each case, since SetFontStyle changes the buffer in place. The values
        // differ from byte to byte, so a shifted result would show too.
        for (int k = 0; k < 32; ++k) FontBuffer[k] = static_cast<unsigned char>(k * 7);
        Attr = c.attr;
        SetFontStyle(c.size);
        for (int k = 0; k < 32; ++k) {
            const auto plain = static_cast<unsigned char>(k * 7);
            // The complement is computed as an int, so it is cast back to a byte before the
            // comparison.
            ASSERT_EQ(FontBuffer[k], k < c.inverted ? static_cast<unsigned char>(~plain) : plain)
                << "attr " << int(c.attr) << " size " << c.size << " byte " << k;
        }
    }
}

}  // namespace
