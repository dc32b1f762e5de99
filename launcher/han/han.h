// HAN 4.1: the launcher's Hangul library. A grid of 8x16 text cells over the 640x480 graphics
// screen with a shadow copy of what each cell holds, Hangul composed from jamo glyphs, and a
// one-line editor with 2-set Hangul input.
#pragma once
#include <cstdint>

// ---- Start and end ------------------------------------------------------------------------------
void set_path_han(const char* driverDir, const char* fontDir);
int init_han();  // 0, or 1..9 as below
void close_han();

enum : int {
    kHanOk = 0,
    kHanNoMemory = 1,
    kHanNoHangulFont = 2,
    kHanNoEnglishFont = 3,
    kHanNoSpecialFont = 4,
    kHanShortHangulFont = 5,
    kHanShortEnglishFont = 6,
    kHanShortSpecialFont = 7,
    kHanBadAdapter = 8,
    kHanNoGraphics = 9,
};

// ---- Colours and text ---------------------------------------------------------------------------
void set_fg_han(int colour);
void set_bg_han(int colour);
int get_fg_han();
int get_bg_han();

// Cells are (column, row); the grid is 80 x 30 on the VGA.
int max_x_han();  // last column
int max_y_han();  // last row
void xyputch_han(int x, int y, int code);
void xyputs_han(int x, int y, const char* text);
// Output longer than 91 bytes is cut, never in the middle of a two-byte character.
void xyprintf_han(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

void window_han(int left, int top, int right, int bottom);
void reset_window_han();
void gotoxy_han(int x, int y);  // relative to the window; outside the grid ends the program
void puts_han(const char* text);
void clear_box_han(int left, int top, int right, int bottom, int background);

// Pixel lines, not recorded in the shadow grid.
void hline_han(int x, int y, int length, int colour);
void vline_han(int x, int y, int length, int colour);

// The speaker, for the bell and the callers' own sounds.
void sound_han(int hz);
void nosound_han();

extern char han_error_message[80];
[[noreturn]] void error_exit_han(const char* name, int status);

// ---- Line input ---------------------------------------------------------------------------------
extern int han_insert;            // 1 insert, 0 overwrite
extern int16_t han_start_cursor;  // >= 0: start with the whole text selected; -(p+1): at p

// The line input's keys by scan code, the high byte of the BIOS key word: what it acts on, what
// it returns for Enter and Escape, and what its callers give as exit keys.
enum : uint8_t {
    kScanEscape = 0x01,
    kScanEnter = 0x1C,
    kScanHome = 0x47,
    kScanUp = 0x48,
    kScanLeft = 0x4B,
    kScanRight = 0x4D,
    kScanEnd = 0x4F,
    kScanDown = 0x50,
    kScanInsert = 0x52,
    kScanDelete = 0x53,
    kScanCtrlLeft = 0x73,
    kScanCtrlRight = 0x74,
};

// Returns kScanEnter, kScanEscape or the scan code of one of `exitKeys`; the text is in `text`
// either way.
int getln_han(int x, int y, char* text, int width, int attribute, const char* exitKeys);
void hangul_mode_han();
void english_mode_han();
void enable_toggle_han();
void disable_toggle_han();
void set_toggle_hook_han(void (*hook)());
