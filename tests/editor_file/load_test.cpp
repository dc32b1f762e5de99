// Opening a large picture file: the size groups are found from the record headers wherever
// they fall in the blocks the scan reads, the split copies every byte however large a group, and
// the editor holds no more of the file in memory than it shows.
#include <fstream>

#include "tests/editor_file/machine.h"
#include "tests/editor_file/zq2.h"

namespace filetest {
namespace {

using namespace zq2;

class Scan : public Machine {};

TEST_F(Scan, FindsEveryGroupAndSplitsEveryByte) {
    // 8x10 records are 46 bytes: the 90th header starts at 4094, across the end of the first
    // page the scan reads. 100x100 records (5206 bytes) are longer than a page; 60 of them are
    // longer than a block of the copy.
    const struct {
        const char* what;
        Bytes file;
        std::vector<int32_t> starts;  // the groups' offsets and the length
    } cases[] = {
        {"a header across a page", Records(8, 10, 89) + Records(16, 16, 3), {0, 4094, 4496}},
        {"headers a page apart and more",
         Records(100, 100, 3) + Records(50, 50, 2) + Records(100, 100, 1),
         {0, 15618, 18430, 23636}},
        {"a group longer than a block of the copy", Records(100, 100, 60) + Records(8, 10, 5), {0, 312360, 312590}},
        {"a header that ends the file", Records(16, 16, 2) + Record(32, 32, 0).substr(0, 4), {0, 268, 272}},
        {"a tail too short for a header", Records(16, 16, 2) + Records(8, 10, 1) + "abc", {0, 268, 317}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Load(c.file), 0) << c.what;
        ASSERT_EQ(ConMax, int(c.starts.size()) - 2) << c.what;
        for (size_t g = 0; g < c.starts.size(); ++g) EXPECT_EQ(ConFontPtr[g], c.starts[g]) << c.what << " " << g;
        for (size_t g = 0; g + 1 < c.starts.size(); ++g) {
            const Bytes slice = c.file.substr(size_t(c.starts[g]), size_t(c.starts[g + 1] - c.starts[g]));
            EXPECT_TRUE(SameBytes(StoreFile(int(g) + 1), slice)) << c.what << " " << g;
        }
        fs::remove(dir / "ICON.ZQ2");
        EXPECT_EQ(ConFileCat(), 0) << c.what;
        EXPECT_TRUE(SameBytes(ReadFile(dir / "ICON.ZQ2"), c.file)) << c.what;
    }
}

TEST_F(Scan, ALargeFileOfOneSizeIsCountedNotSplit) {
    ASSERT_EQ(Load(Records(100, 100, 700) + "12"), 0);
    EXPECT_EQ(ConMax, 0);
    EXPECT_EQ(F.Num, 700);
    EXPECT_EQ(ConFontPtr[1], 700 * 5206 + 2);
    EXPECT_FALSE(InStore(1));
}

// The editor opens a file of 60 MB and shows its first page in little more memory than it uses
// without a file: only the pictures shown are read.
TEST(LoadMemory, ALargeFileCostsLittleMemory) {
    WorkDir dir;
    {
        // Written a record at a time: the program starts as a copy of this process, whose memory
        // would count as its own.
        const Bytes record = Record(100, 100, 3);
        std::ofstream out(dir / "BIG.ZQ2", std::ios::binary);
        for (int i = 0; i < 11600; ++i) out << record;
    }
    const Ran menu = RunZq2({dir.Path(), "", ""});
    const Ran r = RunZq2({dir.Path(), "", "Enter \"BIG.ZQ2\" Enter"});
    EXPECT_EQ(r.status, 124);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(BoxShows(r.shot, i, 100, 100, 3)) << i;
    EXPECT_LT(r.peakMiB - menu.peakMiB, 16.0) << r.peakMiB << " MiB, at the menu " << menu.peakMiB;
}

}  // namespace
}  // namespace filetest
