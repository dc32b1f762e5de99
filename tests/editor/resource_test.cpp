// The resource file ZQ2.ZQT as start-up takes it: a damaged one is refused with a word, before
// any of its pictures reaches the screen.
#include <gtest/gtest.h>

#include <functional>

#include "tests/editor/places.h"

namespace zq2test {
namespace {

// Damages a copy of the real resource file in one place per case, puts it in an otherwise empty
// working directory and starts the program with no keys. Refusal shows as status 255 with the
// message; acceptance shows as status 124, no output and the menu on screen. SetHeader overwrites
// a record's size fields and leaves its length alone, so header and data disagree.
std::string Resources() { return ReadFile(ZQ2_RESOURCES); }

// The stored width - 1 and height - 1 of the picture record at `offset`.
void SetHeader(std::string* bytes, size_t offset, int w1, int h1) {
    (*bytes)[offset] = char(w1 & 0xFF);
    (*bytes)[offset + 1] = char(w1 >> 8);
    (*bytes)[offset + 2] = char(h1 & 0xFF);
    (*bytes)[offset + 3] = char(h1 >> 8);
}

// A record takes 6 bytes plus height * 4 * bytes per row. A title-bar icon has 246 bytes, enough
// for 20x20 (6 + 20 * 4 * 3); a width of 41 needs 6 bytes per row, so 486, and would run into the
// next records.
TEST(ResourceFile, ADamagedFileEndsTheProgramWithAWord) {
    const struct {
        const char* what;
        std::function<void(std::string*)> damage;
    } cases[] = {
        {"cut in the second cursor", [](std::string* b) { b->resize(13000); }},
        {"cut before the cursors", [](std::string* b) { b->resize(12760); }},
        {"cut in the first menu icon", [](std::string* b) { b->resize(500); }},
        {"empty", [](std::string* b) { b->clear(); }},
        {"a menu icon wider than its record", [](std::string* b) { SetHeader(b, 806 * 3, 80, 39); }},
        {"the MS-Windows menu icons' last", [](std::string* b) { SetHeader(b, 5642 + 806 * 5, 39, 200); }},
        {"the MS-Windows tile", [](std::string* b) { SetHeader(b, 10478, 255, 255); }},
        {"a title-bar icon", [](std::string* b) { SetHeader(b, 11284 + 246, 40, 19); }},
        {"an MS-Windows title-bar icon", [](std::string* b) { SetHeader(b, 12022 + 2 * 246, 19, 40); }},
        {"a negative size", [](std::string* b) { SetHeader(b, 12760, -2, 23); }},
        {"the second cursor", [](std::string* b) { SetHeader(b, 12760 + 198, 15, 99); }},
    };
    for (const auto& c : cases) {
        WorkDir dir;
        std::string bytes = Resources();
        // The offsets in the table hold only for a file of this length.
        ASSERT_EQ(bytes.size(), 13156u);
        c.damage(&bytes);
        dir.Write("ZQ2.ZQT", bytes);
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "", .cwd = dir.Path()});
        EXPECT_EQ(r.status, 255) << c.what;
        EXPECT_EQ(r.out, "ZQ2.ZQT is damaged\n") << c.what;
    }
}

TEST(ResourceFile, AWholeFileIsTakenAsItIs) {
    WorkDir dir;
    std::string bytes = Resources();
    // 12x20 needs 6 + 20 * 4 * 2 = 166 of the cursor's 198 bytes, and bytes after the last record
    // do no harm.
    SetHeader(&bytes, 12760, 11, 19);  // a smaller cursor still fits its record
    dir.Write("ZQ2.ZQT", bytes + "tail");
    const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = "", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.shot.Index(200, 60), 1) << "the main menu";
}

}  // namespace
}  // namespace zq2test
