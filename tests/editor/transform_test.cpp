// The whole-picture transforms, each against its definition, on the emulated screen.
#include <functional>

#include "tests/editor/screen_fixture.h"

namespace zq2 {
namespace {

// The terms weigh x and y differently, so a turned or mirrored picture shows: Source(1, 0) is 1
// but Source(0, 1) is 5. The remainder keeps each value a colour from 0 to 15.
int Source(int x, int y) { return (x + 5 * y + x * y) % 16; }

struct TransformCase {
    const char* name;
    int w, h;
    std::function<void()> apply;
    // the colour pixel (x, y) shows afterwards, in terms of the picture before
    std::function<int(int x, int y)> expected;
};

class Transforms : public FieldScreen {};

TEST_F(Transforms, EachMatchesItsDefinition) {
    // Entry c is the colour that c becomes. The pairs 1 and 4, 3 and 6, 7 and 8, 9 and 12, 11 and
    // 14 change places and the rest stay, so the table is its own inverse. Being static, it can be
    // read by a lambda that captures nothing.
    static const int kWin[16] = {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15};
    // Shifts wrap round: on 4 rows N gives row 3 the old row 0, as (3 + 1) % 4 is 0. The other
    // direction adds the size less one, (y + 2) % 3 for three rows, so that no remainder is taken
    // of a negative number.
    const TransformCase cases[] = {
        {"N on 4x4", 4, 4, ShiftUp, [](int x, int y) { return Source(x, (y + 1) % 4); }},
        {"N on 40x20 moves all 40 columns", 40, 20, ShiftUp, [](int x, int y) { return Source(x, (y + 1) % 20); }},
        {"M", 7, 3, ShiftDown, [](int x, int y) { return Source(x, (y + 2) % 3); }},
        {", on 40x20", 40, 20, ShiftLeft, [](int x, int y) { return Source((x + 1) % 40, y); }},
        {".", 7, 3, ShiftRight, [](int x, int y) { return Source((x + 6) % 7, y); }},
        {", on one column", 1, 5, ShiftLeft, Source},
        {"N on one row", 5, 1, ShiftUp, Source},
        {"1 repeats a row", 6, 5, [] { HorizInsert(1); }, [](int x, int y) { return Source(x, y <= 1 ? y : y - 1); }},
        {"1 on the last row", 6, 5, [] { HorizInsert(4); }, Source},
        {"2 on row 0 keeps the last row", 6, 5, [] { HorizDelete(0); },
         [](int x, int y) { return Source(x, y == 4 ? 4 : y + 1); }},
        {"2 on the last row", 6, 5, [] { HorizDelete(4); }, Source},
        {"3 repeats a column", 6, 5, [] { VertInsert(2); }, [](int x, int y) { return Source(x <= 2 ? x : x - 1, y); }},
        {"3 on the last column", 6, 5, [] { VertInsert(5); }, Source},
        {"4 deletes a column", 6, 5, [] { VertDelete(1); },
         [](int x, int y) {
             // Deleting column 1 of 6 gives the old columns 0, 2, 3, 4, 5, 5: those to the right
             // move in, and the last one also stays where it was.
             return Source(x < 1 ? x : x == 5 ? 5 : x + 1, y);
         }},
        {"4 on the last column", 6, 5, [] { VertDelete(5); }, Source},
        {"R keeps the middle column of an odd width", 5, 3, VertConvert, [](int x, int y) { return Source(4 - x, y); }},
        {"R", 6, 4, VertConvert, [](int x, int y) { return Source(5 - x, y); }},
        {"T", 4, 5, HorizConvert, [](int x, int y) { return Source(x, 4 - y); }},
        {"H turns a square to the left", 5, 5, Rotation, [](int x, int y) { return Source(4 - y, x); }},
        {"H turns only the left square of 40x20", 40, 20, Rotation,
         [](int x, int y) { return x < 20 ? Source(19 - y, x) : Source(x, y); }},
        {"B", 6, 4, ReverseField, [](int x, int y) { return 15 - Source(x, y); }},
        {"C", 6, 4, [] { ColorChange(3, 12); }, [](int x, int y) { return Source(x, y) == 3 ? 12 : Source(x, y); }},
        {"Ctrl-W", 6, 4, TcToWinColor, [](int x, int y) { return kWin[Source(x, y)]; }},
    };
    for (const auto& c : cases) {
        // Each case opens its own size and paints afresh, so no transform works on what the one
        // before left.
        Open(c.w, c.h);
        Paint(Source);
        c.apply();
        EXPECT_TRUE(Shows(c.expected)) << c.name;
    }
}

// A shift wraps, so n shifts over n rows change nothing; a row lost at the edge would show here.
TEST_F(Transforms, RepeatedGiveThePictureBack) {
    const TransformCase cases[] = {
        {"N four times on four rows", 5, 4,
         [] {
             for (int i = 0; i < 4; ++i) ShiftUp();
         },
         Source},
        {"M five times on five rows", 3, 5,
         [] {
             for (int i = 0; i < 5; ++i) ShiftDown();
         },
         Source},
        {", six times on six columns", 6, 2,
         [] {
             for (int i = 0; i < 6; ++i) ShiftLeft();
         },
         Source},
        {". three times on three columns", 3, 3,
         [] {
             for (int i = 0; i < 3; ++i) ShiftRight();
         },
         Source},
        {"H four times on a square", 8, 8,
         [] {
             for (int i = 0; i < 4; ++i) Rotation();
         },
         Source},
        {"B twice", 4, 4,
         [] {
             ReverseField();
             ReverseField();
         },
         Source},
        {"Ctrl-W twice", 4, 4,
         [] {
             // Relies on the exchange of colours being its own inverse: 3 becomes 6 and then 3
             // again.
             TcToWinColor();
             TcToWinColor();
         },
         Source},
    };
    for (const auto& c : cases) {
        Open(c.w, c.h);
        Paint(Source);
        c.apply();
        EXPECT_TRUE(Shows(c.expected)) << c.name;
    }
}

TEST_F(Transforms, CtrlWExchangesBlueAndRed) {
    Open(2, 1);
    // Literal colours check the exchange without the table used above.
    Paint([](int x, int) { return x == 0 ? 1 : 4; });
    TcToWinColor();
    EXPECT_EQ(At(0, 0), 4);
    EXPECT_EQ(At(1, 0), 1);
}

}  // namespace
}  // namespace zq2
