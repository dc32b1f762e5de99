// The editor's spine: start-up, the global records every screen shares, the desktop, windows
// and boxes, the keyboard reader and the main menu.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "hangul/getch_keys.h"
#include "pc/services/dos.h"

namespace zq2 {

// The colours of the editor's own screen. They are variables because the MS-Windows colour
// arrangement moves the colours to other palette indices and the frames must keep their look.
extern int16_t BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY, DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN,
    LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE;

// Picture record sizes of the resource pictures.
inline constexpr int kIconRecord = 806;    // 40x40
inline constexpr int kTitleRecord = 246;   // 20x20
inline constexpr int kCursorRecord = 198;  // 16x24

// Offsets in ZQ2.ZQT.
inline constexpr long kMenuIconsTc = 0, kTileTc = 4836, kMenuIconsWin = 5642, kTileWin = 10478, kTitleTc = 11284,
                      kTitleWin = 12022, kCursors = 12760;

extern uint8_t Tile[kIconRecord];
extern uint8_t WinTile[2][kTitleRecord];
extern uint8_t CursorFont[2][kCursorRecord];

struct WinRecord {
    int16_t x, y, ex, ey;
    int16_t BckCol, LineCol, TitForCol, TitBckCol;
    char Title[51];
};
extern WinRecord W, OldW;

struct MenuRecord {
    char FileName[13];
    int32_t Offset;
    int16_t Num;
    char* Str[20];
    int16_t x, y, XGap, YGap, Column, Sel;
};
extern MenuRecord M;

// GetCh's focus rectangle (left, top, right, bottom) and its list of accepted keys.
extern int16_t KL[4];
extern int16_t KEY[17];

// Room for a file name or path: any the machine gives, however deep its folder.
inline constexpr size_t kPathRoom = pc::dos::kMaxPath + 1;

struct FontRecord {
    char Name[kPathRoom];
    int16_t X, Y, Num, Start;
};
extern FontRecord F;

struct EditRecord {
    int16_t Gap, Column, Outline, CursorCol, Saved;
    int16_t FieldX, FieldY, Scale, Shown, Full, Grid;
    int16_t WorkX, WorkY, Col1, Col2, SizeNo, PalMode;
    int16_t FillCol, OldCol;
    char PalFile[kPathRoom];
};
extern EditRecord E;

using namespace getch_keys;  // the codes GetCh returns

// ---- The status line across the top (drawn whole by ShawFileData) ----------------------------
// A value field: the text column it starts at and the columns it owns up to the next label.
struct StatusField {
    int column, width;
};
inline constexpr StatusField kStatusName{9, 12}, kStatusX{26, 6}, kStatusY{34, 6}, kStatusNum{45, 6},
    kStatusStart{56, 5}, kStatusCurrent{66, 5}, kStatusEnd{74, 6};
// Writes a text that fits the field into it, white on dark grey, and blanks the rest of the
// field: nothing of a longer value written before stays.
void StatusText(StatusField field, const char* text);
void StatusValue(StatusField field, int value);
// The picture count F.Num, with the mark of a set of several sizes.
void StatusCount();

void Initialize();
void StartScr();
void LoadTile(long iconOffset, long tileOffset);
void SetTile(int x1, int y1, int x2, int y2);
// The tiled desktop with the status line and the help hint, built while every palette entry
// shows black so that it appears in one palette change.
void DrawDesktop();
void PrintBox(int x1, int y1, int x2, int y2, int colour);
void Grectangle(int x1, int y1, int x2, int y2);
void Gsprintf(char* destination, const char* format, ...);
int GetCh(int mode);
void WinBox();
void MonoBox(int x1, int y1, int x2, int y2, int fill, int frame);
int IconMenu();
void CloseMenu();
int CallPopMenu(int x, int y, const char* const* items, int selFor, int selBck, int first);
void PushWinState();
void PopWinState();
void FontMenuScr();
void FontMenu();

// Opens one of the program's read-only resource files: from the current directory, or else
// from the directory the program was started from. nullptr when neither has it.
std::FILE* OpenResource(const char* name);
// The offer to save that comes before anything that rebuilds the pictures from the file:
// 0 when the caller may go on, -1 when a save failed and the pictures must stay as they are.
int OfferSave();
// Before the program ends: the picture being edited goes into its box, as Enter stores it (an
// open help box lifted for it), so that what is saved or kept covers it.
void StoreEditBeforeEnd();
// The orderly end: offer to save, close the screen, exit status 0 (the store goes with the
// program's private folder). Returns only when the save did not happen.
void QuitProgram();

}  // namespace zq2
