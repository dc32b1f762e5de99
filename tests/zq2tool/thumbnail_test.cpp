// zq2tool thumbnail: the picture a file manager shows for a picture file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor_file/files.h"
#include "tests/support/run.h"
#include "tools/zq2tool/png_io.h"

namespace zq2tool {
namespace {

using filetest::Bytes;
using filetest::Pattern;
using filetest::ReadFile;
using filetest::Record;
using filetest::Records;
using filetest::WorkDir;
using filetest::WriteFile;

// zq2tool with `args` in `dir`, its output thrown away: the exit status.
int RunTool(const WorkDir& dir, const std::vector<std::string>& args) {
    // The program runs inside `dir`, so the bare file names in `args`, and the "." of the
    // directory case, are resolved there.
    return zqtest::RunProgram({.path = ZQ2TOOL, .args = args, .cwd = dir.Path(), .shot = false}).status;
}

// A PNG that does not decode is recorded as a failure, but EXPECT does not stop the test, so the
// caller gets a default PngInput and has to check width and height before it indexes pixels.
PngInput ReadPng(const filetest::fs::path& path) {
    const Bytes bytes = ReadFile(path);
    const tools::Result<PngInput> png = DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(png) << png.Error();
    return png ? *png : PngInput{};
}

// Picture `seed` of w x h at cell (column, row) of cells cw x ch, every pixel a scale x scale
// block.
::testing::AssertionResult HasPicture(const PngInput& png, int seed, int w, int h, int column, int row, int cw, int ch,
                                      int scale) {
    const picture::Picture p = Pattern(w, h, seed);
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            // A picture starts at the upper left corner of its cell, even when it is smaller than
            // the cell. Picture 2 of the two-size case (10x20, cells 20x20, scale 2) sits in
            // column 0, row 1, so its pixels start at (0, 40).
            const int px = column * cw * scale + x, py = row * ch * scale + y;
            const uint8_t got = png.pixels[size_t(py) * size_t(png.width) + size_t(px)];
            // Dividing by `scale` maps a whole block back to one source pixel: at scale 2, x = 6
            // and x = 7 both compare with source column 3.
            if (got != p.pixels[size_t(y / scale) * size_t(w) + size_t(x / scale)])
                return ::testing::AssertionFailure()
                       << "picture " << seed << " differs at (" << px << ", " << py << ")";
        }
    return ::testing::AssertionSuccess();
}

struct Group {
    int w, h, count;
};

// Each expected size is columns x cell x scale. With 16x16 pictures and a limit of 100, two
// columns give 32, and scale 3 makes that 96, while scale 4 would need 128. Ten 40x40 pictures get
// three columns at 120, since four would need 160, so only nine of them are shown.
TEST(Thumbnail, ShowsTheFirstPicturesInTheLargestGridThatFits) {
    const struct {
        const char* what;
        std::vector<Group> groups;
        // Extra arguments; when empty, the tool's default limit of 128 applies.
        std::vector<std::string> size;
        int width, height;   // of the thumbnail
        int columns, shown;  // of the grid, and the pictures in it
        int cw, ch, scale;   // cell size and scale
    } cases[] = {
        {"4x4 of 16x16 fill 128 at twice the size", {{16, 16, 21}}, {}, 128, 128, 4, 16, 16, 16, 2},
        {"4x4 of 40x40 would not fit 128: 3x3", {{40, 40, 10}}, {}, 120, 120, 3, 9, 40, 40, 1},
        {"a 256 thumbnail takes 4x4 of them", {{40, 40, 26}}, {"--size", "256"}, 160, 160, 4, 16, 40, 40, 1},
        {"three pictures take two rows of two", {{30, 30, 3}}, {}, 120, 120, 2, 3, 30, 30, 2},
        {"one small picture grows to fill it", {{2, 2, 1}}, {}, 128, 128, 1, 1, 2, 2, 64},
        {"two sizes: cells as large as the largest",
         {{20, 10, 2}, {10, 20, 2}},
         {"--size", "80"},
         80,
         80,
         2,
         4,
         20,
         20,
         2},
        {"a size that is no multiple", {{16, 16, 4}}, {"--size", "100"}, 96, 96, 2, 4, 16, 16, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDir dir;
        Bytes file;
        std::vector<Group> sizes;  // of each picture
        for (const Group& g : c.groups) {
            // The pictures already counted give the seed for the next group, so seeds run on
            // through the file and picture i has seed i. In the two-size case the second group
            // starts at 2.
            file += Records(g.w, g.h, g.count, int(sizes.size()));
            sizes.insert(sizes.end(), size_t(g.count), g);
        }
        WriteFile(dir / "PICS.ZQ2", file);
        std::vector<std::string> args{"thumbnail", "PICS.ZQ2", "thumb.png"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        // ASSERT leaves the whole test, so later cases do not run after a failure here; the trace
        // names the case.
        ASSERT_EQ(RunTool(dir, args), 0);
        const PngInput png = ReadPng(dir / "thumb.png");
        EXPECT_TRUE(png.indexed);
        ASSERT_EQ(png.width, c.width);
        ASSERT_EQ(png.height, c.height);
        // Cells fill row by row: with four columns, picture 5 is at column 1, row 1. Cells after
        // the last shown picture are not checked.
        for (int i = 0; i < c.shown; ++i)
            EXPECT_TRUE(HasPicture(png, i, sizes[size_t(i)].w, sizes[size_t(i)].h, i % c.columns, i / c.columns, c.cw,
                                   c.ch, c.scale));
    }
}

TEST(Thumbnail, APictureLargerThanTheThumbnailShowsEveryNthPixel) {
    WorkDir dir;
    WriteFile(dir / "LOGO.ZQ2", Record(200, 100, 5));
    // The step is 4, because 200 / 3 is still over 64 while 200 / 4 = 50 fits; the height takes
    // the same step, 100 / 4 = 25.
    ASSERT_EQ(RunTool(dir, {"thumbnail", "LOGO.ZQ2", "thumb.png", "--size", "64"}), 0);
    const PngInput png = ReadPng(dir / "thumb.png");
    ASSERT_EQ(png.width, 50);
    ASSERT_EQ(png.height, 25);
    const picture::Picture p = Pattern(200, 100, 5);
    // Each pixel is the upper left one of its 4x4 source block, taken unblended: (49, 24) comes
    // from (196, 96).
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(png.pixels[size_t(y * 50 + x)], p.pixels[size_t(4 * y * 200 + 4 * x)]) << x << ", " << y;
}

TEST(Thumbnail, BadInputWritesNothing) {
    const Bytes good = Records(16, 16, 2);
    const struct {
        const char* what;
        Bytes file;
        std::vector<std::string> args;
        // Cases that leave this out expect 1.
        int status = 1;  // 2 for a command line it does not take
    } cases[] = {
        {"a header cut short", good.substr(0, 3), {"PICS.ZQ2", "thumb.png"}},
        {"a picture size out of range", filetest::Relabelled(Record(16, 16, 0), 300, 300), {"PICS.ZQ2", "thumb.png"}},
        {"no whole picture", good.substr(0, 100), {"PICS.ZQ2", "thumb.png"}},
        {"no such file", good, {"OTHER.ZQ2", "thumb.png"}},
        {"a directory", good, {".", "thumb.png"}},
        {"size 0", good, {"PICS.ZQ2", "thumb.png", "--size", "0"}},
        {"size too large", good, {"PICS.ZQ2", "thumb.png", "--size", "5000"}},
        {"size no number", good, {"PICS.ZQ2", "thumb.png", "--size", "big"}},
        {"no output named", good, {"PICS.ZQ2"}, 2},
        {"an option it does not know", good, {"PICS.ZQ2", "thumb.png", "--scale", "2"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDir dir;
        // The input is written under this name in every case, so OTHER.ZQ2 is missing because
        // nothing creates it.
        WriteFile(dir / "PICS.ZQ2", c.file);
        std::vector<std::string> args{"thumbnail"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(RunTool(dir, args), c.status);
        EXPECT_FALSE(filetest::fs::exists(dir / "thumb.png"));
        // A thumbnail there before stays as it was.
        WriteFile(dir / "thumb.png", "old");
        // The same command runs again, now with an output file already present, and must fail with
        // the same status and leave its content alone.
        EXPECT_EQ(RunTool(dir, args), c.status);
        EXPECT_EQ(ReadFile(dir / "thumb.png"), "old");
    }
}

TEST(Thumbnail, HasHelpAndIsListed) {
    WorkDir dir;
    // Help needs no file names, so it succeeds in a directory where nothing was written.
    EXPECT_EQ(RunTool(dir, {"thumbnail", "--help"}), 0);
    EXPECT_EQ(RunTool(dir, {"--version"}), 0);
}

}  // namespace
}  // namespace zq2tool
