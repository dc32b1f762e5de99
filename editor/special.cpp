// The special-functions menu, the status view, the DOS shell, and the number prompts the special
// dialogs share.
#include "editor/special.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bgi/graphics.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "hangul/orra.h"
#include "pc/pc.h"
#include "pc/services/dos.h"

namespace zq2 {

using namespace bgi;

namespace {

// Every item is 39 columns wide, so the menu's focus rectangle fits all of them.
const char* const kItems[] = {
    J<"         만       든       이          ">,
    J<"         현재 모양꼴 상태보기          ">,
    J<"         그림 크기 바꿔 저장           ">,
    J<"         움직임 동작 보여주기          ">,
    J<"         16색  팔레트  고치기          ">,
    J<"         팔레트 화일 읽어오기          ">,
    J<"         도스 환경으로 나들이          ">,
    J<"         다음에 또 봐요.안녕!          ">,
    nullptr,
};

enum : int { kCredits, kStatus, kResize, kAnimation, kRgbEditor, kPaletteFile, kDosShell, kQuit };

const char* PaletteName() {
    if (E.PalFile[0] != 0) return E.PalFile;
    return E.PalMode == 0 ? "Turbo - C Palette" : "MS Windows Palette";
}

}  // namespace

void SpecialFunc() {
    for (int item = 0;;) {
        item = SpecialMenu(item);
        switch (item) {
        case -1: return;
        case kCredits:
            PushWinState();
            HelpMesg(4);
            PopWinState();
            break;
        case kStatus: LookOrraEnv(); break;
        case kResize:
            if (F.Name[0] != 0) OtherSizeSet();
            break;
        case kAnimation:
            if (F.Name[0] != 0) Animation();
            break;
        case kRgbEditor: RGB_Set(); break;
        // A save that failed keeps the pictures on screen: nothing that would read them again
        // from the file, or lose them, may follow.
        case kPaletteFile:
            if (OfferSave() == 0) TWPrgbSW();
            break;
        case kDosShell:
            if (OfferSave() == 0) DosShell();
            break;
        case kQuit: QuitProgram(); break;
        }
    }
}

int SpecialMenu(int first) {
    SetFileWindow(10, 50, 351, 250, WHITE, YELLOW, YELLOW, BLUE, J<"특 수  기 능">);
    WinBox();
    const int chosen = CallPopMenu(W.x + 20, W.y + 35, kItems, YELLOW, LIGHTBLUE, first);
    // The resize dialog opens on a clear area; the other items draw over the menu.
    if (chosen == kResize) SetTile(W.x, W.y, W.ex, W.ey);
    return chosen;
}

int LookOrraEnv() {
    std::strcpy(W.Title, J<"ZQ 2.0의 설정 상태">);
    WinBox();
    TextColours(DARKGRAY, WHITE);
    const int column = W.x / 8 + 2;
    HprintfXY(column, W.y + 40, J<"* 폰트 간의  간격  : %d">, E.Gap);
    const char* outline = E.Outline == 0 ? J<"없음">.s : J<"있음">.s;
    const char* pages = E.Full != 0 || ConMax > 0 ? J<"두 페이지 이상">.s : J<"한 페이지">.s;
    HprintfXY(column, W.y + 60, J<"* 폰트의   외곽선  : %s">, outline);
    HprintfXY(column, W.y + 80, J<"* 폰트 사용페이지  : %s">, pages);
    HprintfXY(column, W.y + 100, J<"* 팔레트 설정상태  : %s">, PaletteName());
    HprintfXY(column, W.y + 120, J<"* %d가지 크기의 폰트를 가진 화일 편집 중">, ConMax + 1);
    const std::string directory = pc::dos::GetCwd();
    HprintfXY(column, W.y + 160, J<"* 현재 디렉토리 : %.*s">, TextFit(directory.c_str(), 50), directory.c_str());
    return GetCh(0);
}

void DosShell() {
    CloseHan();
    // The shell runs as a program of its own: our drive and directories stay as they are.
    pc::dos::Shell();
    registerbgidriver(EGAVGA_driver);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    char palFile[sizeof E.PalFile];
    std::strcpy(palFile, E.PalFile);
    ChangePalette(E.PalMode);
    uint8_t colours[16][3];
    // A palette file that went away meanwhile leaves the arrangement's own colours, and the
    // status view then says so.
    if (palFile[0] != 0 && ReadPaletteFile(palFile, colours)) {
        std::strcpy(E.PalFile, palFile);
        ApplyColours(E.PalMode, colours);
    }
}

void TextColours(int fore, int back) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(back);
}

int AskNumber(int column, int row, int length, const char* preset, int low, int high) {
    for (;;) {
        char text[16];
        std::snprintf(text, sizeof text, "%s", preset);
        HanState = 0;
        TextColours(WHITE, W.BckCol);
        if (std::strcmp(Hgets(column, row, text, length), "ESC") == 0) return -1;
        const int n = std::atoi(text);
        if (n >= low && n <= high) return n;
    }
}

bool AskRange(int* first, int* last) {
    const int lastShown = F.Start + E.Shown;
    char preset[16];
    std::snprintf(preset, sizeof preset, "%d", F.Start + 1);
    *first = AskNumber(9, 99, 5, preset, F.Start + 1, lastShown);
    if (*first == -1) return false;
    std::snprintf(preset, sizeof preset, "%d", lastShown);
    *last = AskNumber(21, 99, 5, preset, *first, lastShown);
    return *last != -1;
}

}  // namespace zq2
