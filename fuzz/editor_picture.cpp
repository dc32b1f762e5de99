// The editor's picture files: the scan for size groups and the split into the store, the
// pictures read into the boxes (of the one size, or as a switch shows the last size), and the
// rebuild of the file from the store.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/edit.h"
#include "editor/file.h"
#include "editor/shell.h"
#include "fuzz/harness.h"
#include "hangul/orra.h"
#include "pc/testing.h"
#include "tests/support/editor_records.h"

using namespace zq2;

namespace {

std::vector<uint8_t> Contents(const char* name) {
    const std::string path = fuzz::Drive() + "/" + name;
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), long(bytes.size()));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(true);
    [[maybe_unused]] static const bool engine = (InitHan(), true);
    zqtest::ResetEditorRecords();
    E.Saved = 1;
    E.Gap = kStartGap;
    std::strcpy(F.Name, "ICON.ZQ2");
    fuzz::Put("ICON.ZQ2", data, size);
    // A refusal is told in a message box, whose wait for a key ends the input.
    try {
        if (SetLoadData() != 0) return 0;
        FUZZ_EXPECT(F.X >= 2 && F.X <= 201 && F.Y >= 2 && F.Y <= 201 && F.Num >= 0);
        if (ConMax == 0) {
            SetFontList(1);
            return 0;
        }
        E.SizeNo = int16_t(ConMax + 1);
        ConFileChange();
        // The store holds every byte of the file, so the rebuild gives it back as it was.
        FUZZ_EXPECT(ConFileCat() == 0);
        FUZZ_EXPECT(Contents("ICON.ZQ2") == std::vector<uint8_t>(data, data + size));
    } catch (const pc::testing::Ended&) {}
    return 0;
}
