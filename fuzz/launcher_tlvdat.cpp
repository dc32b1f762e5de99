// The launcher's TLV.DAT: the bytes of the file taken into the records and mended, after which
// every field lies where the kernel's screen and dialogs expect it, and the screen drawn from
// them.
#include <vector>

#include "fuzz/harness.h"
#include "launcher/han/han.h"
#include "launcher/kernel/launcher_data.h"
#include "launcher/kernel/screen.h"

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
    // Blank glyphs draw as well as any.
    fuzz::Start("", false);
    const std::vector<uint8_t> blank(11520, 0);
    for (const auto& [name, size] :
         {std::pair{"hangul.fnt", 11520}, std::pair{"english.fnt", 4096}, std::pair{"special.fnt", 8192}})
        fuzz::Put(name, blank.data(), size_t(size));
    set_path_han("C:\\", "C:\\");
    FUZZ_EXPECT(init_han() == kHanOk);
    // The windows as DrawScreen draws them, without its background.
    for (int i = kWindows - 1; i >= 0; --i) DrawWindowFrame(WindowOrder[i]);
    DrawWindow(WindowOrder[0]);
    DrawCaptions();
    close_han();
    return 0;
}
