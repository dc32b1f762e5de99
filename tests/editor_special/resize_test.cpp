// Resize-and-save: the shown pictures cut anew in a grid of another size and gap.
#include "tests/editor_special/special_fixture.h"

namespace zq2 {
namespace {

// The pictures of a file of w x h records.
struct Pictures {
    int w, h;
    std::string bytes;
    // A partial record at the end is not counted. This holds only for a file with pictures of a
    // single size, since each record is found by multiplying.
    int Count() const { return int(bytes.size()) / Size(); }
    int Size() const { return 6 + h * 4 * ((w + 7) / 8); }
    // The width is stored less one, low byte first. The casts keep bytes above 127 from turning
    // negative where char is signed.
    int Width(int k) const { return uint8_t(bytes[k * Size()]) + (uint8_t(bytes[k * Size() + 1]) << 8) + 1; }
    int Pixel(int k, int x, int y) const {
        const int b = (w + 7) / 8;
        int v = 0;
        for (int plane = 0; plane < 4; ++plane) {
            // Pixels start after 4 bytes, and each row holds its four planes one after the other.
            // In a 20-wide picture, x 9 of row 2 is bit 6 of byte 4 + 24 + plane * 3 + 1; the
            // first plane gives the highest bit.
            const uint8_t byte = uint8_t(bytes[k * Size() + 4 + y * 4 * b + plane * b + x / 8]);
            v = v << 1 | (byte >> (7 - x % 8) & 1);
        }
        return v;
    }
};

class ResizeAndSave : public SpecialScreen {
protected:
    Pictures Read(const char* name, int w, int h) const { return {w, h, ReadFile(Path(name))}; }
    // A number typed into a field of `length` columns: a field that fills up takes it at once.
    static std::string Number(int n, int length) {
        const std::string digits = std::to_string(n);
        // "200" fills a field of length 4 and is taken at once, while "20" still needs Enter. A
        // needless Enter would answer the next question.
        return "\"" + digits + "\" " + (int(digits.size()) < length - 1 ? "Enter " : "");
    }
    // The keys of the whole dialog: size, gap, file name, range.
    static std::string Keys(int w, int h, int gap, const char* name, int a, int b) {
        return Number(w, 4) + Number(h, 4) + Number(gap, 4) + "\"" + name + "\" Enter " + Number(a, 5) + Number(b, 5);
    }
};

// Gives 1 to 15 and never 0, so that a copied pixel differs from the empty colour. Colours repeat
// from picture 15 on.
int Colour(int i) { return i % 15 + 1; }

TEST_F(ResizeAndSave, FourPicturesBecomeOne) {
    // Start comes before ShowSet because it resets the records that ShowSet fills. The keys wait
    // until the dialog reads them.
    Start(Keys(40, 40, 0, "BIG.ZQ2", 1, 1));
    ShowSet("A.ZQ2", 20, 20, 0, 22, Colour);
    ASSERT_EQ(E.Column, 11);
    ASSERT_TRUE(Returns(OtherSizeSet));
    const Pictures big = Read("BIG.ZQ2", 40, 40);
    ASSERT_EQ(big.Count(), 1);
    EXPECT_EQ(big.Width(0), 40);
    // With 11 columns and no gap, box 11 lies right under box 0, so the new picture covers boxes
    // 0, 1, 11 and 12. Pixel (25, 30) comes from box 1 * 11 + 1 = 12.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(big.Pixel(0, x, y), Colour(y / 20 * 11 + x / 20)) << x << ", " << y;
    EXPECT_STREQ(F.Name, "BIG.ZQ2");
    EXPECT_EQ(F.X, 40);
    EXPECT_EQ(F.Num, 1);
    EXPECT_EQ(F.Start, 0);
    EXPECT_EQ(E.Gap, 0);
    EXPECT_EQ(E.Saved, 1);
    EXPECT_FALSE(fs::exists(Path("A.ZQ2"))) << "the set that was edited is not written";
}

TEST_F(ResizeAndSave, WhatLiesOutsideTheOldPicturesIsColourZero) {
    // 20 x 20 pictures with outlined gaps of 3; the new picture spans two of them and the gaps.
    Start(Keys(43, 30, 3, "NEW.ZQ2", 1, 1));
    ShowSet("A.ZQ2", 20, 20, 3, 3, [](int i) { return i + 9; });
    // The gap really has something drawn in it, so the zeros read back below show that outlines
    // are not copied.
    ASSERT_EQ(bgi::getpixel(387, 40), unsigned(DARKGRAY)) << "an outline";
    ASSERT_TRUE(Returns(OtherSizeSet));
    const Pictures p = Read("NEW.ZQ2", 43, 30);
    ASSERT_EQ(p.Count(), 1);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 43; ++x) {
            // 43 columns are 20 of the first picture, 3 of the gap and 20 of the second. Rows from
            // 20 on lie below both.
            const int want = y >= 20 ? 0 : x < 20 ? 9 : x < 23 ? 0 : 10;
            ASSERT_EQ(p.Pixel(0, x, y), want) << x << ", " << y;
        }
}

TEST_F(ResizeAndSave, StopsAtTheFirstBoxBelowTheScreen) {
    // 200 x 200 boxes in one column: the second ends at row 435, the third would pass 479.
    Start(Keys(200, 200, 3, "HUGE.ZQ2", 1, 10));
    ShowSet("A.ZQ2", 40, 40, 3, 10, Colour);
    ASSERT_TRUE(Returns(OtherSizeSet));
    const Pictures p = Read("HUGE.ZQ2", 200, 200);
    EXPECT_EQ(p.Count(), 2);
    EXPECT_EQ(p.Pixel(0, 0, 0), Colour(0));
    // Old boxes are 43 pixels apart, six to a row, so (43, 43) is the corner of box 7 and (129,
    // 43) that of box 9, the last one.
    EXPECT_EQ(p.Pixel(0, 43, 43), Colour(7));
    EXPECT_EQ(p.Pixel(0, 43 * 3, 43), Colour(9));
    EXPECT_EQ(p.Pixel(0, 43 * 4, 43), 0) << "there is no box 10";
    // The second new box starts 203 rows down, while the two old rows end within the first 86.
    EXPECT_EQ(p.Pixel(1, 0, 0), 0) << "below the old boxes";
    EXPECT_EQ(F.X, 200);
    EXPECT_EQ(F.Num, 2);
}

TEST_F(ResizeAndSave, OverwriteLeavesNoBackupAppendAddsToTheFile) {
    const struct {
        const char* choice;
        int pictures;
    } cases[] = {{"o", 3}, {"O", 3}, {"a", 8}, {"A", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        fs::remove(Path("A.ZQ2"));  // the new set's name is free, so that its save asks nothing
        Start(Keys(20, 20, 3, "A.ZQ2", 1, 3) + c.choice);
        ShowSet("A.ZQ2", 20, 20, 3, 3, Colour);
        ASSERT_EQ(SaveToFile(2), 0);
        // the file holds two pictures more than are shown
        Write("A.ZQ2", ReadFile(Path("A.ZQ2")) + ReadFile(Path("A.ZQ2")).substr(0, 2 * 246));
        // The file now holds five pictures, three of them shown. Overwriting leaves the three new
        // ones, and appending gives 5 + 3 = 8.
        ASSERT_TRUE(Returns(OtherSizeSet));
        const Pictures p = Read("A.ZQ2", 20, 20);
        ASSERT_EQ(p.Count(), c.pictures);
        // The new pictures are the last three in either case, so counting back from the end finds
        // them.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.Pixel(c.pictures - 3 + k, 5, 5), Colour(k)) << k;
        EXPECT_FALSE(fs::exists(Path("A.BAK")));
        EXPECT_EQ(F.Num, c.pictures);
    }
}

TEST_F(ResizeAndSave, AppendingAnotherSizeMakesASeveralSizeSet) {
    Start(Keys(10, 10, 3, "A.ZQ2", 1, 2) + "a");
    ShowSet("A.ZQ2", 20, 20, 3, 3, Colour);
    ASSERT_EQ(SaveToFile(2), 0);
    ASSERT_TRUE(Returns(OtherSizeSet));
    // A 20 x 20 record takes 246 bytes and a 10 x 10 one 86, so three old and two new ones make
    // 910.
    EXPECT_EQ(ReadFile(Path("A.ZQ2")).size(), 3u * 246 + 2 * 86);
    EXPECT_EQ(ConMax, 1);
    EXPECT_EQ(F.X, 20) << "the first size is shown";
    EXPECT_TRUE(pc::dos::Exists(StorePath(2).c_str()));
}

// The width refuses 0 and 201, the height 999 and the gap 11. The range refuses a start of 0 or 4,
// with three pictures shown, and then an end of 1 below the start of 2.
TEST_F(ResizeAndSave, AcceptsAGapOf10AndAsksAgainOutsideTheRanges) {
    Start("0 Enter \"201\" \"20\" Enter \"999\" \"20\" Enter \"11\" Enter \"10\" Enter \"G.ZQ2\" Enter " +
          Number(0, 5) + Number(4, 5) + Number(2, 5) + Number(1, 5) + Number(2, 5));
    ShowSet("A.ZQ2", 20, 20, 3, 3, Colour);
    ASSERT_TRUE(Returns(OtherSizeSet));
    EXPECT_EQ(E.Gap, 10);
    // the range 2 to 2: box 1 of the new grid starts 7 pixels into old box 1
    const Pictures p = Read("G.ZQ2", 20, 20);
    ASSERT_EQ(p.Count(), 1);
    // New boxes are 30 pixels apart and old ones 23. Box 1 starts at 30, so 13 columns of old box
    // 1 remain, then the gap of 3, and old box 2 begins at x 16.
    EXPECT_EQ(p.Pixel(0, 12, 0), Colour(1));
    EXPECT_EQ(p.Pixel(0, 13, 0), 0);
    EXPECT_EQ(p.Pixel(0, 16, 0), Colour(2));
}

TEST_F(ResizeAndSave, EscOrNoNameChangesNothing) {
    // The scripts stop further and further into the dialog. The fifth leaves the name empty, and
    // the last gives an existing name and presses Esc at the question of overwriting or appending.
    const char* const scripts[] = {
        "Esc",
        "\"20\" Enter Esc",
        "\"20\" Enter \"20\" Enter Esc",
        "\"20\" Enter \"20\" Enter 3 Enter Esc",
        "\"20\" Enter \"20\" Enter 3 Enter Enter",
        "\"20\" Enter \"20\" Enter 3 Enter \"B.ZQ2\" Enter Esc",
        "\"20\" Enter \"20\" Enter 3 Enter \"B.ZQ2\" Enter Enter Esc",
        "\"20\" Enter \"20\" Enter 3 Enter \"A.ZQ2\" Enter Enter Enter Esc",
    };
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        Start(keys);
        ShowSet("A.ZQ2", 40, 40, 5, 3, Colour);
        // The marker shows any write to the old file, even one that would store the same pictures
        // again.
        Write("A.ZQ2", "kept");
        const FontRecord before = F;
        ASSERT_TRUE(Returns(OtherSizeSet));
        EXPECT_EQ(std::memcmp(&F, &before, sizeof F), 0);
        EXPECT_EQ(E.Gap, 5);
        EXPECT_FALSE(fs::exists(Path("B.ZQ2")));
        EXPECT_EQ(ReadFile(Path("A.ZQ2")), "kept");
    }
}

TEST_F(ResizeAndSave, AFileThatCannotBeWrittenIsReportedAndTheSetStays) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"a drive that is not ready", "\"A:NEW.ZQ2\" Enter Enter Enter x"},
        {"a directory, overwritten", "\"SUB.ZQ2\" Enter Enter Enter o x"},
        {"a directory, appended to", "\"SUB.ZQ2\" Enter Enter Enter a x"},
        {"no picture file, appended to", "\"TEXT.ZQ2\" Enter Enter Enter a x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Number(20, 4) + Number(20, 4) + Number(0, 4) + c.keys);
        // On later rounds the directory is already there, which create_directory accepts without
        // an error.
        fs::create_directory(Path("SUB.ZQ2"));
        Write("TEXT.ZQ2", "this is no picture file, and it stays as it was");
        ShowSet("A.ZQ2", 40, 40, 3, 3, Colour);
        const FontRecord before = F;
        ASSERT_TRUE(Returns(OtherSizeSet));
        EXPECT_TRUE(Beeped());
        EXPECT_EQ(std::memcmp(&F, &before, sizeof F), 0);
        EXPECT_EQ(E.Gap, 3);
        // Six columns belong to 40-wide boxes with a gap of 3, so the old grid is back in force
        // and not the one asked for.
        EXPECT_EQ(E.Column, 6);
        EXPECT_EQ(ReadFile(Path("TEXT.ZQ2")), "this is no picture file, and it stays as it was");
    }
}

TEST_F(ResizeAndSave, ASizeThatCannotBeReadBackKeepsTheSet) {
    // The new pictures are only one pixel wide. Reading such a file back fails, and the old set
    // with its grid must then stay.
    Start(Keys(1, 20, 3, "THIN.ZQ2", 1, 1));
    ShowSet("A.ZQ2", 40, 40, 3, 3, Colour);
    const FontRecord before = F;
    ASSERT_TRUE(Returns(OtherSizeSet));
    EXPECT_TRUE(Beeped());
    EXPECT_EQ(std::memcmp(&F, &before, sizeof F), 0);
    EXPECT_EQ(E.Column, 6);
}

}  // namespace
}  // namespace zq2
