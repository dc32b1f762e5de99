// The launcher's TLV.DAT: the bytes of the file taken into the records and mended, after which
// every field lies where the kernel's screen and dialogs expect it.
#include <cstring>

#include "fuzz/harness.h"
#include "launcher/kernel/launcher_data.h"

namespace {

// The text ends inside its field, and not after the first byte of a two-byte character.
bool Ended(const char* text, size_t size) {
    for (size_t i = 0; i < size; i += uint8_t(text[i]) >= 0x80 ? 2 : 1) {
        if (text[i] == 0) return true;
        if (uint8_t(text[i]) >= 0x80 && (i + 1 >= size || text[i + 1] == 0)) return false;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TakeLauncherData(data, size);
    bool seen[kWindows] = {};
    for (uint8_t w : WindowOrder) {
        FUZZ_EXPECT(w < kWindows && !seen[w]);
        seen[w] = true;
    }
    for (const WindowRecord& w : Windows) {
        FUZZ_EXPECT(w.Column >= 1 && w.Column <= 22 && w.Row >= 1 && w.Row <= 13);
        FUZZ_EXPECT(w.SelColumn < kSlotColumns && w.SelRow < kSlotRows);
        FUZZ_EXPECT(Ended(w.Title, sizeof w.Title));
        for (const auto& row : w.Entries)
            for (const IconEntry& e : row) {
                FUZZ_EXPECT(Ended(e.Caption, sizeof e.Caption) && Ended(e.IconFile, sizeof e.IconFile));
                for (const auto& command : e.Commands) FUZZ_EXPECT(Ended(command, sizeof command));
            }
    }
    return 0;
}
