// The special-functions menu and what it reaches: help, status view, DOS shell, quit,
// resize-and-save, the animation preview and the palettes.
#pragma once
#include <cstdint>

namespace zq2 {

// ---- Menu, help, status view, DOS shell ------------------------------------------------------
void SpecialFunc();
// The item highlighted at the start; returns the item chosen 0..7, or -1 for Esc.
int SpecialMenu(int first);
// Help page 0..4, always called between PushWinState and PopWinState.
void HelpMesg(int page);
// Exchanges an open help box with the screen it covers, so that what lies under it can be read;
// a second call puts the box back. False when no help box is open.
bool SwapHelpBox();
// Returns the key that closed the view.
int LookOrraEnv();
void DosShell();

// ---- Resize-and-save ---------------------------------------------------------------------------
void OtherSizeSet();

// ---- Animation preview -------------------------------------------------------------------------
void Animation();
// One frame of the preview: box `box`'s picture from the screen onto the stage at (x, y);
// `frame` holds one picture record.
void PlayFrame(int box, int x, int y, uint8_t* frame);
// The pause of `interval` ms after a frame. When watching keys, true when a key is waiting at
// its end; keys that come meanwhile do not shorten it.
bool AnimationPause(int interval, bool watchKeys);

// ---- Palettes ----------------------------------------------------------------------------------
// Per arrangement (0 Turbo-C, 1 MS-Windows) and palette entry: the colour register it points to
// and the colour it starts with.
extern const uint8_t DacIndex[2][16];
extern const uint8_t DefaultRgb[2][16][3];

// 0 the Turbo-C colour arrangement, 1 the MS-Windows arrangement.
void ChangePalette(int mode);
void TWScreenChange();
void TWPrgbSW();
// 0 when a palette file was accepted and named in E.PalFile, else -1.
int PalFileLoader();
void RGB_Set();
// 0 when the new values were taken, -1 when cancelled.
int ChangeRGB(int reg, int16_t* red, int16_t* green, int16_t* blue);
// 0 when the palette file was written and named in E.PalFile, else -1.
int FileSaveRGB(const uint8_t colours[16][3]);

// The 48 colour bytes of a palette file: true only for a whole file with its header.
bool ReadPaletteFile(const char* name, uint8_t colours[16][3]);
// Gives the colour registers of arrangement `mode` these colours and points the entries at them.
void ApplyColours(int mode, const uint8_t colours[16][3]);

// ---- Shared by the special dialogs -----------------------------------------------------------
// The text engine's ink and cell colours.
void TextColours(int fore, int back);
// Asks with the line input (Hangul off) for a number in low..high until one is given, starting
// from the text `preset` each time; -1 for Esc.
int AskNumber(int column, int row, int length, const char* preset, int low, int high);
// The first and last of the pictures shown, counted from 1 over the set, asked at the
// "시작:" and "끝:" fields of a dialog; false for Esc.
bool AskRange(int* first, int* last);

}  // namespace zq2
