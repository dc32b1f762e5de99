// The editor's resource file ZQ2.ZQT: the cursors read at start, the title-bar icons and tiles of
// both colour arrangements, and the icons of the main menu, each drawn as the editor draws it. The
// window and the tiles are drawn at the screen's bottom-right corner, where a picture of any size
// the file gives meets the edges, and no larger than the pictures need.
#include <cstring>

#include "bgi/graphics.h"
#include "editor/shell.h"
#include "fuzz/harness.h"
#include "pc/testing.h"

using namespace zq2;

namespace {

void DrawWindow() {
    W = WinRecord{568, 440, 639, 479, 15, 14, 14, 1, "ZQ2"};
    WinBox();
}

void DrawMenu(long offset) {
    static char label[] = "MENU";
    std::strcpy(M.FileName, "ZQ2.ZQT");
    M.Offset = offset;
    M.Num = 6;
    M.x = 54;
    M.y = 94;
    M.XGap = 64;
    M.YGap = 32;
    M.Column = 3;
    M.Sel = 0;
    for (int i = 0; i < M.Num; ++i) M.Str[i] = label;
    try {
        IconMenu();  // ends at its first wait for a key
    } catch (const pc::testing::Ended&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The editor starts from the text screen.
    fuzz::Start(false);
    fuzz::Put("ZQ2.ZQT", data, size);
    try {
        Initialize();
    } catch (const pc::testing::Ended&) {
        return 0;  // a file without whole cursors ends the program at start
    }
    for (const auto& [title, tile] : {std::pair{kTitleTc, kTileTc}, std::pair{kTitleWin, kTileWin}}) {
        LoadTile(title, tile);
        SetTile(560, 400, 639, 479);
        DrawWindow();
    }
    bgi::putimage(630, 470, CursorFont[0], bgi::OR_PUT);
    bgi::putimage(630, 470, CursorFont[1], bgi::XOR_PUT);
    DrawMenu(kMenuIconsTc);
    DrawMenu(kMenuIconsWin);
    return 0;
}
