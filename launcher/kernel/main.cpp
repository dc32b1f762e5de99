// TLVKRNL.OVR: the launcher's kernel, started by tlv for each round of the user's choices.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bgi/graphics.h"
#include "launcher/han/han.h"
#include "launcher/kernel/dialogs.h"
#include "launcher/kernel/kernel.h"
#include "launcher/kernel/launcher_data.h"
#include "launcher/kernel/screen.h"
#include "launcher/loader/handshake.h"
#include "pc/host/about.h"
#include "pc/pc.h"

namespace {

constexpr uint16_t kF9 = 0x4300;

constexpr char kUsage[] = R"(usage: TLVKRNL.OVR
The launcher's kernel: tlv starts it, and it runs only so. Start tlv instead.
  --help     show this text
  --version  show the version
Exit status, which tlv reports: 4 not started by tlv, or no memory; 2 no VGA; 5 no fonts;
1 no display.
)";

// Indexed by the result of init_han less one, so result 1 picks the first text. The order must
// follow those codes, with an entry for each.
const char* const kHanMessages[] = {
    "Out of memory !",
    "HANGUL.FNT not found or out of memory !",
    "ENGLISH.FNT not found or out of memory !",
    "SPECIAL.FNT not found or out of memory !",
    "HANGUL.FNT read error !",
    "ENGLISH.FNT read error !",
    "SPECIAL.FNT read error !",
    "Invalid graphic card !",
    "Internal error !",
};

void PrintBanner() { std::printf("<Talvine>  ver %4.2f    Remade for Linux by the ZQ2 project\n", LauncherVersion); }

// The loader's block, or nullptr when the kernel was not started by the loader.
uint8_t* FindSharedBlock() {
    // Without the loader the vector may lead anywhere, so the address is tested first and the
    // magic text compared before the block is used.
    auto* block = static_cast<uint8_t*>(pc::FarToHost(ReadVectorA2(), kSharedBlockSize));
    if (block == nullptr) return nullptr;
    if (std::strncmp(reinterpret_cast<const char*>(block + kMagicAt), kMagicText, kMagicSize) != 0) return nullptr;
    return block;
}

// The directory of the fonts as HAN wants it: no trailing backslash unless it is a drive's root.
void FontDirectory(char* dir) {
    MakeResourcePath(dir, "");
    size_t n = std::strlen(dir);
    // "C:\FONTS\" loses its last backslash, while "C:\" keeps it because a colon stands before it.
    if (n >= 2 && dir[n - 1] == '\\' && dir[n - 2] != ':') dir[n - 1] = 0;
}

}  // namespace

int main(int argc, char** argv) {
    pc::ReadCommandLine(argc, argv, {"TLVKRNL.OVR", kUsage});
    // The window is the launcher's: the user started tlv, and its menu entry names this window.
    pc::Boot(argc, argv, {"TLVKRNL.OVR", kF9, {"tlv", "Talvine Launcher", LogoPicture}});
    pc::con::FlushKeys();
    PrintBanner();
    SharedBlock = FindSharedBlock();
    if (SharedBlock == nullptr) {
        std::printf("This Program is a Overlay file of <Talvine>\n");
        return 4;
    }

    MouseReset();
    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver != bgi::VGA) {
        std::printf("Run on VGA board !\n");
        return 2;
    }
    if (!AllocScreenBuffers()) {
        std::printf("Out of memory\n");
        return 4;
    }
    char dir[kPathSize];
    FontDirectory(dir);
    set_path_han(dir, dir);
    std::printf("  Reading font files.....\n");
    std::fflush(stdout);
    if (int k = init_han(); k != 0) {
        FreeScreenBuffers();
        std::printf("%s\n", kHanMessages[k - 1]);
        return 5;
    }

    LoadLauncherData();
    MouseMoveTo(190, 230);
    DrawScreen();
    if (GetBlockWord(SharedBlock, kStartKindAt) == 0) StartupBox();
    MouseShow();
    MainLoop();

    MouseHide();
    close_han();
    FreeScreenBuffers();
    PrintBanner();
    pc::con::FlushKeys();
    return ExitStatus();
}
