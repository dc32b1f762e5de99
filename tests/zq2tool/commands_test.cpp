// The zq2tool program: round trips through PNG and GIF, palettes, appending, and what it says
// when the input is bad.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "tests/editor_file/files.h"
#include "tests/support/run.h"
#include "tools/zq2tool/palette.h"

namespace zq2tool {
namespace {

using filetest::Bytes;
using filetest::Record;
using filetest::Records;
using filetest::SameRecords;
using zqtest::Ran;
using zqtest::ReadFile;
using zqtest::WorkDir;
using zqtest::WriteFile;
namespace fs = std::filesystem;

// Runs zq2tool on good and bad command lines and checks the files it makes, its exit status and
// its messages. A test writes its inputs into the fixture's own directory, which is also where Run
// starts the program, so arguments are bare file names while the test itself opens files through
// `dir`. Results are read back with the tool's own import, with libpng and giflib, or with the
// palette and picture code, so a mistake shared by export and import can still show. Steps that
// later ones build on use ASSERT and end the test.
class Tool : public ::testing::Test {
protected:
    Ran Run(const std::vector<std::string>& args) const {
        return zqtest::RunProgram({.path = ZQ2TOOL, .args = args, .cwd = dir.Path(), .shot = false});
    }
    // Sorted because directory order is unspecified; two calls can then be compared to see whether
    // a run added or removed a file.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    WorkDir dir;
};

// Records whose spare bytes are not zero, as a file written by the editor's screen may have them.
Bytes WithSpareBytes(Bytes file, size_t recordSize) {
    // `at` is the end of a record, so the last two bytes of each are set: with records of 150
    // bytes these are 148 and 149, then 298 and 299. A partial record at the end stays as it is.
    // recordSize must be at least 2.
    for (size_t at = recordSize; at <= file.size(); at += recordSize) file[at - 2] = file[at - 1] = '\x5A';
    return file;
}

TEST_F(Tool, PngAndGifGiveThePicturesBack) {
    const Bytes file = WithSpareBytes(Records(20, 12, 23), 150);
    WriteFile(dir / "ICON.ZQ2", file);
    // Pictures are numbered from 1, so --picture 7 starts at byte 6 * 150 = 900, and --from 3 --to
    // 4 covers 300 bytes from byte 300.
    const struct {
        std::vector<std::string> out;
        Bytes expected;
    } cases[] = {
        {{"export", "ICON.ZQ2", "x.png"}, file},
        {{"export", "ICON.ZQ2", "x.png", "--sheet", "--columns", "5", "--scale", "3"}, file},
        {{"export", "ICON.ZQ2", "x.png", "--columns", "1", "--palette", "win"}, file},
        {{"export", "ICON.ZQ2", "x.png", "--picture", "7"}, file.substr(6 * 150, 150)},
        {{"gif", "ICON.ZQ2", "x.gif", "--scale", "2"}, file},
        {{"gif", "ICON.ZQ2", "x.gif", "--from", "3", "--to", "4", "--delay", "50"}, file.substr(2 * 150, 2 * 150)},
    };
    for (const auto& c : cases) {
        const std::string image = c.out[2];
        // The message names the first option of the case. The remainder keeps the index in range:
        // with three arguments it becomes 0 and names the command.
        ASSERT_EQ(Run(c.out).status, 0) << c.out[3 % c.out.size()];
        // The import is told the picture size alone, not the scale, columns or palette. 23
        // pictures in 5 columns leave two cells of the last row empty, and these must not come
        // back as pictures.
        const Ran back = Run({"import", image, "BACK.ZQ2", "--size", "20x12"});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_TRUE(SameRecords(ReadFile(dir / "BACK.ZQ2"), c.expected, 150)) << c.out.size();
    }
}

TEST_F(Tool, ThePngIsIndexedInPictureOrder) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 2));
    WriteFile(dir / "MY.PAL", PaletteFileBytes(
                                  [] {
                                      Palette p;
                                      // Gives sixteen different colours whose red and blue also
                                      // differ, so an entry in the wrong place is noticed.
                                      for (size_t i = 0; i < 16; ++i)
                                          p[i] = {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)};
                                      return p;
                                  }(),
                                  PaletteFormat::kJasc));
    for (const std::string palette : {"tc", "win", "MY.PAL"}) {
        ASSERT_EQ(Run({"export", "ICON.ZQ2", "x.png", "--palette", palette}).status, 0) << palette;
        FILE* in = std::fopen((dir / "x.png").c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, in);
        // Reads up to the first image data, which is enough for the header and the palette; the
        // pixels are never decoded.
        png_read_info(png, info);
        EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
        png_colorp colours;
        int n = 0;
        // `colours` then points into memory that belongs to `info`, so it must not be used after
        // the destroy call below. If there is no palette, n stays 0 and the next check fails.
        png_get_PLTE(png, info, &colours, &n);
        ASSERT_EQ(n, 16);
        // The tool finds MY.PAL in its working directory, but the test runs elsewhere and needs
        // the full path. The built-in names are passed on as they are.
        const tools::Result<Palette> expected = LoadPalette(palette == "MY.PAL" ? (dir / palette).string() : palette);
        ASSERT_TRUE(expected);
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(colours[i].red, To8Bit((*expected)[i].r)) << palette << " " << i;
            EXPECT_EQ(colours[i].blue, To8Bit((*expected)[i].b)) << palette << " " << i;
        }
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
    }
}

// A true-colour sheet of two 2 x 2 pictures: a bright red one and a dark blue one.
void WriteRgb(const fs::path& path) {
    // libpng's simplified interface wants the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 4;
    image.height = 2;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8; ++i) {
        // Columns 0 and 1 are red and 2 and 3 blue in both rows, so cutting at 2x2 gives one
        // picture of each colour.
        const bool red = i % 4 < 2;
        pixels.insert(pixels.end(), {uint8_t(red ? 250 : 0), uint8_t(red ? 80 : 0), uint8_t(red ? 80 : 130)});
    }
    // A row stride of 0 lets libpng work it out from the width. A failure here leaves this
    // function but not the test that called it.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

TEST_F(Tool, TrueColourIsMappedToTheNearestColourOfThePalette) {
    WriteRgb(dir / "rgb.png");
    // The same two colours have other numbers in each palette: red is 12 in tc and 9 in win. The
    // expected pixels therefore also show that --palette was used.
    const struct {
        const char* palette;
        int red, blue;
    } cases[] = {{"tc", 12, 1}, {"win", 9, 4}};
    for (const auto& c : cases) {
        ASSERT_EQ(Run({"import", "rgb.png", "OUT.ZQ2", "--size", "2x2", "--palette", c.palette}).status, 0);
        const Bytes out = ReadFile(dir / "OUT.ZQ2");
        // A 2x2 record takes 14 bytes, so the second picture starts at byte 14.
        ASSERT_EQ(out.size(), 2u * 14);
        const auto red = picture::Decode(reinterpret_cast<const uint8_t*>(out.data()), 14);
        const auto blue = picture::Decode(reinterpret_cast<const uint8_t*>(out.data()) + 14, 14);
        ASSERT_TRUE(red && blue);
        EXPECT_EQ(red->pixels, std::vector<uint8_t>(4, uint8_t(c.red))) << c.palette;
        EXPECT_EQ(blue->pixels, std::vector<uint8_t>(4, uint8_t(c.blue))) << c.palette;
    }
}

TEST_F(Tool, AppendingAddsASizeGroupUpToNine) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 2));
    ASSERT_EQ(Run({"export", "ICON.ZQ2", "x.png"}).status, 0);
    ASSERT_EQ(Run({"import", "x.png", "OUT.ZQ2", "--size", "16x16", "--append"}).status, 0) << "a new file";
    // The same size as the last group, so the group grows from 2 to 4 pictures and no second one
    // starts.
    ASSERT_EQ(Run({"import", "x.png", "OUT.ZQ2", "--size", "16x16", "--append"}).status, 0);
    // The sheet's two pictures of 16x16 are cut into halves 8 wide, which gives 4 pictures.
    ASSERT_EQ(Run({"import", "x.png", "OUT.ZQ2", "--size", "8x16", "--append"}).status, 0);
    // A 16x16 record has 134 bytes, so the second group starts at 4 * 134 = 536. Four records of
    // 70 bytes bring the file to 816.
    EXPECT_EQ(Run({"info", "OUT.ZQ2"}).out,
              "OUT.ZQ2: 2 size groups, 8 pictures, 816 bytes\n"
              "  group 1: 16x16, 4 pictures at offset 0\n"
              "  group 2: 8x16, 4 pictures at offset 536\n");
    Bytes nine;
    // Widths 10 to 18, one record each, make nine groups.
    for (int g = 0; g < 9; ++g) nine += Record(10 + g, 16, g);
    WriteFile(dir / "NINE.ZQ2", nine);
    // The file does hold a 16x16 picture (g = 6), but its last group is 18x16. Pictures added at
    // the end would start a tenth group, so a size that occurs earlier does not help.
    const Ran tenth = Run({"import", "x.png", "NINE.ZQ2", "--size", "16x16", "--append"});
    EXPECT_EQ(tenth.status, 1);
    EXPECT_NE(tenth.err.find("9 sizes"), std::string::npos) << tenth.err;
    EXPECT_EQ(ReadFile(dir / "NINE.ZQ2"), nine);
    // The two extra bytes would shift whatever is added after them off the record boundaries.
    WriteFile(dir / "CUT.ZQ2", Records(16, 16, 1) + "xy");
    EXPECT_EQ(Run({"import", "x.png", "CUT.ZQ2", "--size", "16x16", "--append"}).status, 1) << "after a partial record";
}

TEST_F(Tool, InfoTellsWhatTheEditorWillMakeOfTheFile) {
    Bytes ten;
    // Widths 10 to 19, which is why group 10 is 19x16. With the four bytes of "tail" the file has
    // two faults, and info must report both.
    for (int g = 0; g < 10; ++g) ten += Record(10 + g, 16, g);
    WriteFile(dir / "TEN.ZQ2", ten + "tail");
    WriteFile(dir / "ODD.ZQ2", Record(16, 16, 0) + filetest::Relabelled(Record(16, 16, 1), 1, 16));
    const Ran o = Run({"info", "TEN.ZQ2"});
    // A file that the editor refuses is still a success for info, which just describes it.
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("10 size groups, 10 pictures"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("group 10: 19x16, 1 picture at offset"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("trailing partial record: 4 bytes"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("the editor refuses this file"), std::string::npos) << o.out;
    EXPECT_NE(Run({"info", "ODD.ZQ2"}).out.find("1 record with a header of no picture size"), std::string::npos);
}

TEST_F(Tool, PalettesConvertBetweenAllThreeFormats) {
    Palette odd;
    // Red runs from 63 down to 48, green from 0 to 15 and blue from 0 to 30, so swapped channels
    // or entries out of order change the bytes.
    for (size_t i = 0; i < 16; ++i) odd[i] = {uint8_t(63 - i), uint8_t(i), uint8_t(i * 2)};
    const Bytes editor = PaletteFileBytes(odd, PaletteFormat::kEditor);
    WriteFile(dir / "A.PAL", editor);
    ASSERT_EQ(Run({"palette", "A.PAL", "a.gpl"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "a.gpl").substr(0, 13), "GIMP Palette\n");
    // The name jasc.pal gives the JASC format, while B.PAL below gets the editor's own.
    ASSERT_EQ(Run({"palette", "A.PAL", "jasc.pal"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "jasc.pal").substr(0, 10), "JASC-PAL\r\n");
    for (const char* other : {"a.gpl", "jasc.pal"}) {
        ASSERT_EQ(Run({"palette", other, "B.PAL"}).status, 0) << other;
        // Byte equality shows that the other two formats lose nothing: a rounding error of one
        // step in one channel would fail here.
        EXPECT_EQ(ReadFile(dir / "B.PAL"), editor) << other;
    }
}

TEST_F(Tool, BadInputEndsWithAMessageAndNoOutput) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 3));
    WriteFile(dir / "TEXT.ZQ2", "not pictures");
    ASSERT_EQ(Run({"export", "ICON.ZQ2", "sheet.png"}).status, 0);
    WriteFile(dir / "KEEP.ZQ2", "left alone");
    WriteFile(dir / "LOCKED.ZQ2", "read-only");
    // Replacing a file by a rename needs write permission for the directory and not for the file,
    // so the tool has to look at the mode itself.
    chmod((dir / "LOCKED.ZQ2").c_str(), 0444);
    // Taken after the setup and shared by all cases, so a file left by one case also fails those
    // after it.
    const std::vector<std::string> before = Names();
    // A command line it does not take ends with 2, any other failure with 1.
    const struct {
        std::vector<std::string> args;
        const char* message;
        // Stands for the cases that give no status; those with a wrong command line set 2.
        int status = 1;
    } cases[] = {
        {{"info", "MISSING.ZQ2"}, "cannot be read"},
        {{"export", "TEXT.ZQ2", "x.png"}, "not a picture file"},
        {{"export", "ICON.ZQ2", "x.png", "--picture", "4"}, "--picture must be a number from 1 to 3"},
        {{"export", "ICON.ZQ2", "x.png", "--picture", "2", "--sheet"}, "no sheet"},
        {{"export", "ICON.ZQ2", "x.png", "--scale", "0"}, "--scale"},
        {{"export", "ICON.ZQ2", "x.png", "--palette", "nope.pal"}, "nope.pal: cannot be read"},
        {{"gif", "ICON.ZQ2", "x.gif", "--from", "3", "--to", "2"}, "--to must be a number from 3 to 3"},
        {{"import", "sheet.png", "KEEP.ZQ2"}, "--size WxH is needed"},
        {{"import", "sheet.png", "KEEP.ZQ2", "--size", "20x16"}, "no whole number of 20x16 pictures"},
        {{"import", "sheet.png", "KEEP.ZQ2", "--size", "1x16"}, "--size"},
        {{"import", "ICON.ZQ2", "KEEP.ZQ2", "--size", "16x16"}, "not a PNG image"},
        {{"import", "sheet.png", "TEXT.ZQ2", "--size", "16x16", "--append"}, "not a picture file"},
        {{"palette", "ICON.ZQ2", "x.gpl"}, "not a palette file"},
        {{"export", "ICON.ZQ2"}, "takes 2 arguments", 2},
        {{"export", "ICON.ZQ2", "x.png", "--colour", "red"}, "unknown option --colour", 2},
        {{"frobnicate"}, "unknown command", 2},
        {{"export", "ICON.ZQ2", "no/such/dir/x.png"}, "cannot be written"},
        {{"import", "sheet.png", "LOCKED.ZQ2", "--size", "16x16"}, "is read-only"},
    };
    for (const auto& c : cases) {
        const Ran o = Run(c.args);
        EXPECT_EQ(o.status, c.status) << c.message;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(Names(), before) << c.message;
        // Names cannot show a changed content, so the output that most import cases name is read
        // again.
        EXPECT_EQ(ReadFile(dir / "KEEP.ZQ2"), "left alone") << c.message;
    }
}

TEST_F(Tool, AnIndexBeyondFifteenIsRefused) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 2;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    // Index 20 is valid in a palette of 32 colours, so the PNG itself is sound and the refusal has
    // to come from the limit of 16.
    image.colormap_entries = 32;
    std::vector<uint8_t> colours(32 * 3);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = uint8_t(i * 2);
    // Two rows of two pixels: the fourth lies in column 1 of row 1, counted from 0, which is the
    // place the message names.
    const uint8_t pixels[4] = {0, 1, 2, 20};
    ASSERT_TRUE(png_image_write_to_file(&image, (dir / "many.png").c_str(), 0, pixels, 0, colours.data()));
    const Ran o = Run({"import", "many.png", "OUT.ZQ2", "--size", "2x2"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("(1, 1) has colour 20"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(dir / "OUT.ZQ2"));
}

TEST_F(Tool, EveryCommandHasHelp) {
    for (const char* command : {"info", "export", "gif", "import", "palette"}) {
        const Ran o = Run({command, "--help"});
        EXPECT_EQ(o.status, 0) << command;
        // A search backwards from position 0 can match only at the start, so this tests that the
        // text begins with the usage line.
        EXPECT_EQ(o.out.rfind(std::string("usage: zq2tool ") + command, 0), 0u) << o.out;
    }
    EXPECT_EQ(Run({"--help"}).status, 0);
    EXPECT_EQ(Run({}).status, 2);
}

TEST_F(Tool, TheGifLoopsForEverAtTheGivenPace) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 4));
    // Without --to the GIF runs to the last picture: 2, 3 and 4 make the three frames expected
    // below.
    ASSERT_EQ(Run({"gif", "ICON.ZQ2", "x.gif", "--delay", "120", "--from", "2"}).status, 0);
    int error = 0;
    GifFileType* gif = DGifOpenFileName((dir / "x.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    // Loads the whole file; SavedImages and the extension blocks are not filled before this.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, 3);
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &control), GIF_OK);
    // GIF counts delays in hundredths of a second, so 120 ms become 12.
    EXPECT_EQ(control.DelayTime, 12);
    bool loops = false;
    for (int i = 0; i < gif->SavedImages[0].ExtensionBlockCount; ++i) {
        const ExtensionBlock& b = gif->SavedImages[0].ExtensionBlocks[i];
        // The block's bytes have no terminating zero, so the length is checked before 11 bytes are
        // compared. giflib keeps extensions that come before a frame with that frame, hence the
        // search in the first one.
        loops |= b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                 std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0;
    }
    EXPECT_TRUE(loops);
    DGifCloseFile(gif, &error);
}

}  // namespace
}  // namespace zq2tool
