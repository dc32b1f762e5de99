// The launcher's TLV.DAT as the kernel reads it from its file, with the icon files it names. The
// input is a TLV.DAT followed by the bytes of the icon files: the bytes after the first 21,960 go
// into every file that a slot of the front window names, under the name as the slot gives it.
// After the records are taken and mended every field lies where the kernel's screen and dialogs
// expect it; then the front window's title, icons and captions are drawn from them (the file
// decides which window is in front).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "fuzz/harness.h"
#include "launcher/han/han.h"
#include "launcher/kernel/launcher_data.h"
#include "launcher/kernel/screen.h"
#include "launcher/loader/handshake.h"
#include "pc/services/dos.h"

namespace {

// The text ends inside its field, and not after the first byte of a two-byte character.
bool Ended(const char* text, size_t size) {
    for (size_t i = 0; i < size; i += uint8_t(text[i]) >= 0x80 ? 2 : 1) {
        if (text[i] == 0) return true;
        if (uint8_t(text[i]) >= 0x80 && (i + 1 >= size || text[i + 1] == 0)) return false;
    }
    return false;
}

void CheckMended() {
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
}

// Blank glyphs draw as well as any; the fonts are read once, into the library's buffers.
bool StartHan() {
    const std::vector<uint8_t> blank(11520, 0);
    for (const auto& [name, size] :
         {std::pair{"hangul.fnt", 11520}, std::pair{"english.fnt", 4096}, std::pair{"special.fnt", 8192}})
        fuzz::Put(name, blank.data(), size_t(size));
    set_path_han("C:\\", "C:\\");
    return init_han() == kHanOk;
}

void PutIcon(const char* iconFile, const uint8_t* data, size_t size) {
    char path[kPathSize];
    MakeResourcePath(path, iconFile);
    if (std::FILE* f = pc::dos::FOpen(path, "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(true);
    static const bool han = StartHan();
    FUZZ_EXPECT(han);
    const size_t datSize = std::min(size, kLauncherDataSize);
    fuzz::Put("TLV.DAT", data, datSize);
    // The harness is a program on no drive: the kernel's files are those of the current directory.
    char path[kPathSize];
    MakeDataPath(path, "TLV.DAT", false);
    FUZZ_EXPECT(pc::dos::Exists(path));
    LoadLauncherData();
    CheckMended();
    const WindowRecord& front = Windows[WindowOrder[0]];
    for (const auto& row : front.Entries)
        for (const IconEntry& e : row)
            if (e.IconFile[0] != 0) PutIcon(e.IconFile, data + datSize, size - datSize);
    DrawWindowTitle(WindowOrder[0]);
    for (const auto& row : front.Entries)
        for (const IconEntry& e : row) DrawIcon(e.IconFile, 0, 0);
    DrawCaptions();
    return 0;
}
