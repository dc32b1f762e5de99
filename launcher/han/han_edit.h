// The editing rules of HAN's line input, apart from the screen: what each key does to the text,
// the cursor and the Hangul syllable being composed.
#pragma once
#include <cstdint>

inline constexpr int kMaxFieldWidth = 90;
inline constexpr int kSyllableHistory = 10;

struct LineEdit {
    char text[kMaxFieldWidth + 2];
    int length;      // bytes, one cell each
    int width;       // cells of the field
    int cursor;      // byte index; a composed syllable sits at text[cursor]
    bool selectAll;  // the old text is shown highlighted until the first key
    bool composing;
    bool quoteNext;                      // Ctrl-Q was pressed: Y deletes to the end
    uint16_t history[kSyllableHistory];  // earlier forms of the syllable, 0 = none yet
    int historyCount;
    const char* exitKeys;
};

// `startCursor` is han_start_cursor: 0 or more selects all, -(p+1) starts at p.
void StartEdit(LineEdit* e, const char* text, int width, const char* exitKeys, int startCursor);
// Returns 0 to go on, or the result of the input: kScanEnter, kScanEscape, or an exit key's scan code.
// `key` is a BIOS key word, `shift` the keyboard flag byte while it was read.
int EditKey(LineEdit* e, uint16_t key, uint8_t shift);
// The first cell the cursor covers: its byte index, except at the end of a full field, where it
// stands on the last character (on the first half of a two-byte one).
int CursorCell(const LineEdit* e);
// Cells the cursor covers from there: 2 on a syllable being composed or a two-byte character.
int CursorCells(const LineEdit* e);
void TrimTrailingBlanks(LineEdit* e);

// Library-wide input state.
extern bool HanHangulMode;
extern bool HanToggleEnabled;
