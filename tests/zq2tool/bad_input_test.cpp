// zq2tool on damaged and hostile input, and how it puts its output in place: every failure is
// status 1 with one line, leaves no output and keeps the old file byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>

#include "tests/editor_file/files.h"
#include "tests/support/run.h"

namespace zq2tool {
namespace {

using filetest::Bytes;
using filetest::Records;
using zqtest::ReadFile;
using zqtest::WorkDir;
using zqtest::WriteFile;
namespace fs = std::filesystem;

// Feeds the zq2tool program images and files that are damaged, oversized, of the wrong kind or the
// same as its own output, and checks how it fails and what it leaves on disk. Big, Little, Chunk
// and Deflated make the bytes that Png and Gif join into images, so a header can claim a size its
// data does not have. Most tests put such files into the fixture's directory and call
// ExpectRefused, which records the directory, calls Run and compares afterwards. Input files must
// be in place before that call, or the record lacks them.
struct Output {
    int status = -1;
    std::string err;
};

// The sanitizers reserve far more address space than any limit a test could set.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint64_t kMemoryLimit = 0;
#else
// 512 MiB, or 536870912 bytes. A screen of 65535 x 65535 at one byte a pixel would take 4294836225
// bytes, so a run that trusted such a header could not get its memory.
constexpr uint64_t kMemoryLimit = uint64_t(512) << 20;
#endif

// GoogleTest makes a new fixture object for each test, so `dir` and the files in it are not shared
// between tests.
class BadInput : public ::testing::Test {
protected:
    // Runs zq2tool in the test's directory within a limit of memory and, when fileLimit is not 0,
    // of the size of a file it writes.
    Output Run(const std::vector<std::string>& args, uint64_t fileLimit = 0) {
        const zqtest::Ran r = zqtest::RunProgram(
            {.path = ZQ2TOOL, .args = args, .cwd = dir.Path(), .shot = false, .limits = {kMemoryLimit, fileLimit}});
        return {r.status, r.err};
    }
    // The order of a directory_iterator is unspecified, so the names are sorted to let two
    // listings be compared with ==. A temporary file left behind shows up as an extra name.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The run fails with status 1 and one line holding `message`, and the directory is as it was.
    void ExpectRefused(const std::vector<std::string>& args, const std::string& message, uint64_t fileLimit = 0) {
        // The names and contents are taken before the run; files[i] belongs to names[i].
        const std::vector<std::string> names = Names();
        std::vector<Bytes> files;
        // What is no regular file gets an empty entry, which keeps the two lists in step. Reading
        // a pipe here would block, as nothing writes to it.
        for (const std::string& name : names)
            files.push_back(fs::is_regular_file(dir / name) ? ReadFile(dir / name) : "");
        const Output o = Run(args, fileLimit);
        std::string command;
        for (const std::string& a : args) command += a + " ";
        EXPECT_EQ(o.status, 1) << command << o.err;
        EXPECT_NE(o.err.find(message), std::string::npos) << command << o.err;
        // One newline means that the message ends its line and that no second line follows.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << command << o.err;
        // This has to stop the function, because the loop below uses the old names to index
        // `files` and to open what is there now. It leaves only this helper; the calling test goes
        // on.
        ASSERT_EQ(Names(), names) << command;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!fs::is_regular_file(dir / names[i])) continue;
            EXPECT_TRUE(filetest::SameBytes(ReadFile(dir / names[i]), files[i])) << command << names[i];
        }
    }
    WorkDir dir;
};

// Most significant byte first, as PNG stores its numbers: 0x40000025 becomes 40 00 00 25.
Bytes Big(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// The length counts the data alone, while the CRC covers type and data. An IEND chunk without data
// is thus 12 bytes: a length of 0, four bytes of type and four of CRC.
Bytes Chunk(const Bytes& type, const Bytes& data) {
    const Bytes body = type + data;
    return Big(uint32_t(data.size())) + body +
           Big(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

Bytes Deflated(const Bytes& raw) {
    // On the way in `size` is the room in `out`, on the way out the bytes used. compressBound
    // gives room enough for the worst case.
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             uLong(raw.size()));
    // Without this the unused rest of the buffer would follow the stream into the IDAT chunk.
    out.resize(size);
    return out;
}

// A PNG of the given header whose rows are `raw` (filter byte and pixels), with a zq2tool note
// when `note` is not empty.
Bytes Png(uint32_t w, uint32_t h, int depth, int type, const Bytes& raw, const Bytes& note = "") {
    // The signature takes 8 bytes and the IHDR chunk 25 (12 around 13 of data), so whatever
    // follows the header starts at byte 33.
    Bytes png = "\x89PNG\r\n\x1a\n" + Chunk("IHDR", Big(w) + Big(h) + Bytes{char(depth), char(type), 0, 0, 0});
    if (type == 3) {
        Bytes colours;
        // 16 colours of three bytes, all different: colour k is (15k, 15k + 5, 15k + 10), and the
        // last byte is 47 * 5 = 235.
        for (int i = 0; i < 48; ++i) colours += char(i * 5);
        png += Chunk("PLTE", colours);
    }
    // The explicit length of 8 keeps the zero byte that parts the keyword from the text; a plain
    // literal would end before it.
    if (!note.empty()) png += Chunk("tEXt", Bytes("zq2tool\0", 8) + note);
    return png + Chunk("IDAT", Deflated(raw)) + Chunk("IEND", "");
}

// Least significant byte first, as GIF stores its numbers: 4000 is 0x0FA0 and becomes A0 0F.
// Values must lie in 0 to 65535.
Bytes Little(int v) { return {char(v & 0xFF), char(v >> 8)}; }

// A GIF with a screen of sw x sh, a comment of `padding` bytes (data the screen's size must be
// able to fill) and `frames` frames of fw x fh that hold one pixel of colour 0 each.
Bytes Gif(int sw, int sh, int fw, int fh, int frames = 1, size_t padding = 0) {
    Bytes gif = "GIF89a" + Little(sw) + Little(sh) + Bytes("\x80\0\0", 3) + Bytes(6, '\0');
    if (padding > 0) {
        gif += "!\xFE";
        // A data block of a GIF holds at most 255 bytes after its length byte. A padding of 4800
        // becomes 18 blocks of 255 and one of 210.
        for (size_t n; padding > 0; padding -= n) {
            n = std::min<size_t>(padding, 255);
            gif += char(n) + Bytes(n, 'x');
        }
        // A block of length 0 ends the comment; without it the frames would be read as more of its
        // data.
        gif += '\0';
    }
    // A frame is 15 bytes whatever size it claims: the comma, four numbers of two bytes and six
    // bytes from the literal, whose length is given because it holds zeros.
    for (int i = 0; i < frames; ++i)
        gif += "," + Little(0) + Little(0) + Little(fw) + Little(fh) + Bytes("\0\x02\x02\x44\x01\0", 6);
    return gif + ';';
}

TEST_F(BadInput, DamagedImagesAreRefusedBeforeTheyCostMemory) {
    // One row at 8 bits a pixel: filter byte 0, then colours 1 and 2. Two of these make a complete
    // 2 x 2 image, so in the cases that use them the fault is the note or the chunk, not the
    // pixels.
    const Bytes row2x2 = Bytes("\0\x01\x02", 3);
    const struct {
        const char* what;
        Bytes file;
        const char* message;
    } cases[] = {
        {"a GIF frame of no size", Gif(4, 4, 0, 0), "frame 1 has no size"},
        {"a GIF screen of 65535 x 65535", Gif(65535, 65535, 1, 1), "65535x65535"},
        {"a GIF screen its data cannot fill", Gif(4000, 4000, 1, 1), "more than its data can hold"},
        {"a GIF frame its data cannot fill", Gif(4, 4, 4000, 4000), "more than its data can hold"},
        {"a PNG of 10^6 x 10^6", Png(1000000, 1000000, 8, 0, Bytes(1, '\0')), "1000000x1000000"},
        {"a PNG its data cannot fill", Png(9000, 9000, 8, 0, Bytes(100, '\0')), "more than its data can hold"},
        {"a note with a scale beyond any",
         Png(4, 2, 8, 3, Bytes("\0\1\2\3\4\0\5\6\7\x08", 10), "pictures 1 scale 4294967295 size 2x2"), "note"},
        {"a note with a size no picture has", Png(2, 2, 8, 3, row2x2 + row2x2, "pictures 1 scale 1 size 0x-1"), "note"},
    };
    // A good file that has to survive the runs that name it as output. NEW.ZQ2 never exists, so
    // the same failure is also seen without an old file.
    WriteFile(dir / "OLD.ZQ2", Records(2, 2, 1));
    // After the header: a text chunk that claims a gigabyte.
    const Bytes small = Png(2, 2, 8, 3, row2x2 + row2x2);
    // Cuts after the 33 bytes of signature and header and puts in a chunk whose length says
    // 1073741861 bytes, far more than the file has left.
    WriteFile(dir / "LONG", small.substr(0, 33) + Big(0x40000025) + "tEXtzq2tool" + small.substr(33));
    ExpectRefused({"import", "LONG", "NEW.ZQ2", "--size", "2x2"}, "a chunk runs past the end of the file");
    for (const auto& c : cases) {
        WriteFile(dir / "IN", c.file);
        // Keeps the cases honest: the size lies in what the header claims and not in the file.
        EXPECT_LT(c.file.size(), 200u) << c.what;
        ExpectRefused({"import", "IN", "OLD.ZQ2", "--size", "2x2"}, c.message);
        ExpectRefused({"import", "IN", "NEW.ZQ2", "--size", "2x2"}, c.message);
    }
}

TEST_F(BadInput, ImagesOfMorePicturesThanAFileHoldsAreRefusedBeforeTheyAreCut) {
    // Deflate packs the blank rows of these into a few kilobytes.
    const auto blank = [](uint32_t side, int type) {
        // A row is a filter byte and side / 8 bytes of eight pixels each. For a side of 16384 that
        // is 16384 * 2049 = 33570816 bytes before compression.
        return Png(side, side, 1, type, Bytes(side * (1 + side / 8), '\0'));
    };
    // Even the side of 4096 gives 2048 * 2048 = 4194304 pictures of 2x2. A frame of 256 x 256
    // holds just 4096 pictures of 4x4, so there the frames have to be added up: eight make 32768,
    // one too many.
    const struct {
        const char* what;
        Bytes file;
        const char* size;
    } cases[] = {
        {"a 1-bit indexed PNG of 16384 x 16384", blank(16384, 3), "2x2"},
        {"a 1-bit grey PNG of 16384 x 16384", blank(16384, 0), "2x2"},
        {"a 1-bit indexed PNG of 4096 x 4096", blank(4096, 3), "2x2"},
        {"a GIF of 8192 x 8192", Gif(8192, 8192, 1, 1, 1, 8192 * 8192 / 2731), "2x2"},
        {"a GIF of 300 frames of 256 x 256", Gif(256, 256, 1, 1, 300, 300 * 16), "4x4"},
    };
    for (const auto& c : cases) {
        WriteFile(dir / "IN", c.file);
        EXPECT_LT(c.file.size(), 40000u) << c.what;
        // Called directly because Run drops the peak memory, which is checked below.
        const zqtest::Ran r = zqtest::RunProgram({.path = ZQ2TOOL,
                                                  .args = {"import", "IN", "NEW.ZQ2", "--size", c.size},
                                                  .cwd = dir.Path(),
                                                  .shot = false,
                                                  .limits = {kMemoryLimit, 0}});
        EXPECT_EQ(r.status, 1) << c.what << r.err;
        EXPECT_NE(r.err.find("more than 32767 pictures of one size"), std::string::npos) << c.what << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << r.err;
        // 16384 x 16384 pixels at one byte each are 256 MiB by themselves, so an import that
        // unpacked the whole image that way before counting would fail here.
        EXPECT_LT(r.peakMiB, 256) << c.what;
        EXPECT_FALSE(fs::exists(dir / "NEW.ZQ2")) << c.what;
    }
}

// The other side of the limit: 32767 pictures must still pass, and the round trip must give back
// the same bytes.
TEST_F(BadInput, AFullSheetOfTheMostPicturesAFileHoldsIsImported) {
    WriteFile(dir / "FULL.ZQ2", Records(2, 2, 32767));
    ASSERT_EQ(Run({"export", "FULL.ZQ2", "full.png"}).status, 0);
    ASSERT_EQ(Run({"import", "full.png", "BACK.ZQ2", "--size", "2x2"}).status, 0);
    EXPECT_TRUE(filetest::SameBytes(ReadFile(dir / "BACK.ZQ2"), ReadFile(dir / "FULL.ZQ2")));
}

TEST_F(BadInput, NoImageIsMadeLargerThanAnImportReads) {
    // At scale 32 a picture is 6432 x 6432, or 41370624 pixels. Seven make 289594368, above the
    // limit of 268435456, while six would stay below it. No single GIF frame exceeds it, so the
    // frames count together.
    WriteFile(dir / "BIG.ZQ2", Records(201, 201, 7));
    ExpectRefused({"export", "BIG.ZQ2", "x.png", "--scale", "32"}, "more than the 268435456");
    ExpectRefused({"gif", "BIG.ZQ2", "x.gif", "--scale", "32"}, "more than the 268435456");
}

TEST_F(BadInput, OnlyPlainFilesAreRead) {
    fs::create_directory(dir / "DIR.ZQ2");
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 2));
    const std::vector<std::string> cases[] = {
        {"info", "DIR.ZQ2"},
        {"export", "DIR.ZQ2", "x.png"},
        {"gif", "DIR.ZQ2", "x.gif"},
        {"import", "DIR.ZQ2", "x.zq2", "--size", "16x16"},
        {"palette", "DIR.ZQ2", "x.gpl"},
        {"export", "ICON.ZQ2", "x.png", "--palette", "DIR.ZQ2"},
    };
    for (const auto& args : cases) ExpectRefused(args, "DIR.ZQ2: is a directory");
    ExpectRefused({"export", "ICON.ZQ2", "DIR.ZQ2"}, "DIR.ZQ2: is a directory");
    // Opening a pipe normally waits for the other end, so the tool has to find out what it is
    // before it opens it in the usual way.
    ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0644), 0);
    ExpectRefused({"export", "ICON.ZQ2", "PIPE"}, "PIPE: is no plain file");
    ExpectRefused({"info", "PIPE"}, "PIPE: is no plain file");
    // ExpectRefused compares just the name of a pipe, so a plain file put in its place would go
    // unnoticed there.
    EXPECT_TRUE(fs::is_fifo(dir / "PIPE"));
}

TEST_F(BadInput, NoCommandWritesOverItsOwnInput) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 2));
    ASSERT_EQ(Run({"export", "ICON.ZQ2", "sheet.png"}).status, 0);
    ASSERT_EQ(Run({"palette", "ICON.ZQ2", "x.gpl"}).status, 1);
    WriteFile(
        dir / "MY.GPL", "GIMP Palette\n" + [] {
            Bytes colours;
            for (int i = 0; i < 16; ++i) colours += std::to_string(i * 16) + " 0 0\n";
            return colours;
        }());
    // A hard link is the same file under another name with no path that leads to the first, so
    // comparing paths, even resolved ones, cannot find it.
    fs::create_hard_link(dir / "ICON.ZQ2", dir / "SAME.ZQ2");
    fs::create_symlink("sheet.png", dir / "link.png");
    // The file given to --palette counts as an input too, next to the first argument.
    const std::vector<std::string> cases[] = {
        {"export", "ICON.ZQ2", "ICON.ZQ2"},
        {"export", "ICON.ZQ2", "./ICON.ZQ2"},
        {"export", "ICON.ZQ2", "SAME.ZQ2"},
        {"gif", "SAME.ZQ2", "ICON.ZQ2"},
        {"import", "sheet.png", "link.png", "--size", "16x16"},
        {"palette", "MY.GPL", "MY.GPL"},
        {"export", "ICON.ZQ2", "MY.GPL", "--palette", "MY.GPL"},
        {"thumbnail", "ICON.ZQ2", "SAME.ZQ2"},
        {"thumbnail", "SAME.ZQ2", "./ICON.ZQ2"},
    };
    for (const auto& args : cases) ExpectRefused(args, "is the input");
}

TEST_F(BadInput, ASymbolicLinkIsWrittenThrough) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 2));
    WriteFile(dir / "real.png", "old");
    fs::create_directory(dir / "sub");
    // The target is relative to `sub`, where the link lies, and not to the directory the tool runs
    // in.
    fs::create_symlink("../real.png", dir / "sub" / "link.png");
    ASSERT_EQ(Run({"export", "ICON.ZQ2", "sub/link.png"}).status, 0);
    // Renaming a new file onto the link's own path would have replaced the link and left real.png
    // old.
    EXPECT_TRUE(fs::is_symlink(dir / "sub" / "link.png"));
    // Skips the first byte of the PNG signature, which is no letter.
    EXPECT_EQ(ReadFile(dir / "real.png").substr(1, 3), "PNG");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1)
        << "no file beside the link";

    fs::create_symlink("nowhere.png", dir / "dangling.png");
    ExpectRefused({"export", "ICON.ZQ2", "dangling.png"}, "dangling.png: is a symbolic link to no file");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.png"));
}

TEST_F(BadInput, AWriteThatFailsLeavesTheOldFile) {
    WriteFile(dir / "ICON.ZQ2", Records(40, 40, 30));
    WriteFile(dir / "OUT.png", "the old sheet");
    ExpectRefused({"export", "ICON.ZQ2", "OUT.png"}, "OUT.png: cannot be written", 64);
    // Made without the limit, so that the import below has a good sheet and fails in writing
    // alone.
    ASSERT_EQ(Run({"export", "ICON.ZQ2", "sheet.png"}).status, 0);
    WriteFile(dir / "OUT.ZQ2", "the old pictures");
    ExpectRefused({"import", "sheet.png", "OUT.ZQ2", "--size", "40x40"}, "OUT.ZQ2: cannot be written", 64);
}

TEST_F(BadInput, AReplacedFileKeepsItsPermissions) {
    WriteFile(dir / "ICON.ZQ2", Records(16, 16, 2));
    WriteFile(dir / "OUT.png", "old");
    // Mode 0640 differs from the 0644 a new file usually gets, so a replacement that did not take
    // over the old mode would show.
    fs::permissions(dir / "OUT.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(Run({"export", "ICON.ZQ2", "OUT.png"}).status, 0);
    EXPECT_EQ(fs::status(dir / "OUT.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace zq2tool
