// The editor's picture files: the scan for size groups, the split into the store, the pictures
// of each size read into the boxes, and the rebuild of the file from the store.
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "editor/edit.h"
#include "editor/file.h"
#include "editor/shell.h"
#include "fuzz/harness.h"
#include "hangul/orra.h"
#include "pc/testing.h"

using namespace zq2;

namespace {

std::vector<uint8_t> Contents(const char* name) {
    std::ifstream in(fuzz::Drive() + "/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void Prepare() {
    InitHan();
    F = FontRecord{};
    E = EditRecord{};
    E.Saved = 1;
    E.Gap = 3;
    ConMax = 0;
    std::strcpy(F.Name, "ICON.ZQ2");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A refusal is told in a message box that waits for a key.
    fuzz::Start("Enter", true);
    Prepare();
    fuzz::Put("ICON.ZQ2", data, size);
    try {
        if (SetLoadData() != 0) return 0;
        FUZZ_EXPECT(F.X >= 2 && F.X <= 201 && F.Y >= 2 && F.Y <= 201 && F.Num >= 0);
        if (ConMax == 0) {
            SetFontList(1);
            return 0;
        }
        for (int g = 1; g <= ConMax + 1; ++g) {
            E.SizeNo = int16_t(g);
            ConFileChange();
        }
        // The store holds every byte of the file, so the rebuild gives it back as it was.
        FUZZ_EXPECT(ConFileCat() == 0);
        FUZZ_EXPECT(Contents("ICON.ZQ2") == std::vector<uint8_t>(data, data + size));
    } catch (const pc::testing::Ended&) {}
    return 0;
}
