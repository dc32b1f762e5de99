// The two colour arrangements, the palette chooser, the RGB editor and palette files.
#include <cstdio>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/services/dos.h"

namespace zq2 {

using namespace bgi;

const uint8_t DacIndex[2][16] = {
    {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63},
    {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45},
};

// Red, green and blue in the six-bit range 0..63. The same entry can be another colour in each
// arrangement: entry 1 is blue (0, 0, 42) in the first and dark red (32, 0, 0) in the second.
const uint8_t DefaultRgb[2][16][3] = {
    {{0, 0, 0},
     {0, 0, 42},
     {0, 42, 0},
     {0, 42, 42},
     {42, 0, 0},
     {42, 0, 42},
     {42, 21, 0},
     {42, 42, 42},
     {21, 21, 21},
     {21, 21, 63},
     {21, 63, 21},
     {21, 63, 63},
     {63, 21, 21},
     {63, 21, 63},
     {63, 63, 21},
     {63, 63, 63}},
    {{0, 0, 0},
     {32, 0, 0},
     {0, 32, 0},
     {32, 32, 0},
     {0, 0, 32},
     {32, 0, 32},
     {0, 32, 32},
     {32, 32, 32},
     {48, 48, 48},
     {63, 0, 0},
     {0, 63, 0},
     {63, 63, 0},
     {0, 0, 63},
     {63, 0, 63},
     {0, 63, 63},
     {63, 63, 63}},
};

namespace {

// The palette indices the editor's colour variables hold in each arrangement.
int16_t* const kColourVariables[16] = {&BLACK,    &BLUE,         &GREEN,    &CYAN,      &RED,        &MAGENTA,
                                       &BROWN,    &LIGHTGRAY,    &DARKGRAY, &LIGHTBLUE, &LIGHTGREEN, &LIGHTCYAN,
                                       &LIGHTRED, &LIGHTMAGENTA, &YELLOW,   &WHITE};
// The columns follow the order of kColourVariables. RED stands fifth there, so the second row
// gives it index 1, where DefaultRgb[1] has its dark red. A change to the order of either table
// must be made in the other too.
constexpr int16_t kColourIndex[2][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {0, 4, 2, 6, 1, 5, 3, 8, 7, 12, 10, 14, 9, 13, 11, 15},
};

// Twelve characters and the closing zero. The zero is written to the file and compared on reading,
// so the colours start at byte 13.
constexpr char kPaletteHeader[13] = "ZQ20 Palette";
constexpr long kPaletteFileSize = 13 + 48;

// The screen area a dialog covers, so that closing it gives the area back.
std::vector<uint8_t> KeepWindowArea() {
    // Needs W already set for the dialog and must run before WinBox draws it, or the box itself
    // would be kept.
    std::vector<uint8_t> under(imagesize(W.x, W.y, W.ex, W.ey));
    getimage(W.x, W.y, W.ex, W.ey, under.data());
    return under;
}

// Uses the corner W holds now, so call it before another dialog sets W anew.
void PutWindowArea(const std::vector<uint8_t>& under) { putimage(W.x, W.y, under.data(), COPY_PUT); }

void ShowTriple(const uint8_t rgb[3]) {
    TextColours(WHITE, BLACK);
    HprintfXY(28, 150, " %02d   %02d   %02d", rgb[0], rgb[1], rgb[2]);
}

// Replaces the file whole: one that cannot be written keeps its old colours.
bool WritePaletteFile(const char* name, const uint8_t colours[16][3]) {
    uint8_t bytes[kPaletteFileSize];
    std::memcpy(bytes, kPaletteHeader, sizeof kPaletteHeader);
    // The 16 rows of three bytes lie in memory without gaps, so one copy takes all 48.
    std::memcpy(bytes + sizeof kPaletteHeader, colours, 48);
    return pc::dos::ReplaceFile(name, bytes, sizeof bytes) == 0;
}

}  // namespace

// On false `colours` is left untouched; RGB_Set relies on this to keep the defaults it filled in
// first.
bool ReadPaletteFile(const char* name, uint8_t colours[16][3]) {
    std::FILE* file = pc::dos::FOpen(name, "rb");
    if (file == nullptr) return false;
    uint8_t bytes[kPaletteFileSize];
    // Fewer than 61 bytes is a refusal; bytes beyond the 61st are not looked at.
    const bool whole = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
    std::fclose(file);
    if (!whole || std::memcmp(bytes, kPaletteHeader, sizeof kPaletteHeader) != 0) return false;
    // The colour registers hold six bits; a stray high bit must not turn into another value
    // once the RGB editor counts up or down from it.
    for (int i = 0; i < 48; ++i) colours[i / 3][i % 3] = bytes[13 + i] & 63;
    return true;
}

// The registers get their colours before the entries are pointed at them, so a switch of
// arrangement does not show the new registers with old contents.
void ApplyColours(int mode, const uint8_t colours[16][3]) {
    palettetype entries;
    entries.size = 16;
    for (int i = 0; i < 16; ++i) {
        setrgbpalette(DacIndex[mode][i], colours[i][0], colours[i][1], colours[i][2]);
        entries.colors[i] = static_cast<signed char>(DacIndex[mode][i]);
    }
    setallpalette(&entries);
}

// Forgets the palette file and redraws everything, pictures included. A caller that wants to keep
// the file's name must copy it first, as DosShell does, and unsaved pictures need OfferSave before
// the call.
void ChangePalette(int mode) {
    E.PalMode = int16_t(mode);
    E.PalFile[0] = 0;
    ApplyColours(mode, DefaultRgb[mode]);
    TWScreenChange();
}

void TWScreenChange() {
    // Must come before the tiles and the desktop are drawn again, so that the drawing code already
    // finds the new indices in the colour variables.
    for (int i = 0; i < 16; ++i) *kColourVariables[i] = kColourIndex[E.PalMode][i];
    if (E.PalMode == 0)
        LoadTile(kTitleTc, kTileTc);
    else
        LoadTile(kTitleWin, kTileWin);
    DrawDesktop();
    ShawFileData();
    if (F.Name[0] != 0) SetFontList(1);
}

// The caller has already made the offer to save, because T and W end in ChangePalette, which reads
// the pictures again from their file.
void TWPrgbSW() {
    const int mode = E.PalMode;
    SetFileWindow(30, 300, 330, 355, DARKGRAY, CYAN, LIGHTCYAN, RED, J<"팔레트를 고르세요">);
    const std::vector<uint8_t> under = KeepWindowArea();
    WinBox();
    const int column = W.x / 8;
    TextColours(LIGHTGRAY, DARKGRAY);
    HputsXY(column + 1, W.y + 33, "  Turboc.pal   Windows.pal    *.Pal  ");
    TextColours(LIGHTCYAN, DARKGRAY);
    HputsXY(column + 3, W.y + 33, "T");
    HputsXY(column + 16, W.y + 33, "W");
    HputsXY(column + 33, W.y + 33, "P");
    static const int16_t kKeys[] = {'T', 't', 'W', 'w', 'P', 'p', 0};
    std::memcpy(KEY, kKeys, sizeof kKeys);
    const int key = GetCh(1);
    // Put back before the choice is acted on, since both the redraw and the file chooser may set W
    // for other windows.
    PutWindowArea(under);
    switch (key) {
    case 'T':
    case 't': ChangePalette(0); break;
    case 'W':
    case 'w': ChangePalette(1); break;
    default:
        uint8_t colours[16][3];
        // PalFileLoader only checks and names the file, so the colours are read here. The
        // arrangement stays as it was and the pictures are not reloaded.
        if (PalFileLoader() == 0 && ReadPaletteFile(E.PalFile, colours)) ApplyColours(mode, colours);
    }
}

int PalFileLoader() {
    // FilePath belongs to the picture dialogs and is only borrowed here; each way out must put the
    // old text back.
    char picturePattern[sizeof FilePath];
    std::strcpy(picturePattern, FilePath);
    std::strcpy(FilePath, "*.pal");
    const auto chooserWindow = [](const char* title) {
        SetFileWindow(10, 110, 351, 248, WHITE, YELLOW, YELLOW, BLUE, title);
        WinBox();
    };
    const auto giveUp = [&] {
        std::strcpy(FilePath, picturePattern);
        return -1;
    };
    chooserWindow(J<"색 상 화 일 고 르 기">);
    for (;;) {
        SkipSpace();
        if (SetFileName() == -1) return giveUp();
        if (SetPathName(FilePath, "*.pal") != -1) break;
        Beep(2000, 3);
    }
    if (!OpensAsFile(FilePath)) {
        chooserWindow(J<"화 일 고 르 기">);
        // The flag is raised only around FileSelect, so later calls for pictures find it cleared.
        PalLoad = 1;
        const int chosen = FileSelect();
        PalLoad = 0;
        if (chosen == -1) return giveUp();
    }
    SkipCurPath();
    uint8_t colours[16][3];
    const bool accepted = ReadPaletteFile(FilePath, colours);
    // A file that is refused leaves the earlier E.PalFile in force.
    if (accepted)
        std::strcpy(E.PalFile, FilePath);
    else
        Beep(2000, 3);
    std::strcpy(FilePath, picturePattern);
    return accepted ? 0 : -1;
}

void RGB_Set() {
    SetFileWindow(10, 50, 351, 250, WHITE, YELLOW, LIGHTCYAN, MAGENTA, J<"16색깔의 RGB조절">);
    WinBox();
    uint8_t work[16][3];
    std::memcpy(work, DefaultRgb[E.PalMode], sizeof work);
    // The result may be ignored: if the file cannot be read, `work` still holds the arrangement's
    // own colours.
    if (E.PalFile[0] != 0) ReadPaletteFile(E.PalFile, work);
    bool unchanged = true;

    // Fixed here because FileSaveRGB moves W to its own dialog, while the focus rectangle below
    // must stay on this one.
    const int x0 = W.x + 1, y0 = W.y + 10;
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, WHITE);
    bar(x0 + 9, y0 + 33, x0 + 331, y0 + 67);
    setcolor(DARKGRAY);
    rectangle(x0 + 8, y0 + 32, x0 + 332, y0 + 68);
    for (int i = 0; i < 16; ++i) {
        // The raw entry number, not a colour variable, so box i shows entry i and follows its
        // register at once while ChangeRGB alters it.
        setfillstyle(SOLID_FILL, i);
        bar(x0 + 12 + 20 * i, y0 + 37, x0 + 28 + 20 * i, y0 + 64);
        rectangle(x0 + 11 + 20 * i, y0 + 36, x0 + 29 + 20 * i, y0 + 65);
    }
    TextColours(BLACK, WHITE);
    HputsXY(3, 140, J<"위치 이동: 좌우화살표">);
    HputsXY(3, 160, J<"고침,저장: ENTER">);
    HputsXY(3, 180, J<"RGB 조절 : 상하화살표">);
    if (E.PalFile[0] != 0)
        HprintfXY(3, 200, J<"화일 이름 : %s">, E.PalFile);
    else
        HputsXY(3, 200, E.PalMode == 0 ? J<"화일 이름: Turbo-C 팔레트">.s : J<"화일 이름: MS-Windows 팔레트">.s);
    HputsXY(3, 220, J<"화일 저장: F2      취소,돌아감: ESC">);
    setfillstyle(SOLID_FILL, BLACK);
    bar(x0 + 210, 146, W.ex - 10, 190);
    TextColours(WHITE, BLACK);
    HputsXY(28, 150, " 00   00   00");
    HputsXY(28, 170, J<"빨강 녹색 파랑">);

    for (int n = 0;;) {
        ShowTriple(work[n]);
        KL[0] = int16_t(x0 + 10 + 20 * n);
        KL[1] = int16_t(y0 + 34);
        KL[2] = int16_t(x0 + 30 + 20 * n);
        KL[3] = int16_t(y0 + 66);
        const int key = GetCh(2);
        if (key == kEsc) break;
        switch (key) {
        // Adding 15 modulo 16 is one step left that wraps: 0 becomes 15, and 5 becomes 4.
        case kLeft: n = (n + 15) % 16; break;
        case kRight: n = (n + 1) % 16; break;
        case kEnter: {
            const int h = (KL[0] + KL[2]) / 2, top = KL[3] - 5;
            std::vector<uint8_t> under(imagesize(h, top, h + 11, top + 19));
            getimage(h, top, h + 11, top + 19, under.data());
            putimage(h, top, CursorFont[0], OR_PUT);
            putimage(h, top, CursorFont[1], XOR_PUT);
            int16_t rgb[3] = {work[n][0], work[n][1], work[n][2]};
            if (ChangeRGB(DacIndex[E.PalMode][n], &rgb[0], &rgb[1], &rgb[2]) == 0)
                for (int c = 0; c < 3; ++c) work[n][c] = uint8_t(rgb[c]);
            putimage(h, top, under.data(), COPY_PUT);
            unchanged = false;
            break;
        }
        case kF2:
            // Only colours that reached a file stay once the editor is left.
            if (FileSaveRGB(work) == 0) unchanged = true;
            break;
        default: break;
        }
    }
    // From here the registers still show edits that reached no file. They are undone from the
    // palette file if there is one that can be read, else from the arrangement's defaults.
    if (unchanged) return;
    uint8_t colours[16][3];
    if (E.PalFile[0] != 0 && ReadPaletteFile(E.PalFile, colours)) {
        ApplyColours(E.PalMode, colours);
        return;
    }
    // Going back to the arrangement reads the pictures again from their file; when saving them
    // failed they stay, and only the colours go back.
    if (OfferSave() == 0)
        ChangePalette(E.PalMode);
    else
        ApplyColours(E.PalMode, DefaultRgb[E.PalMode]);
}

// Works on a copy and writes through the pointers only on Enter. The values must come in as 0..63,
// because the wrap-around below counts on it.
int ChangeRGB(int reg, int16_t* red, int16_t* green, int16_t* blue) {
    int16_t v[3] = {*red, *green, *blue};
    TextColours(WHITE, BLACK);
    for (int c = 0;;) {
        // The three numbers start five text columns apart, at eight pixels a column. For green, c
        // is 1 and the frame runs from 33 * 8 - 2 = 262 to 37 * 8 + 1 = 297.
        KL[0] = int16_t((5 * c + 28) * 8 - 2);
        KL[1] = 168;
        KL[2] = int16_t((5 * c + 32) * 8 + 1);
        KL[3] = 187;
        switch (const int key = GetCh(2)) {
        case kUp:
        case kDown:
            // Adding 63 modulo 64 counts down without going negative: 5 gives 68 % 64 = 4, and 0
            // gives 63.
            v[c] = int16_t((v[c] + (key == kUp ? 1 : 63)) % 64);
            TextColours(WHITE, BLACK);
            HprintfXY(28, 150, " %02d   %02d   %02d", v[0], v[1], v[2]);
            // Shows the colour at once on the screen, which is why Esc has to load the old values
            // back into the register.
            setrgbpalette(reg, v[0], v[1], v[2]);
            break;
        case kRight: c = (c + 1) % 3; break;
        case kLeft: c = (c + 2) % 3; break;
        case kEnter:
            *red = v[0];
            *green = v[1];
            *blue = v[2];
            return 0;
        case kEsc: setrgbpalette(reg, *red, *green, *blue); return -1;
        default: break;
        }
    }
}

int FileSaveRGB(const uint8_t colours[16][3]) {
    SetFileWindow(20, 290, 351, 363, DARKGRAY, CYAN, YELLOW, BLUE, J<"팔 레 트  화 일">);
    const std::vector<uint8_t> under = KeepWindowArea();
    WinBox();
    TextColours(LIGHTGRAY, DARKGRAY);
    HputsXY(3, 323, J<"팔레트를 저장할 화일의 이름은 ?">);
    HputsXY(3, 339, J<"화일이름:">);
    char name[sizeof E.PalFile];
    std::snprintf(name, sizeof name, "%.*s", TextFit(E.PalFile, 29), E.PalFile);
    HanState = 0;
    TextColours(WHITE, DARKGRAY);
    // An empty name counts as a cancel, so no file is written without a name.
    const bool cancelled = std::strcmp(Hgets(13, 339, name, 30), "ESC") == 0 || name[0] == 0;
    if (cancelled) {
        PutWindowArea(under);
        return -1;
    }
    const bool written = WritePaletteFile(name, colours);
    PutWindowArea(under);
    if (!written) {
        FileMessage(J<"팔레트 화일을 쓰지 못했어요">);
        return -1;
    }
    // Named only after the write succeeded, so E.PalFile never moves to a file that failed to be
    // written.
    std::strcpy(E.PalFile, name);
    return 0;
}

}  // namespace zq2
