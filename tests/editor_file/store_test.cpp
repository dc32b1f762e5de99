// The picture file's size groups, the several-size store, and the rebuild.
#include <sys/stat.h>

#include "tests/editor_file/machine.h"

namespace filetest {
namespace {

using namespace zq2;

class Store : public Machine {};

// Ten records of 134 bytes (a 6-byte header and 128 of pixels) make 1340 bytes; five of 518 bring
// the file to 3930. The offsets expected from a load of this set are these sums.
const Bytes kExample = Records(16, 16, 10) + Records(32, 32, 5, 100);

TEST_F(Store, SplitsAFileOfTwoSizes) {
    ASSERT_EQ(Load(kExample), 0);
    // ConMax counts groups from 0, so two sizes give 1. E.SizeNo counts from 1, and is 0 when the
    // file has a single size.
    EXPECT_EQ(ConMax, 1);
    EXPECT_EQ(E.SizeNo, 1);
    EXPECT_EQ(F.X, 16);
    EXPECT_EQ(F.Y, 16);
    EXPECT_EQ(F.Num, 10);
    // Group n fills the bytes from ConFontPtr[n - 1] up to ConFontPtr[n], so the entry after the
    // last group holds the file's length.
    EXPECT_EQ(ConFontPtr[0], 0);
    EXPECT_EQ(ConFontPtr[1], 1340);
    EXPECT_EQ(ConFontPtr[2], 3930);
    EXPECT_TRUE(SameBytes(StoreFile(1), kExample.substr(0, 1340)));
    EXPECT_TRUE(SameBytes(StoreFile(2), kExample.substr(1340)));
    EXPECT_FALSE(InStore(3));
}

TEST_F(Store, AnyChangeOfSizeStartsAGroup) {
    const struct {
        const char* what;
        Bytes file;
        // A group is a run of equal sizes, not a distinct size: 16, 20 and 16 again make three
        // groups, hence a ConMax of 2.
        int conMax;
    } cases[] = {
        {"height alone", Records(16, 16, 2) + Records(16, 32, 2), 1},
        {"width alone", Records(16, 16, 2) + Records(32, 16, 2), 1},
        {"back to the first size", Records(16, 16, 2) + Records(20, 20, 1) + Records(16, 16, 1), 2},
        {"one size", Records(16, 16, 4), 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Load(c.file), 0) << c.what;
        EXPECT_EQ(ConMax, c.conMax) << c.what;
        EXPECT_EQ(E.SizeNo, c.conMax > 0 ? 1 : 0) << c.what;
    }
}

TEST_F(Store, ASingleSizeIsNotSplitAndItsCountRoundsDown) {
    // The file has 3 * 134 + 7 = 409 bytes; the seven left over make no fourth picture.
    ASSERT_EQ(Load(Records(16, 16, 3) + "1234567"), 0);
    EXPECT_EQ(ConMax, 0);
    EXPECT_EQ(F.Num, 3);
    EXPECT_FALSE(InStore(1));
}

TEST_F(Store, RefusesAFileWithoutAPictureSizeAndKeepsTheSetOpen) {
    ASSERT_EQ(Load(kExample), 0);
    // Taken before the refused loads, which go through the same global F.
    const FontRecord open = F;
    const Bytes store1 = StoreFile(1), store2 = StoreFile(2);
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"one pixel wide", Relabelled(Record(16, 16, 0), 1, 16)},
        {"one pixel high", Relabelled(Record(16, 16, 0), 16, 1)},
        {"202 wide", Relabelled(Record(16, 16, 0), 202, 16)},
        {"negative", Relabelled(Record(16, 16, 0), -5, 16)},
        {"three bytes", "\x0F\x00\x0F"},
        {"empty", ""},
    };
    // The set is not loaded again between cases, so each refusal has to leave it whole for the
    // next one.
    for (const auto& c : cases) {
        WriteFile(dir / "BAD.ZQ2", c.file);
        // SetLoadData finds its file through F.Name, so the name of the open set is written over
        // here; the other fields must survive the refusal.
        std::strcpy(F.Name, "BAD.ZQ2");
        EXPECT_EQ(SetLoadData(), -1) << c.what;
        EXPECT_EQ(ConMax, 1) << c.what;
        EXPECT_EQ(E.SizeNo, 1) << c.what;
        EXPECT_EQ(F.X, open.X) << c.what;
        EXPECT_EQ(F.Num, open.Num) << c.what;
    }
    std::strcpy(F.Name, "MISSING.ZQ2");
    EXPECT_EQ(SetLoadData(), -1);
    EXPECT_TRUE(SameBytes(StoreFile(1), store1));
    EXPECT_TRUE(SameBytes(StoreFile(2), store2));
}

TEST_F(Store, StepsOverAHeaderWithoutAPictureSize) {
    // Only the header changes: the record still takes 134 bytes. A walk that took its step from
    // the odd header would lose its place in the records behind it.
    const Bytes odd = Relabelled(Record(16, 16, 1), 1, 6);
    const Bytes file = Record(16, 16, 0) + odd + Record(16, 16, 2) + Records(32, 32, 2);
    ASSERT_EQ(Load(file), 0);
    EXPECT_EQ(ConMax, 1);
    EXPECT_EQ(ConFontPtr[1], 3 * 134);
    EXPECT_TRUE(SameBytes(StoreFile(1), file.substr(0, 3 * 134))) << "the odd record stays in its group";
}

TEST_F(Store, TheRebuildGivesEveryByteBack) {
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"three sizes", Records(16, 16, 3) + Records(40, 40, 2) + Records(16, 32, 4)},
        {"a partial record at the end", kExample + "tail"},
        {"an odd header inside a group",
         Records(16, 16, 2) + Relabelled(Record(16, 16, 9), 300, 300) + Records(32, 32, 1)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Load(c.file), 0) << c.what;
        // A file of one size is not put into the store, so without several groups the rebuild
        // would have no parts to join.
        ASSERT_GT(ConMax, 0) << c.what;
        // With the original gone, the bytes compared below can only come from the store.
        fs::remove(dir / "ICON.ZQ2");
        EXPECT_EQ(ConFileCat(), 0) << c.what;
        EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), c.file)) << c.what;
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"ICON.ZQ2"})
            << c.what << ": nothing else is left beside it";
    }
}

// One picture per group, each a pixel wider than the one before, so that every record starts a new
// group: Sizes(9) runs from 16 to 24 wide.
Bytes Sizes(int groups) {
    Bytes file;
    for (int g = 0; g < groups; ++g) file += Records(16 + g, 16, 1, g);
    return file;
}

TEST_F(Store, TakesNineSizes) {
    ASSERT_EQ(Load(Sizes(9)), 0);
    EXPECT_EQ(ConMax, 8);
    EXPECT_TRUE(SameBytes(StoreFile(9), Record(24, 16, 8)));
}

TEST_F(Store, RefusesATenthSizeAndSaysSo) {
    ASSERT_EQ(Load(kExample), 0);
    const Bytes store1 = StoreFile(1);
    // Queued before the load, because the refusal shows a message that waits for a key.
    Keys("Enter");
    // A file that cannot be opened as pictures gives -1; one whose groups cannot be stored gives
    // -2.
    EXPECT_EQ(Load(Sizes(10), "TEN.ZQ2"), -2);
    EXPECT_FALSE(pc::testing::Tones().empty()) << "a beep";
    EXPECT_EQ(pc::testing::StepsLeft(), 0u) << "a key after the message";
    EXPECT_EQ(ConMax, 1);
    EXPECT_TRUE(SameBytes(StoreFile(1), store1));
    EXPECT_FALSE(InStore(3));
    // The new groups are written under .NW names first, and the .CO files of the open set stay
    // until the whole new store is there.
    EXPECT_FALSE(fs::exists(Scratch() / "TEMPICON.NW1"));
}

TEST_F(Store, AStoreThatCannotBeWrittenLeavesTheOldOne) {
    ASSERT_EQ(Load(kExample), 0);
    const Bytes store1 = StoreFile(1), store2 = StoreFile(2);
    // A directory of that name stops the file from being created even for root, whom permission
    // bits would not stop.
    fs::create_directory(Scratch() / "TEMPICON.NW2");  // the second size's file cannot be made
    Keys("Enter");
    // Three sizes against the two in the store: a third file left behind would show.
    EXPECT_EQ(Load(Records(20, 20, 2) + Records(24, 24, 2) + Records(28, 28, 1), "NEW.ZQ2"), -2);
    EXPECT_TRUE(SameBytes(StoreFile(1), store1));
    EXPECT_TRUE(SameBytes(StoreFile(2), store2));
    EXPECT_FALSE(InStore(3));
    EXPECT_FALSE(fs::exists(Scratch() / "TEMPICON.NW1"));
    EXPECT_EQ(ConMax, 1);
}

TEST_F(Store, RemovingASizeRenumbersTheLaterOnes) {
    const Bytes file = Records(16, 16, 2) + Records(20, 20, 2) + Records(24, 24, 2);
    ASSERT_EQ(Load(file), 0);
    // Read now, since the removal moves this group down to number 2.
    const Bytes third = StoreFile(3);
    DelConFile(2);
    EXPECT_EQ(ConMax, 1);
    EXPECT_EQ(E.Saved, 0);
    EXPECT_TRUE(SameBytes(StoreFile(2), third));
    EXPECT_FALSE(InStore(3));
    ASSERT_EQ(ConFileCat(), 0);
    EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), Records(16, 16, 2) + third));
}

TEST_F(Store, RemovingTheLastSizeLeavesItsFileOutOfTheSet) {
    const Bytes file = Records(16, 16, 2) + Records(20, 20, 2) + Records(24, 24, 2);
    ASSERT_EQ(Load(file), 0);
    DelConFile(3);
    // No later group moves down, so the third file stays in the store. ConMax alone decides what
    // belongs to the set, and the rebuild stops after group 2.
    EXPECT_EQ(ConMax, 1);
    EXPECT_TRUE(InStore(3));
    ASSERT_EQ(ConFileCat(), 0);
    EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), file.substr(0, 2 * 134 + 2 * 246)));
}

TEST_F(Store, TheRebuildLeavesOutAMissingSize) {
    const Bytes file = Records(16, 16, 2) + Records(20, 20, 2) + Records(24, 24, 2);
    ASSERT_EQ(Load(file), 0);
    // ConMax still counts this group; the rebuild passes over the gap and reports success.
    fs::remove(Scratch() / "TEMPICON.CO2");
    ASSERT_EQ(ConFileCat(), 0);
    EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), Records(16, 16, 2) + Records(24, 24, 2)));
}

TEST_F(Store, TheRebuildDoesNotReplaceAReadOnlyFile) {
    ASSERT_EQ(Load(kExample), 0);
    // The store now differs from the file on disk, so a rebuild that did replace it would be
    // noticed.
    WriteFile(Scratch() / "TEMPICON.CO1", Records(16, 16, 1, 50));
    // A rename goes by the permissions of the directory, not of the file it replaces, so the
    // file's own mode has to be respected separately.
    chmod((dir / "ICON.ZQ2").c_str(), 0444);
    EXPECT_EQ(ConFileCat(), -1);
    EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), kExample));
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"ICON.ZQ2"});
}

TEST_F(Store, SwitchingSizeShowsTheOtherSize) {
    ASSERT_EQ(Load(kExample), 0);
    // Not 0, so that the return to the first picture can be seen.
    F.Start = 4;
    E.SizeNo = 2;
    ConFileChange();
    EXPECT_EQ(F.X, 32);
    EXPECT_EQ(F.Y, 32);
    EXPECT_EQ(F.Num, 5);
    EXPECT_EQ(F.Start, 0);
    EXPECT_EQ(E.Shown, 5);
}

TEST_F(Store, AppendingKeepsTheFileLoadable) {
    const struct {
        const char* what;
        Bytes file;
        int w, h;
        // Where the new record goes: after the last whole one. With "xyz" at the end the file has
        // 405 bytes and the place is 402, so the partial record is written over.
        long place;
    } cases[] = {
        {"empty", "", 16, 16, 0},
        {"the same size", Records(16, 16, 3), 16, 16, 3 * 134},
        {"another size", Records(16, 16, 3), 20, 20, 3 * 134},
        {"a partial record at the end", Records(16, 16, 3) + "xyz", 16, 16, 3 * 134},
        {"nine sizes and the last one's", Sizes(9), 24, 16, long(Sizes(9).size())},
    };
    for (const auto& c : cases) {
        WriteFile(dir / "TO.ZQ2", c.file);
        long place = -1;
        const int handle = OpenForAppend("TO.ZQ2", c.w, c.h, &place);
        ASSERT_GE(handle, 0) << c.what;
        EXPECT_EQ(place, c.place) << c.what;
        // The caller owns the handle, and the next case writes the same file anew.
        pc::dos::Close(handle);
    }
    const struct {
        const char* what;
        Bytes file;
    } refused[] = {{"a tenth size", Sizes(9)}, {"no picture file", "just some text"}};
    for (const auto& c : refused) {
        WriteFile(dir / "TO.ZQ2", c.file);
        Keys("Enter");
        long place = -1;
        // The file already has nine groups and none is 40 x 40, so this picture would start a
        // tenth.
        EXPECT_EQ(OpenForAppend("TO.ZQ2", 40, 40, &place), -1) << c.what;
        EXPECT_EQ(pc::testing::StepsLeft(), 0u) << c.what << ": the message waited for a key";
    }
}

// The status line's name field and the several-size mark, compared with the texts drawn alone.
class StatusLine : public Machine {
protected:
    // Text columns are 8 pixels wide and the line takes rows 2 to 17: column 9 with 12 columns
    // covers x from 72 to 167.
    std::vector<uint8_t> Area(int column, int columns) {
        std::vector<uint8_t> image(bgi::imagesize(column * 8, 2, column * 8 + columns * 8 - 1, 17));
        bgi::getimage(column * 8, 2, column * 8 + columns * 8 - 1, 17, image.data());
        return image;
    }
    // Draws over the status line itself, so a caller must fetch what the program showed before
    // calling this. The colours have to be those of the status line, or equal texts would differ
    // as images.
    std::vector<uint8_t> Drawn(int column, const char* text) {
        ForColor = uint8_t(WHITE);
        BkColor = uint8_t(DARKGRAY);
        HputsXY(column, 2, text);
        return Area(column, int(std::strlen(text)));
    }
};

TEST_F(StatusLine, ShowsTheNameWithoutItsDirectory) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"C:\\DIR\\ICON.ZQ2", "ICON.ZQ2    "},
        {"ICON.ZQ2", "ICON.ZQ2    "},
        {"\\ICON.ZQ2", "\\ICON.ZQ2   "},
        {"VERYLONGNAME.ZQ2", "VERYLONGNAME"},
    };
    // The field has 12 columns, room for an 8.3 name: shorter names are filled with spaces, which
    // wipe an older name, and longer ones are cut.
    for (const auto& c : cases) {
        std::strcpy(F.Name, c.name);
        ShawFileData();
        const std::vector<uint8_t> shown = Area(9, 12);
        EXPECT_EQ(shown, Drawn(9, c.shown)) << c.name;
    }
}

TEST_F(StatusLine, MarksASetOfSeveralSizes) {
    F.Num = 10;
    for (const int conMax : {0, 1}) {
        ConMax = int16_t(conMax);
        ShawFileData();
        // Six columns hold the count, padded to four, then the mark and a space; the star stands
        // in column 49.
        const std::vector<uint8_t> shown = Area(45, 6);
        EXPECT_EQ(shown, Drawn(45, conMax > 0 ? "10  * " : "10    ")) << conMax;
    }
}

}  // namespace
}  // namespace filetest
