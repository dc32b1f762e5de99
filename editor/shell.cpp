/*
 * Starts the editor and its graphics screen, then runs the main menu and supplies the windows,
 * menus and key input it is built from. StartScr has to come before FontMenu, because it loads the
 * tiles and opens graphics mode. FontMenu loops over FontMenuScr, which fills the shared records W
 * and M, draws with WinBox and lets IconMenu leave the choice in M.Sel for FontMenu to act on. The
 * menus put the focus rectangle in KL and wait in GetCh, which also catches Alt-X and hands it to
 * QuitProgram. F and E hold the picture set and the editing state throughout.
 */
#include "editor/shell.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/host/install.h"
#include "pc/pc.h"
#include "pc/services/dos.h"

namespace zq2 {

using namespace bgi;

int16_t BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHTGRAY = 7, DARKGRAY = 8,
        LIGHTBLUE = 9, LIGHTGREEN = 10, LIGHTCYAN = 11, LIGHTRED = 12, LIGHTMAGENTA = 13, YELLOW = 14, WHITE = 15;

// Pictures in putimage form. Tile and both halves of WinTile are replaced together by LoadTile, or
// not at all.
uint8_t Tile[kIconRecord];
uint8_t WinTile[2][kTitleRecord];
uint8_t CursorFont[2][kCursorRecord];

WinRecord W, OldW;
MenuRecord M;
// Focus rectangle as left, top, right, bottom. It must be set before GetCh is called with mode 2
// or 3.
int16_t KL[4];
// Keys accepted by GetCh in modes 1 and 3, ended by a zero; at most 16 are looked at.
int16_t KEY[17];
FontRecord F;
EditRecord E;

namespace {

constexpr const char* kResourceFile = "ZQ2.ZQT";

// A phase of the focus rectangle's dash pattern; two phases make one step of its march.
constexpr unsigned kBlinkPhaseMs = 150;

// A record read from a resource file is used only when it came whole and its header describes
// a picture that fits in it: a damaged file must not make putimage read past the record.
bool ReadRecord(std::FILE* file, uint8_t* record, int size) {
    if (std::fread(record, 1, size_t(size), file) != size_t(size)) return false;
    // The header holds width and height less one, low byte first: bytes 39, 0 give a width of 40.
    // The cast makes FF FF into -1, so the width comes out 0 and is refused.
    const int w = int16_t(record[0] | record[1] << 8) + 1;
    const int h = int16_t(record[2] | record[3] << 8) + 1;
    return w >= 1 && h >= 1 && imagesize(0, 0, w - 1, h - 1) <= unsigned(size);
}

// Every picture record of the resource file, as (offset, count, record size).
struct ResourceRun {
    long offset;
    int count, size;
};
constexpr ResourceRun kResourceRuns[] = {
    {kMenuIconsTc, 6, kIconRecord}, {kTileTc, 1, kIconRecord},   {kMenuIconsWin, 6, kIconRecord},
    {kTileWin, 1, kIconRecord},     {kTitleTc, 3, kTitleRecord}, {kTitleWin, 3, kTitleRecord},
    {kCursors, 2, kCursorRecord},
};

// The file is looked at whole once at start, so that a damaged one is told at once instead of
// showing as pictures missing here and there.
bool ResourceWhole(std::FILE* file) {
    // One buffer serves each run, so no size in kResourceRuns may exceed kIconRecord.
    uint8_t record[kIconRecord];
    for (const ResourceRun& run : kResourceRuns) {
        if (std::fseek(file, run.offset, SEEK_SET) != 0) return false;
        // One seek per run is enough: its records lie back to back, and each read ends where the
        // next begins.
        for (int i = 0; i < run.count; ++i)
            if (!ReadRecord(file, record, run.size)) return false;
    }
    return true;
}

// Marches the dashes of the focus rectangle KL until a key is waiting; the screen is left as
// it was.
void BlinkUntilKey() {
    // Both patterns repeat every four pixels and differ by a shift of two, so swapping them makes
    // the dashes move.
    static const unsigned kPatterns[2] = {0x4444, 0x1111};
    for (int phase = 0;; phase ^= 1) {
        setlinestyle(USERBIT_LINE, kPatterns[phase], NORM_WIDTH);
        // GetCh has set XOR drawing, so the same rectangle drawn a second time erases the first.
        // The erasing comes before the key test, so no dashes stay behind on return.
        Grectangle(KL[0], KL[1], KL[2], KL[3]);
        const bool key = pc::bios::KeyReadyWithin(kBlinkPhaseMs);
        Grectangle(KL[0], KL[1], KL[2], KL[3]);
        if (key) return;
    }
}

bool InKeyList(int key) {
    for (int i = 0; i < 16 && KEY[i] != 0; ++i)
        if (KEY[i] == key) return true;
    return false;
}

// The copy comes from malloc and belongs to the caller; those put in M.Str are freed by CloseMenu.
char* CopyText(const char* text) {
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    std::memcpy(copy, text, n);
    return copy;
}

void SetText(int fore, int back) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(back);
}

// Icons are 40 pixels square, laid out row by row. In the font menu (M.x 54, M.y 94, gaps 64 and
// 32, 3 columns) icon 4 is column 1, row 1: x = 104 + 54 = 158, y = 72 + 94 = 166.
void IconPlace(int i, int* x, int* y) {
    *x = (i % M.Column) * (M.XGap + 40) + M.x;
    *y = (i / M.Column) * (M.YGap + 40) + M.y;
}

// Centres the label under the icon in 8-pixel text columns, one per byte. For x = 54 and an
// 11-byte label the centre column is 74 / 8 = 9 and the text starts at 9 - 5 = 4.
void IconLabel(int i, int fore, int back) {
    int x, y;
    IconPlace(i, &x, &y);
    SetText(fore, back);
    HputsXY((x + 20) / 8 - int(std::strlen(M.Str[i])) / 2, y + 43, M.Str[i]);
}

// The row step of 19 pixels is also used for KL in CallPopMenu; the two must change together.
void PopLabel(int x, int y, const char* const* items, int i, int fore, int back) {
    SetText(fore, back);
    HputsXY(x / 8, y + 19 * i, items[i]);
}

// Black copies one pixel left, right, above and below give the white text an outline, so the white
// one must be drawn last.
void DrawHelpHint() {
    static const char kHint[] = "HELP : F1    EXIT : Alt_X";
    static const int kOutline[4][2] = {{9, 30}, {10, 29}, {11, 30}, {10, 31}};
    setcolor(BLACK);
    for (const auto& at : kOutline) outtextxy(at[0], at[1], kHint);
    setcolor(WHITE);
    outtextxy(10, 30, kHint);
}

}  // namespace

std::FILE* OpenResource(const char* name) { return pc::dos::FOpen(pc::install::Find(name, true).c_str(), "rb"); }

// The text is padded and cut to exactly the field width, so a shorter value wipes out a longer one
// before it.
void StatusText(StatusField field, const char* text) {
    ForColor = uint8_t(WHITE);
    BkColor = uint8_t(DARKGRAY);
    HprintfXY(field.column, 2, "%-*.*s", field.width, field.width, text);
}

void StatusValue(StatusField field, int value) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    StatusText(field, text);
}

void StatusCount() {
    // The mark keeps to the field: a five-digit count leaves no room for the blank before it.
    char text[12];
    // With the mark, 12 shows as "12  *" and 10000 as "10000*".
    if (ConMax > 0)
        std::snprintf(text, sizeof text, F.Num > 9999 ? "%d*" : "%-3d *", F.Num);
    else
        std::snprintf(text, sizeof text, "%d", F.Num);
    StatusText(kStatusNum, text);
}

// Passes 1 when there are unsaved changes, else 0. Callers go on to quit, load or start a new set
// only when the result is 0.
int OfferSave() { return SaveToFile(E.Saved == 0 ? 1 : 0); }

namespace {

// Does a step on the pictures an open help box covers, the box put back over them after.
void UnderHelp(void (*step)()) {
    // The second swap is made only if the first reported a box; otherwise it would have nothing to
    // put back.
    const bool help = SwapHelpBox();
    step();
    if (help) SwapHelpBox();
}

}  // namespace

void StoreEditBeforeEnd() { UnderHelp(StoreEditForQuit); }

void QuitProgram() {
    // Alt-X in a dialog of the offer itself comes here again, with the screen already prepared.
    static bool quitting = false;
    // Only the outermost call stores the edit and resumes it. A nested call just repeats the
    // offer, and can itself end the program if that succeeds.
    const bool outer = !quitting;
    if (outer) {
        quitting = true;
        StoreEditBeforeEnd();
    }
    const bool saved = OfferSave() == 0;
    // Cleared before the result is looked at, so that after a failed save the next Alt-X prepares
    // the screen again.
    if (outer) quitting = false;
    // The store goes with the program's private folder.
    if (saved) {
        CloseHan();
        pc::Exit(0);
    }
    // A save that failed keeps the program, so the pictures are not lost with it.
    if (outer) UnderHelp(ResumeEditAfterQuit);
}

void Initialize() {
    // The checks that can end the start come before initgraph, while printf still reaches the text
    // screen. Mode 3 is the 80-column colour text mode.
    if (pc::bios::VideoMode() != 3) {
        std::printf("\nThis Program support 'VGA' only !!!!!\n");
        pc::Exit(255);
    }
    std::FILE* file = OpenResource(kResourceFile);
    if (!file) pc::Exit(255);
    const bool whole = ResourceWhole(file) && std::fseek(file, kCursors, SEEK_SET) == 0 &&
                       ReadRecord(file, CursorFont[0], kCursorRecord) && ReadRecord(file, CursorFont[1], kCursorRecord);
    std::fclose(file);
    if (!whole) {
        std::printf("%s is damaged\n", kResourceFile);
        pc::Exit(255);
    }

    // Made now, whether a several-size file comes or not: making it sweeps away the stores that
    // editors which ended without their cleanup (killed) left behind.
    pc::install::ScratchDir();
    // The driver must be registered before initgraph, which then needs no driver file and gets an
    // empty path.
    registerbgidriver(EGAVGA_driver);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    InitHan();
    LoadTile(kTitleTc, kTileTc);

    // An empty F.Name means that no set is open; FontMenuScr tests for it. E.Saved starts at 1, as
    // there is nothing to save yet.
    F = FontRecord{};
    E.CursorCol = LIGHTGREEN;
    E.PalMode = 0;
    E.PalFile[0] = 0;
    E.Saved = 1;
    E.Outline = 1;
    E.Gap = kStartGap;
    E.Grid = 2;
    E.Col1 = WHITE;
    E.Col2 = BLACK;
}

void LoadTile(long iconOffset, long tileOffset) {
    std::FILE* file = OpenResource(kResourceFile);
    if (!file) return;
    // Everything is read into local buffers first, so a failed read leaves the tiles in use
    // unchanged. The first of the three title records is read only to step over it.
    uint8_t skipped[kTitleRecord], left[kTitleRecord], right[kTitleRecord], tile[kIconRecord];
    const bool whole = std::fseek(file, iconOffset, SEEK_SET) == 0 && ReadRecord(file, skipped, kTitleRecord) &&
                       ReadRecord(file, left, kTitleRecord) && ReadRecord(file, right, kTitleRecord) &&
                       std::fseek(file, tileOffset, SEEK_SET) == 0 && ReadRecord(file, tile, kIconRecord);
    std::fclose(file);
    if (!whole) return;
    std::memcpy(WinTile[0], left, kTitleRecord);
    std::memcpy(WinTile[1], right, kTitleRecord);
    std::memcpy(Tile, tile, kIconRecord);
}

void DrawDesktop() {
    palettetype shown;
    getpalette(&shown);
    // With all sixteen palette entries at 0 the drawing goes on unseen, and the desktop appears at
    // once when the old palette is put back.
    palettetype dark{};
    dark.size = 16;
    setallpalette(&dark);
    SetTile(0, 0, 639, 479);
    ShawFileData();
    setallpalette(&shown);
    DrawHelpHint();
}

void StartScr() {
    Initialize();
    DrawDesktop();
}

// Covers whole 40-pixel tiles, so more than the rectangle given may be painted: x from 10 to 351
// takes columns 0 to 8, pixels 0 to 359.
void SetTile(int x1, int y1, int x2, int y2) {
    const int c1 = x1 / 40, c2 = x2 / 40, r1 = y1 / 40, r2 = y2 / 40;
    // Each tile has one remainder from 0 to 4 and so is drawn in exactly one pass; the passes only
    // scatter the order. The screen frame is redrawn after, since edge tiles paint over it.
    for (int pass = 0; pass < 5; ++pass)
        for (int j = 0; j <= r2 - r1; ++j)
            for (int k = 0; k <= c2 - c1; ++k)
                if (j * k % 5 == pass) putimage((c1 + k) * 40, (r1 + j) * 40, Tile, COPY_PUT);
    PrintBox(0, 0, 639, 479, LIGHTGRAY);
}

void PrintBox(int x1, int y1, int x2, int y2, int colour) {
    // The line routines take their colour from LineColor. They are given a start and a length, and
    // the + 1 counts both end pixels.
    LineColor = uint8_t(colour);
    Scr[3 + CardType](x1, y1, y2 - y1 + 1);
    Scr[3 + CardType](x2, y1, y2 - y1 + 1);
    Scr[6 + CardType](x1, y1, x2 - x1 + 1);
    Scr[6 + CardType](x1, y2, x2 - x1 + 1);
}

// Touches each pixel once: the top line owns its corners, and the bottom line leaves its ends to
// the sides. In XOR mode a corner drawn twice would vanish.
void Grectangle(int x1, int y1, int x2, int y2) {
    line(x1, y1, x2, y1);
    line(x1, y1 + 1, x1, y2);
    line(x2, y1 + 1, x2, y2);
    line(x1 + 1, y2, x2 - 1, y2);
}

void Gsprintf(char* destination, const char* format, ...) {
    // The text is cut to 99 characters. Because it is built apart from the destination, the
    // destination may also be one of the arguments.
    char buffer[100];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::strcpy(destination, buffer);
}

// Modes 0 and 2 return any key, 1 and 3 only those in KEY; 2 and 3 also blink the rectangle KL
// while waiting. Alt-X is never returned.
int GetCh(int mode) {
    for (;;) {
        // Set again on each round, since a quit that was not carried out may have drawn with other
        // settings.
        setcolor(E.CursorCol);
        setwritemode(XOR_PUT);
        if (mode == 2 || mode == 3) BlinkUntilKey();
        setwritemode(COPY_PUT);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
        int key = pc::con::GetCh();
        // Extended keys arrive as 0 and then a scan code: F1 sends 0, 59 and becomes 187.
        if (key == 0) key = 128 + pc::con::GetCh();
        if (key == kAltX) {
            QuitProgram();
            continue;
        }
        if (mode == 0 || mode == 2 || InKeyList(key)) return key;
    }
}

void WinBox() {
    // Widens the window in place to whole 8-pixel text columns, so later users of W see the
    // rounded edges: 10 to 351 becomes 8 to 351.
    W.x = int16_t(W.x - W.x % 8);
    W.ex = int16_t(W.ex - W.ex % 8 + 7);
    const int x = W.x, y = W.y, ex = W.ex, ey = W.ey;
    setfillstyle(SOLID_FILL, BLACK);
    bar(x, y, ex, ey);
    setfillstyle(SOLID_FILL, W.BckCol);
    bar(x + 5, y + 6, ex - 5, ey - 6);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(WHITE);
    rectangle(x + 2, y + 2, ex - 2, ey - 2);
    setcolor(W.LineCol);
    rectangle(x + 4, y + 5, ex - 4, ey - 5);
    setcolor(BLACK);
    rectangle(x + 5, y + 6, ex - 5, ey - 6);

    setfillstyle(SOLID_FILL, BLACK);
    bar(x + 6, y + 27, ex - 6, y + 29);
    setcolor(W.LineCol);
    line(x + 5, y + 28, ex - 5, y + 28);
    putimage(x + 6, y + 7, WinTile[0], COPY_PUT);
    putimage(ex - 25, y + 7, WinTile[1], COPY_PUT);
    setcolor(BLACK);
    line(x + 26, y + 7, x + 26, y + 26);
    line(ex - 26, y + 7, ex - 26, y + 26);
    setfillstyle(SOLID_FILL, W.TitBckCol);
    bar(x + 27, y + 7, ex - 27, y + 26);

    const int length = int(std::strlen(W.Title));
    SetText(W.TitForCol, W.TitBckCol);
    // Centres the title by bytes, one column each. In the font menu the window spans columns 1 to
    // 43, so a 7-byte title starts at 1 + (42 - 7 + 1) / 2 = 19.
    HputsXY(x / 8 + ((ex / 8 - x / 8) - length + 1) / 2, y + 10, W.Title);
}

void MonoBox(int x1, int y1, int x2, int y2, int fill, int frame) {
    setfillstyle(SOLID_FILL, BLACK);
    bar(x1, y1, x2, y2);
    setfillstyle(SOLID_FILL, fill);
    bar(x1 + 5, y1 + 5, x2 - 5, y2 - 5);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(WHITE);
    rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
    setcolor(frame);
    rectangle(x1 + 4, y1 + 4, x2 - 4, y2 - 4);
}

// Returns kEnter or kF1 with the current icon in M.Sel, or 0 with M.Sel at -1 when the file cannot
// be opened. It starts on M.Sel, so calling it again after help keeps the place.
int IconMenu() {
    std::FILE* file = OpenResource(M.FileName);
    if (!file) {
        M.Sel = -1;
        return 0;
    }
    std::fseek(file, M.Offset, SEEK_SET);
    for (int i = 0; i < M.Num; ++i) {
        uint8_t icon[kIconRecord];
        int x, y;
        IconPlace(i, &x, &y);
        // A record that fails the check leaves its icon out, but the label is still drawn and the
        // item can be chosen.
        if (ReadRecord(file, icon, kIconRecord)) putimage(x, y, icon, COPY_PUT);
        IconLabel(i, BLACK, WHITE);
    }
    std::fclose(file);

    int current = M.Sel, shown = M.Sel;
    IconLabel(current, WHITE, LIGHTBLUE);
    for (;;) {
        if (current != shown) {
            IconLabel(shown, BLACK, WHITE);
            IconLabel(current, WHITE, LIGHTBLUE);
            shown = current;
        }
        int x, y;
        IconPlace(current, &x, &y);
        KL[0] = int16_t(x - 1);
        KL[1] = int16_t(y - 1);
        KL[2] = int16_t(x + 40);
        KL[3] = int16_t(y + 40);
        switch (GetCh(2)) {
        case kEnter: M.Sel = int16_t(current); return kEnter;
        case kF1: M.Sel = int16_t(current); return kF1;
        case kSpace:
        case kRight: current = (current + 1) % M.Num; break;
        case kLeft: current = (current + M.Num - 1) % M.Num; break;
        // From the top row, up wraps to the bottom one: with 6 icons in 3 columns, 1 goes to 4.
        // The column is kept only if M.Num is a multiple of M.Column.
        case kUp:
            if (current - M.Column >= 0)
                current -= M.Column;
            else if (current + M.Num - M.Column <= M.Num - 1)
                current += M.Num - M.Column;
            break;
        // From the bottom row, down wraps to the top of the same column: 4 goes to (4 + 3) % 3 =
        // 1.
        case kDown: current = current + M.Column < M.Num ? current + M.Column : (current + M.Column) % M.Column; break;
        default: Beep(2000, 3);
        }
    }
}

void CloseMenu() {
    for (int i = M.Num - 1; i >= 0; --i) {
        std::free(M.Str[i]);
        M.Str[i] = nullptr;
    }
}

// Returns the index chosen, or -1 for Esc; -2 marks that nothing is decided yet. The list ends
// with a null pointer and needs at least one item, as the first sets the frame width and the count
// is a divisor.
int CallPopMenu(int x, int y, const char* const* items, int selFor, int selBck, int first) {
    const int c = x / 8;
    int n = 0;
    for (; items[n] != nullptr; ++n) PopLabel(x, y, items, n, W.TitBckCol, W.BckCol);
    int current = first, shown = first;
    PopLabel(x, y, items, current, selFor, selBck);
    KL[0] = int16_t(8 * c - 2);
    KL[2] = int16_t(8 * (c + int(std::strlen(items[0]))) + 1);
    int chosen = -2;
    while (chosen == -2) {
        if (current != shown) {
            PopLabel(x, y, items, shown, W.TitBckCol, W.BckCol);
            PopLabel(x, y, items, current, selFor, selBck);
            shown = current;
        }
        KL[1] = int16_t(y + 19 * current - 2);
        KL[3] = int16_t(y + 19 * current + 17);
        switch (GetCh(2)) {
        case kEnter: chosen = current; break;
        case kEsc: chosen = -1; break;
        case kSpace:
        case kDown: current = (current + 1) % n; break;
        case kUp: current = (current + n - 1) % n; break;
        case kF1:
            // The help may change W, whose colours are still needed to redraw the labels.
            PushWinState();
            HelpMesg(3);
            PopWinState();
            break;
        default: break;
        }
    }
    setwritemode(COPY_PUT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    return chosen;
}

// There is one slot only: a second push before the pop loses the first window.
void PushWinState() { OldW = W; }
void PopWinState() { W = OldW; }

void FontMenuScr() {
    static const char* const kTitle = J<"폰   트">;
    static const char* const kLabels[6] = {J<"화일 부르기">, J<"폰트 에디팅">, J<"화일로 저장">,
                                           J<"새로운 화일">, J<"다른 화일로">, J<"특 수 기 능">};
    W.x = 10;
    W.y = 50;
    W.ex = 351;
    W.ey = 250;
    W.BckCol = WHITE;
    W.LineCol = YELLOW;
    W.TitForCol = YELLOW;
    W.TitBckCol = BLUE;
    std::strcpy(W.Title, kTitle);
    M.x = int16_t(W.x + 44);
    M.y = int16_t(W.y + 44);
    M.Num = 6;
    M.XGap = 64;
    M.YGap = 32;
    M.Column = 3;
    std::strcpy(M.FileName, kResourceFile);
    // Both icon runs hold six records, matching M.Num.
    M.Offset = E.PalMode == 1 ? kMenuIconsWin : kMenuIconsTc;
    for (int i = 0; i < 6; ++i) M.Str[i] = CopyText(kLabels[i]);
    WinBox();
    while (IconMenu() == kF1) {
        PushWinState();
        HelpMesg(0);
        PopWinState();
        std::strcpy(W.Title, kTitle);
    }
    CloseMenu();
    // W has been rounded by WinBox, and the tiles cover the window just closed.
    if (M.Sel >= 2 && M.Sel <= 4) SetTile(W.x, W.y, W.ex, W.ey);
    // With no set open, choosing the editor sets up a 40 by 40 one first, which also passes the
    // size limit FontMenu checks before calling FontEditor.
    if (M.Sel == 1 && F.Name[0] == 0) {
        std::strcpy(F.Name, "NONAME.ZQ");
        F.X = F.Y = 40;
        F.Num = 10;
        ShawFileData();
        SetFontList(0);
    }
}

void FontMenu() {
    // Set only once, so each return to the menu starts on the item chosen last. The case numbers
    // follow the order of kLabels.
    M.Sel = 0;
    for (;;) {
        FontMenuScr();
        switch (M.Sel) {
        // Comes only from IconMenu failing to open its file; Esc does not leave this menu.
        case -1: return;
        case 0:
            if (OfferSave() == 0) FileLoader();
            break;
        case 1:
            if (F.X <= 100 && F.Y <= 100) FontEditor();
            break;
        case 2: SaveToFile(2); break;
        case 3:
            if (OfferSave() == 0) NewFileSet();
            break;
        case 4:
            if (F.Name[0] != 0) WriteToFile();
            break;
        case 5: SpecialFunc(); break;
        }
    }
}

}  // namespace zq2
