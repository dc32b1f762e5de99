// HAN's line input on the screen: the cells its blinking cursor shows, also in a field that is full.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/han/han.h"
#include "launcher/han/han_text.h"
#include "pc/services/dos.h"
#include "pc/testing.h"
#include "tests/launcher/fixtures.h"
#include "tests/support/screen.h"

namespace launcher_test {
namespace {

// Both positions count cells: the screenshot is read from pixel (8 * kX, 16 * kY), here (80, 80).
// Ink and paper differ from the 15 on 0 that TearDown puts back, so a pixel left in those colours
// counts as wrong.
constexpr int kX = 10, kY = 5, kInk = 14, kPaper = 1;

struct FieldCase {
    const char* name;
    const char* text;  // Johab
    int width;
    bool hangul;
    const char* keys;  // typed before the screenshot
    // Counted in cells from the start of the field. On a two-byte character the cursor covers both
    // cells; on a single byte or past the text it covers one.
    int cursorCell, cursorCells;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class CursorCells : public testing::TestWithParam<FieldCase> {
protected:
    // Must stay declared before dir, which is initialised from it.
    const FontDir fonts{"HF"};
    const fs::path dir = fonts.Path();
    void TearDown() override {
        close_han();
        set_fg_han(15);
        set_bg_han(0);
    }
};

// The test fonts' glyphs are solid blocks and blanks: a cell shows ink where a character is and
// paper where there is none, the other way round under the cursor.
TEST_P(CursorCells, ShowTheCharacterUnderTheCursorWhole) {
    const FieldCase& c = GetParam();
    const fs::path shot = dir / "field.png";
    // The screenshot comes before Enter, while the field is still open and its cursor drawn.
    const std::string script = std::string(c.keys) + " shot:" + shot.string() + " Enter";
    pc::testing::Reset(script.c_str());
    const std::string dos = pc::dos::DosPath(dir.string());
    set_path_han(dos.c_str(), dos.c_str());
    ASSERT_EQ(init_han(), 0);
    set_fg_han(kInk);
    set_bg_han(kPaper);
    han_insert = 1;
    han_start_cursor = 0;
    c.hangul ? hangul_mode_han() : english_mode_han();
    char text[32];
    std::strcpy(text, c.text);
    ASSERT_EQ(getln_han(kX, kY, text, c.width, 0, ""), 28);

    const zqtest::Screen field(shot);
    ASSERT_FALSE(field.Empty());
    // Measured after the call because getln_han leaves the typed text in the buffer: the keys "r
    // k" make one syllable, so length is 2.
    const int length = int(std::strlen(text));
    for (int cell = 0; cell < c.width; ++cell) {
        const bool cursor = cell >= c.cursorCell && cell < c.cursorCell + c.cursorCells;
        // Text and cursor cancel each other. For "ab가" with the cursor on cells 2 and 3, cells 0
        // and 1 want ink and the other two paper. For "가" in four cells, cell 2 lies past the text
        // but under the cursor and wants ink, cell 3 paper.
        const int want = (cell < length) != cursor ? kInk : kPaper;
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) wrong += field.Index(8 * (kX + cell) + x, 16 * kY + y) != want;
        EXPECT_EQ(wrong, 0) << "cell " << cell;
    }
}

// In full_after_a_dropped_syllable the first four keys fill the four cells with two syllables, so
// the last key finds no room for a third and the cursor covers the second one whole.
INSTANTIATE_TEST_SUITE_P(Fields, CursorCells,
                         testing::Values(FieldCase{"full_of_syllables", J<"가나">, 4, false, "End", 2, 2},
                                         FieldCase{"full_ending_in_a_syllable", J<"ab가">, 4, false, "End", 2, 2},
                                         FieldCase{"full_after_a_dropped_syllable", "", 4, true, "r k s k E", 2, 2},
                                         FieldCase{"full_of_single_bytes", "abcd", 4, false, "End", 3, 1},
                                         FieldCase{"full_ending_in_a_single_byte", J<"가a">, 3, false, "End", 2, 1},
                                         FieldCase{"room_after_a_syllable", J<"가">, 4, false, "End", 2, 1},
                                         FieldCase{"on_a_syllable", J<"가나">, 6, false, "End Left", 2, 2},
                                         FieldCase{"composing", "", 6, true, "r k", 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace launcher_test
