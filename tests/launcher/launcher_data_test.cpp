/*
 * Checks the launcher's settings in their two forms, the globals Windows and WindowOrder and the
 * 21960-byte image of the file. EncodeLauncherData writes the globals into an image and
 * DecodeLauncherData reads them back; MendLauncherData then corrects the globals in place.
 * TakeChanges works on three images and merges two launchers' edits. The globals outlive a test,
 * so each test begins with SetDefaultLauncherData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "launcher/han/han_text.h"
#include "launcher/kernel/launcher_data.h"

namespace {

// A snapshot of the globals at the time of the call; later changes to them don't reach it.
std::vector<uint8_t> Image() {
    std::vector<uint8_t> image(kLauncherDataSize);
    EncodeLauncherData(image.data());
    return image;
}

// A window's record starts with one byte each for column, row, selected column and selected row,
// then a title of 31 bytes, which puts the first slot at 35.
size_t WindowAt(int w) { return size_t(w) * kWindowRecordSize; }
// Slots run along a row first, four of 270 bytes to a row of 1080. A slot is a caption of 13
// bytes, an icon file name of 13 and four commands of 61. Column 2, row 1 therefore starts 35 +
// 1080 + 540 = 1655 bytes into the window's record.
size_t SlotAt(int w, int c, int r) { return WindowAt(w) + 35 + 1080 * r + 270 * c; }
// The order follows the ten window records of 35 + 2 * 1080 = 2195 bytes, one byte for each place.
constexpr size_t kOrderAt = 21950;

TEST(LauncherData, DefaultsAreTheCascadeOfTenWindows) {
    SetDefaultLauncherData();
    std::vector<uint8_t> image = Image();
    ASSERT_EQ(image.size(), 21960u);
    for (int w = 0; w < kWindows; ++w) {
        // Each window stands two columns to the right of the one before and one row less: window 0
        // at (2, 12), window 9 at (20, 3).
        EXPECT_EQ(image[WindowAt(w)], 2 + 2 * w);
        EXPECT_EQ(image[WindowAt(w) + 1], 12 - w);
        EXPECT_EQ(image[kOrderAt + w], w);
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[WindowAt(0) + 4]), J<"유틸리티">);
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[WindowAt(5) + 4]), J<"캐드 / 3 차원">);
    // Window 8 has no title by default, so its text begins with the closing zero.
    EXPECT_EQ(image[WindowAt(8) + 4], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[WindowAt(9) + 4]), J<"게임">);
}

TEST(LauncherData, FieldsSitAtTheirFileOffsets) {
    SetDefaultLauncherData();
    // Entries is indexed by row and then column, while SlotAt takes the column first:
    // Entries[1][2] is SlotAt(3, 2, 1).
    IconEntry& e = Windows[3].Entries[1][2];
    std::strcpy(e.Caption, "CAP");
    std::strcpy(e.IconFile, "GAME64.ICO");
    std::strcpy(e.Commands[3], "echo 4");
    Windows[3].SelColumn = 2;
    Windows[3].SelRow = 1;
    // Two places are swapped, so the order still names each window once.
    WindowOrder[0] = 3;
    WindowOrder[3] = 0;
    std::vector<uint8_t> image = Image();
    EXPECT_EQ(image[WindowAt(3) + 2], 2);
    EXPECT_EQ(image[WindowAt(3) + 3], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[SlotAt(3, 2, 1)]), "CAP");
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[SlotAt(3, 2, 1) + 13]), "GAME64.ICO");
    EXPECT_STREQ(reinterpret_cast<const char*>(&image[SlotAt(3, 2, 1) + 26 + 3 * 61]), "echo 4");
    EXPECT_EQ(image[kOrderAt], 3);

    // The defaults wipe the edits from the globals, so the last comparison holds only if decoding
    // brings them back.
    SetDefaultLauncherData();
    DecodeLauncherData(image.data());
    EXPECT_EQ(Image(), image);
}

// Two launchers loaded one file; the other saved first. This one's save writes back only the
// parts it changed: a window's title, its selection, each slot and the order of the windows are
// parts of their own, and in a part both changed this launcher's change is the later one.
TEST(LauncherData, ASaveTakesOnlyThePartsThisLauncherChanged) {
    // Clears the whole field before copying, so no tail of a longer old text stays behind to count
    // as a difference. The text must be shorter than the field to keep its closing zero.
    const auto put = [](std::vector<uint8_t>& image, size_t at, size_t size, const std::string& text) {
        std::fill_n(image.begin() + long(at), size, 0);
        std::copy(text.begin(), text.end(), image.begin() + long(at));
    };
    const auto title = [&](std::vector<uint8_t>& image, int w, const char* text) {
        put(image, WindowAt(w) + 4, 31, text);
    };
    const auto caption = [&](std::vector<uint8_t>& image, int w, int c, int r, const char* text) {
        put(image, SlotAt(w, c, r), 13, text);
    };
    // The other launcher's edits meet this one's in three ways: window 3's title is changed by
    // both, windows 4 and 5 are changed by both but in different parts, and window 6's title is
    // changed here alone.
    const auto theirChanges = [&](std::vector<uint8_t>& image) {
        title(image, 2, "theirs");
        title(image, 3, "theirs too");
        caption(image, 4, 0, 0, "theirs");
        caption(image, 5, 0, 1, "theirs");
        title(image, 6, "theirs");
        image[kOrderAt + 9] = 8;
        image[kOrderAt + 8] = 9;
    };
    const auto myChanges = [&](std::vector<uint8_t>& image) {
        title(image, 1, "mine");
        title(image, 3, "mine too");
        // The selection of window 4 is a part apart from its slots, so the caption the other
        // launcher set there has to survive.
        image[WindowAt(4) + 2] = 3;
        // The neighbour of the slot the other launcher changed in window 5: same row, next column.
        put(image, SlotAt(5, 1, 1) + 26, 61, "echo mine");
    };
    SetDefaultLauncherData();
    const std::vector<uint8_t> base = Image();
    std::vector<uint8_t> mine = base;
    myChanges(mine);
    // A change made and taken back is none.
    title(mine, 6, "for a while");
    // The title equals the base again, so the other launcher's title for window 6 must stay.
    title(mine, 6, reinterpret_cast<const char*>(&base[WindowAt(6) + 4]));

    std::vector<uint8_t> saved = base;
    theirChanges(saved);
    // The first image is what both launchers loaded, the second this launcher's state. The third
    // holds the file as the other one saved it and receives the result.
    TakeChanges(base.data(), mine.data(), saved.data());
    std::vector<uint8_t> expected = base;
    theirChanges(expected);
    // Applied second, so that it wins where both touched one part: window 3 ends as "mine too".
    myChanges(expected);
    EXPECT_EQ(saved, expected);
}

// The spoiling works on the bytes of the image, the check on the globals after decoding and
// mending.
struct MendCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> spoil;
    std::function<void()> check;
};

class Mend : public testing::TestWithParam<MendCase> {};

TEST_P(Mend, BringsContentsBackIntoRange) {
    SetDefaultLauncherData();
    std::vector<uint8_t> image = Image();
    GetParam().spoil(image);
    // Decoding comes first because MendLauncherData takes no image: it works on what the globals
    // hold.
    DecodeLauncherData(image.data());
    MendLauncherData();
    GetParam().check();
}

void ExpectOrder(std::vector<int> expected) {
    // Reads one entry for each window, so the expected list must have kWindows numbers.
    for (int i = 0; i < kWindows; ++i) EXPECT_EQ(WindowOrder[i], expected[i]) << "place " << i;
}

// In the last case the caption's twelfth byte is 0xB0, the first half of a character with no
// second, so mending drops it and keeps the eleven letters before it.
INSTANTIATE_TEST_SUITE_P(Cases, Mend,
                         testing::Values(MendCase{"selection",
                                                  [](auto& im) {
                                                      // With four columns and two rows, both numbers are
                                                      // past the end, and the selection goes back to the
                                                      // first slot.
                                                      im[WindowAt(1) + 2] = 7;
                                                      im[WindowAt(1) + 3] = 2;
                                                  },
                                                  [] {
                                                      EXPECT_EQ(Windows[1].SelColumn, 0);
                                                      EXPECT_EQ(Windows[1].SelRow, 0);
                                                  }},
                                         MendCase{"selection in range kept",
                                                  [](auto& im) {
                                                      // The last slot, column 3 and row 1, is the highest
                                                      // selection that must be left alone.
                                                      im[WindowAt(1) + 2] = 3;
                                                      im[WindowAt(1) + 3] = 1;
                                                  },
                                                  [] {
                                                      EXPECT_EQ(Windows[1].SelColumn, 3);
                                                      EXPECT_EQ(Windows[1].SelRow, 1);
                                                  }},
                                         MendCase{"order with repeats and strays",
                                                  [](auto& im) {
                                                      // The first mention of a valid window keeps its
                                                      // turn: 3, 1, 9. The second 3, the 200 and the
                                                      // repeated 9s drop out, and the windows not yet
                                                      // named follow in rising order: 0, 2, 4, 5, 6, 7, 8.
                                                      const uint8_t order[10] = {3, 3, 200, 1, 9, 9, 9, 9, 9, 9};
                                                      std::memcpy(&im[kOrderAt], order, 10);
                                                  },
                                                  [] {
                                                      ExpectOrder({3, 1, 9, 0, 2, 4, 5, 6, 7, 8});
                                                  }},
                                         MendCase{"order kept when a permutation",
                                                  [](auto& im) {
                                                      const uint8_t order[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
                                                      std::memcpy(&im[kOrderAt], order, 10);
                                                  },
                                                  [] {
                                                      ExpectOrder({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
                                                  }},
                                         MendCase{"window off the left", [](auto& im) { im[WindowAt(2)] = 0; },
                                                  [] {
                                                      // A bad place sends the window back to its default
                                                      // one, for window 2 column 2 + 2 * 2 = 6 and row 12
                                                      // - 2 = 10.
                                                      EXPECT_EQ(Windows[2].Column, 6);
                                                      EXPECT_EQ(Windows[2].Row, 10);
                                                  }},
                                         MendCase{"window off the right", [](auto& im) { im[WindowAt(2)] = 23; },
                                                  [] { EXPECT_EQ(Windows[2].Column, 6); }},
                                         MendCase{"window off the bottom", [](auto& im) { im[WindowAt(2) + 1] = 14; },
                                                  [] { EXPECT_EQ(Windows[2].Row, 10); }},
                                         MendCase{"window at the edges kept",
                                                  [](auto& im) {
                                                      // The largest column and row that are kept; the two
                                                      // cases before this one go one beyond, with 23 and
                                                      // 14.
                                                      im[WindowAt(2)] = 22;
                                                      im[WindowAt(2) + 1] = 13;
                                                  },
                                                  [] {
                                                      EXPECT_EQ(Windows[2].Column, 22);
                                                      EXPECT_EQ(Windows[2].Row, 13);
                                                  }},
                                         MendCase{"texts without their end",
                                                  [](auto& im) {
                                                      // Fills the fields to their last byte, so no closing
                                                      // zero is left and a reader would run on into the
                                                      // next field. Mending gives up the last byte for it:
                                                      // 31, 13 and 61 bytes become texts of 30, 12 and 60.
                                                      std::memset(&im[WindowAt(4) + 4], 'T', 31);
                                                      std::memset(&im[SlotAt(4, 0, 0)], 'C', 13);
                                                      std::memset(&im[SlotAt(4, 0, 0) + 26], 'X', 4 * 61);
                                                  },
                                                  [] {
                                                      EXPECT_EQ(std::strlen(Windows[4].Title), 30u);
                                                      EXPECT_EQ(std::strlen(Windows[4].Entries[0][0].Caption), 12u);
                                                      EXPECT_EQ(std::strlen(Windows[4].Entries[0][0].Commands[3]), 60u);
                                                  }},
                                         MendCase{
                                             "caption ending in half a character",
                                             [](auto& im) { std::memcpy(&im[SlotAt(0, 1, 0)], "abcdefghijk\xB0", 12); },
                                             [] { EXPECT_STREQ(Windows[0].Entries[0][1].Caption, "abcdefghijk"); }}),
                         [](const auto& info) {
                             // GoogleTest allows just letters, digits and underscores in a test's
                             // name, so "window off the left" becomes "window_off_the_left". Two
                             // cases must not end up with the same name. The cast to uint8_t keeps
                             // isalnum from getting a negative value, for which its behaviour is
                             // undefined.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!isalnum(uint8_t(c))) c = '_';
                             return n;
                         });

}  // namespace
