// zq2tool's formats: palette files, the size groups of a picture file, sheets.
#include <gtest/gtest.h>

#include "tests/editor_file/files.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/picfile.h"
#include "tools/zq2tool/sheet.h"

namespace zq2tool {
namespace {

using filetest::Bytes;
using filetest::Record;
using filetest::Records;
using filetest::Relabelled;
using zqtest::WorkDir;

TEST(Colours, SixBitValuesSurviveEightBitFiles) {
    // All 64 six-bit values are tried, so no two of them can share an eight-bit value that reads
    // back wrongly.
    for (int v = 0; v < 64; ++v) EXPECT_EQ(To6Bit(To8Bit(uint8_t(v))), v) << v;
    // The scale is stretched by 255 / 63, so full intensity stays full. A plain shift by two bits
    // would give 252 here and 168 for 42.
    EXPECT_EQ(To8Bit(63), 255);
    EXPECT_EQ(To8Bit(42), 170);
}

Palette Odd() {
    Palette p;
    // Every channel stays within 0 to 63: red ends at 60, green falls from 63 to 48 and blue ends
    // at 46. As they run differently, swapped channels or entries would be noticed.
    for (size_t i = 0; i < 16; ++i) p[i] = {uint8_t(i * 4), uint8_t(63 - i), uint8_t(i * 3 + 1)};
    return p;
}

TEST(PaletteFiles, EveryFormatGivesTheColoursBack) {
    WorkDir dir;
    for (const PaletteFormat format : {PaletteFormat::kEditor, PaletteFormat::kGimp, PaletteFormat::kJasc}) {
        // The file is called plain "p" each time, so the reader has only the contents to tell the
        // format by.
        zqtest::WriteFile(dir / "p", PaletteFileBytes(Odd(), format));
        const tools::Result<PaletteFile> read = ReadPaletteFile((dir / "p").string());
        ASSERT_TRUE(read) << read.Error();
        EXPECT_EQ(read->format, format);
        EXPECT_EQ(read->palette, Odd());
    }
    // 13 bytes of heading and 16 colours of 3 bytes make 61.
    EXPECT_EQ(PaletteFileBytes(Odd(), PaletteFormat::kEditor).size(), 61u);
    // The length is given because the heading ends in a zero byte, which would otherwise be taken
    // as the end of the string.
    EXPECT_EQ(PaletteFileBytes(Odd(), PaletteFormat::kEditor).substr(0, 13), Bytes("ZQ20 Palette\0", 13));
}

TEST(PaletteFiles, ReadsWhatOtherProgramsWrite) {
    // The heading carries more than our own files need: a name, a column count and a comment line,
    // all of which the reader has to pass over.
    std::string gimp = "GIMP Palette\nName: Sixteen\nColumns: 4\n# made elsewhere\n";
    // The JASC text has 256 colours, of which a palette keeps the first 16, and mixes plain line
    // ends in the heading with \r\n in the rows.
    std::string jasc = "JASC-PAL\n0100\n256\n";
    for (int i = 0; i < 256; ++i) {
        const std::string rgb = std::to_string(i) + " " + std::to_string(255 - i) + " 0";
        if (i < 16) gimp += rgb + "\tcolour: number " + std::to_string(i) + "\n";
        jasc += rgb + "\r\n";
    }
    WorkDir dir;
    for (const std::string& text : {gimp, jasc}) {
        zqtest::WriteFile(dir / "p", text);
        const tools::Result<Palette> read = LoadPalette((dir / "p").string());
        ASSERT_TRUE(read) << read.Error();
        // Entry 5 was written as 5 250 0 in both texts, so it also proves that the colour names
        // after the tab are ignored.
        EXPECT_EQ((*read)[5], (Colour{To6Bit(5), To6Bit(250), 0}));
    }
}

TEST(PaletteFiles, RefusesBrokenFiles) {
    // The first case has 3 of the 48 colour bytes. The second has its full 61 bytes, so only the
    // last value, 0x40 = 64, can be at fault. Line numbers in the messages count from 1 and
    // include the heading: the short JASC row is the fifth line.
    const struct {
        const char* what;
        Bytes text;
        const char* message;
    } cases[] = {
        {"an editor file cut short", Bytes("ZQ20 Palette\0\1\2\3", 16), "cut short"},
        {"a value beyond 63", Bytes("ZQ20 Palette\0", 13) + Bytes(47, '\0') + "\x40", "beyond 63"},
        {"too few colours", "GIMP Palette\n0 0 0\n1 1 1\n", "holds 2 colours"},
        {"a bad colour line", "JASC-PAL\r\n0100\r\n16\r\n0 0 0\r\n1 1\r\n", ":5: not a colour"},
        {"a value beyond 255", "GIMP Palette\n256 0 0\n", ":2: not a colour"},
        {"no palette at all", "hello", "not a palette file"},
    };
    WorkDir dir;
    for (const auto& c : cases) {
        zqtest::WriteFile(dir / "p", c.text);
        const tools::Result<Palette> read = LoadPalette((dir / "p").string());
        EXPECT_FALSE(read) << c.what;
        EXPECT_NE(read.Error().find(c.message), std::string::npos) << c.what << ": " << read.Error();
    }
    EXPECT_FALSE(LoadPalette((dir / "missing").string()));
    // The built-in palettes are found by name, without a file.
    const tools::Result<Palette> windows = LoadPalette("win");
    ASSERT_TRUE(windows);
    EXPECT_EQ((*windows)[1], (Colour{32, 0, 0})) << "dark red at 1";
    EXPECT_EQ((*windows)[8], (Colour{48, 48, 48}));
    const tools::Result<Palette> turboC = LoadPalette("tc");
    ASSERT_TRUE(turboC);
    // Entry 6 is brown, with green at 21, half of red.
    EXPECT_EQ((*turboC)[6], (Colour{42, 21, 0}));
}

TEST(PictureFiles, FindsTheSizeGroupsAsTheEditorDoes) {
    // A 16x16 record whose header claims 1x6. Its length does not change, so the records after it
    // are still in step.
    const Bytes odd = Relabelled(Record(16, 16, 1), 1, 6);
    // Offsets follow from the record length of 134 bytes for 16x16: ten of them put the next group
    // at 1340, two at 268. The odd record counts as a picture of the group it stands in, and as
    // mismatched. A cut record of a new size opens a group with count 0, and its 100 bytes are the
    // tail.
    const struct {
        const char* what;
        Bytes file;
        std::vector<std::array<long, 4>> groups;  // width, height, offset, count
        long tail, mismatched;
    } cases[] = {
        {"two sizes", Records(16, 16, 10) + Records(32, 32, 5), {{16, 16, 0, 10}, {32, 32, 1340, 5}}, 0, 0},
        {"a partial record", Records(16, 16, 2) + "xyz", {{16, 16, 0, 2}}, 3, 0},
        {"a header of no size", Record(16, 16, 0) + odd + Records(20, 20, 1), {{16, 16, 0, 2}, {20, 20, 268, 1}}, 0, 1},
        {"a cut record of another size",
         Records(16, 16, 1) + Record(20, 20, 0).substr(0, 100),
         {{16, 16, 0, 1}, {20, 20, 134, 0}},
         100,
         0},
    };
    for (const auto& c : cases) {
        const tools::Result<PictureFile> scanned = ScanPictures(std::vector<uint8_t>(c.file.begin(), c.file.end()));
        ASSERT_TRUE(scanned) << c.what;
        const PictureFile& file = *scanned;
        // The comparison below indexes both lists, so differing lengths must stop the test here.
        ASSERT_EQ(file.groups.size(), c.groups.size()) << c.what;
        for (size_t g = 0; g < c.groups.size(); ++g) {
            EXPECT_EQ(file.groups[g].width, c.groups[g][0]) << c.what;
            EXPECT_EQ(file.groups[g].height, c.groups[g][1]) << c.what;
            EXPECT_EQ(file.groups[g].offset, c.groups[g][2]) << c.what;
            EXPECT_EQ(file.groups[g].count, c.groups[g][3]) << c.what;
        }
        EXPECT_EQ(file.tail, c.tail) << c.what;
        EXPECT_EQ(file.groups[0].mismatched, c.mismatched) << c.what;
        // The list holds whole pictures only, so a group with count 0 adds nothing to it.
        EXPECT_EQ(long(AllPictures(file).size()), [&] {
            long n = 0;
            for (const auto& g : c.groups) n += g[3];
            return n;
        }()) << c.what;
    }
    // Here the bad header comes first, so there is no earlier group whose record length could
    // carry the scan on, and the whole file is refused. The first text needs its length because it
    // contains zero bytes.
    for (const Bytes& bad : {Bytes("\x00\x00\x0F\x00", 4), Bytes("abc"), Relabelled(Record(16, 16, 0), 202, 16)}) {
        EXPECT_FALSE(ScanPictures(std::vector<uint8_t>(bad.begin(), bad.end())));
    }
}

TEST(Sheets, CuttingASheetGivesThePicturesBack) {
    std::vector<picture::Picture> pictures;
    for (int i = 0; i < 7; ++i) pictures.push_back(filetest::Pattern(5, 3, i));
    // One column, a last row that is not full, an exact fit, and more columns than pictures. In
    // the last case the sheet is only 7 pictures wide: 35 pixels at scale 1.
    for (const int columns : {1, 3, 7, 10}) {
        for (const int scale : {1, 3}) {
            const Image sheet = Sheet(pictures, columns, scale);
            EXPECT_EQ(sheet.width, std::min(columns, 7) * 5 * scale) << columns;
            const tools::Result<Image> plain = Unscale(sheet, scale);
            ASSERT_TRUE(plain) << plain.Error();
            // With three columns the seven pictures occupy nine cells, and the count of 7 keeps
            // the two empty ones out of the result.
            const tools::Result<std::vector<picture::Picture>> back = Cut(*plain, 5, 3, 7);
            ASSERT_TRUE(back) << back.Error();
            ASSERT_EQ(back->size(), 7u);
            for (size_t i = 0; i < 7; ++i)
                EXPECT_EQ((*back)[i].pixels, pictures[i].pixels) << columns << " " << scale << " " << i;
        }
    }
    EXPECT_FALSE(Cut(Sheet(pictures, 3, 1), 4, 3, -1)) << "15 is no whole number of 4";
    // Four different numbers, so that fields read back in the wrong order would show.
    const tools::Result<NoteValues> read = ReadNote(Note({12, 4, 20, 30}));
    ASSERT_TRUE(read);
    const NoteValues& note = *read;
    EXPECT_EQ(note.pictures, 12);
    EXPECT_EQ(note.scale, 4);
    EXPECT_EQ(note.width, 20);
    EXPECT_EQ(note.height, 30);
}

}  // namespace
}  // namespace zq2tool
