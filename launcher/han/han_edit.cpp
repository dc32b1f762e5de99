/*
 * Applies keys one at a time to a line of mixed one- and two-byte text and composes Hangul
 * syllables in place. After StartEdit has loaded the state, EditKey settles a pending Ctrl-Q and
 * the selection, then looks for the mode toggle, extended keys and ASCII, in that order. In Hangul
 * mode letters go through Letter to Consonant or Vowel, which rewrite the syllable at the cursor.
 * While composing is set the cursor stays on that syllable's first byte, so code that moves it or
 * edits elsewhere calls Complete first. Language mode, toggle switch and insert flag are global
 * and outlast one input.
 */
#include "launcher/han/han_edit.h"

#include <cstring>
#include <iterator>

#include "launcher/han/han.h"
#include "pc/pc.h"

int han_insert = 0;
int16_t han_start_cursor = 0;
bool HanHangulMode = false;
bool HanToggleEnabled = true;

namespace {

// Stands in when no hook is set, so Toggle can call the pointer without a null test.
void NoHook() {}
void (*ToggleHook)() = NoHook;

// ---- Jamo of the 2-set keyboard, as Johab's 5-bit codes ----------------------------------------

constexpr int kNoInitial = 1, kNoVowel = 2, kNoFinal = 1;

// Both codes are equal where Shift makes no difference. The R key gives initial 2, or 3 with
// Shift.
struct KeyJamo {
    bool vowel;
    uint8_t plain, shifted;  // initial codes for consonants, medial codes for vowels
};

// Indexed by letter a..z.
constexpr KeyJamo kKeyJamo[26] = {
    {false, 8, 8},   {true, 26, 26},  {false, 16, 16}, {false, 13, 13}, {false, 5, 6},    // a b c d e
    {false, 7, 7},   {false, 20, 20}, {true, 13, 13},  {true, 5, 5},    {true, 7, 7},     // f g h i j
    {true, 3, 3},    {true, 29, 29},  {true, 27, 27},  {true, 20, 20},  {true, 4, 6},     // k l m n o
    {true, 10, 12},  {false, 9, 10},  {false, 2, 3},   {false, 4, 4},   {false, 11, 12},  // p q r s t
    {true, 11, 11},  {false, 19, 19}, {false, 14, 15}, {false, 18, 18}, {true, 19, 19},   // u v w x y
    {false, 17, 17},                                                                      // z
};

// Final code of each initial (index = initial code); 0 where it cannot close a syllable.
constexpr uint8_t kFinalOfInitial[21] = {0, 0, 2, 3, 5, 8, 0, 9, 17, 19, 0, 21, 22, 23, 24, 0, 25, 26, 27, 28, 29};
// Initial code of each single final (index = final code).
constexpr uint8_t kInitialOfFinal[30] = {0, 0, 2, 3, 0, 4, 0,  0,  5,  7,  0,  0,  0,  0,  0,
                                         0, 0, 8, 0, 9, 0, 11, 12, 13, 14, 16, 17, 18, 19, 20};

struct Pair {
    uint8_t first, second, joined;
};
// Double finals: first final + initial → joined final.
constexpr Pair kDoubleFinals[] = {
    {2, 11, 4},  {5, 14, 6},  {5, 20, 7},  {9, 2, 10},  {9, 8, 11},   {9, 9, 12},
    {9, 11, 13}, {9, 18, 14}, {9, 19, 15}, {9, 20, 16}, {19, 11, 20},
};
// Double vowels: first + second medial → joined medial.
constexpr Pair kDoubleVowels[] = {
    {13, 3, 14}, {13, 4, 15}, {13, 29, 18}, {20, 7, 21}, {20, 10, 22}, {20, 29, 23}, {27, 29, 28},
};

// Returns 0 when the pair does not combine, which no joined code uses. Final 5 followed by initial
// 14 gives final 6.
int Join(const Pair* pairs, int count, int first, int second) {
    for (int i = 0; i < count; ++i)
        if (pairs[i].first == first && pairs[i].second == second) return pairs[i].joined;
    return 0;
}

// The set top bit makes the first byte 0x80 or above, which marks a two-byte character. Initial 2,
// vowel 3 and final 1 give 0x8861.
constexpr uint16_t Syllable(int initial, int vowel, int final) {
    return uint16_t(0x8000 | initial << 10 | vowel << 5 | final);
}
int InitialOf(uint16_t s) { return s >> 10 & 0x1F; }
int VowelOf(uint16_t s) { return s >> 5 & 0x1F; }
int FinalOf(uint16_t s) { return s & 0x1F; }

// ---- The text -----------------------------------------------------------------------------------

int CharLength(const LineEdit* e, int at) { return uint8_t(e->text[at]) >= 0x80 && at + 1 < e->length ? 2 : 1; }

int NextChar(const LineEdit* e, int at) { return at < e->length ? at + CharLength(e, at) : at; }

// Walks from the start because a byte alone does not tell which half it is: the second byte of
// 0x8861 is 0x61, the same as 'a'. At position 0 it returns 0.
int PrevChar(const LineEdit* e, int at) {
    int i = 0, previous = 0;
    while (i < at) {
        previous = i;
        i = NextChar(e, i);
    }
    return previous;
}

// The start of the character that holds byte `at`.
int CharStart(const LineEdit* e, int at) {
    int i = 0;
    while (i < e->length) {
        int next = NextChar(e, i);
        if (next > at) return i;
        i = next;
    }
    // At or past the end no character holds the byte, so the position comes back unchanged.
    return at;
}

bool IsBlankAt(const LineEdit* e, int at) { return e->text[at] == ' '; }

// Leaves the cursor alone, so callers that delete before it must set it themselves. An empty range
// does nothing, as when Delete is pressed at the end of the text.
void Remove(LineEdit* e, int from, int to) {
    if (to <= from) return;
    std::memmove(e->text + from, e->text + to, size_t(e->length - to));
    e->length -= to - from;
    e->text[e->length] = 0;
}

// Replaces text[from, to) with `bytes`.
void Splice(LineEdit* e, int from, int to, const char* bytes, int n) {
    // The tail has to move before the new bytes go in, or a longer replacement would overwrite it.
    std::memmove(e->text + from + n, e->text + to, size_t(e->length - to));
    std::memcpy(e->text + from, bytes, size_t(n));
    e->length += n - (to - from);
    e->text[e->length] = 0;
}

// Puts a character of `n` bytes at the cursor as insert or overwrite mode says; false when it
// does not fit in the field.
bool Place(LineEdit* e, const char* bytes, int n) {
    if (e->cursor + n > e->width) return false;
    if (han_insert) {
        Splice(e, e->cursor, e->cursor, bytes, n);
        if (e->length > e->width) {
            // Inserting pushes the tail past the field, and what no longer fits is cut by whole
            // characters. With width 10, a two-byte character now at bytes 9 and 10 goes entirely,
            // leaving 9 bytes.
            int keep = 0;
            while (keep < e->length && NextChar(e, keep) <= e->width) keep = NextChar(e, keep);
            Remove(e, keep, e->length);
        }
        return true;
    }
    // Finds the end of the whole characters that the new bytes touch. Two bytes over a single and
    // a two-byte character cover three, so one blank is added; near the end of the text the line
    // may simply grow.
    int end = e->cursor;
    while (end < e->length && end < e->cursor + n) end = NextChar(e, end);
    char replacement[4];
    std::memcpy(replacement, bytes, size_t(n));
    int size = n;
    // Half of a two-byte character left over becomes a blank.
    while (e->cursor + size < end) replacement[size++] = ' ';
    Splice(e, e->cursor, end, replacement, size);
    return true;
}

// ---- Composition --------------------------------------------------------------------------------

uint16_t CurrentSyllable(const LineEdit* e) {
    // The casts to uint8_t keep a negative char from spreading its sign bits over the first byte.
    return uint16_t(uint8_t(e->text[e->cursor]) << 8 | uint8_t(e->text[e->cursor + 1]));
}

void SetSyllable(LineEdit* e, uint16_t s) {
    e->text[e->cursor] = char(s >> 8);
    e->text[e->cursor + 1] = char(s & 0xFF);
}

// Drops the oldest form when the list is full. A syllable needs at most five entries: the 0 from
// Begin, then one each for adding a vowel, joining it, adding a final and joining that.
void Remember(LineEdit* e, uint16_t previous) {
    if (e->historyCount == kSyllableHistory) {
        std::memmove(e->history, e->history + 1, sizeof(e->history[0]) * (kSyllableHistory - 1));
        --e->historyCount;
    }
    e->history[e->historyCount++] = previous;
}

void Change(LineEdit* e, uint16_t s) {
    Remember(e, CurrentSyllable(e));
    SetSyllable(e, s);
}

// The syllable's bytes are already in the text, so completing it just steps the cursor past them.
// Calling this when nothing is being composed has no effect.
void Complete(LineEdit* e) {
    if (!e->composing) return;
    e->composing = false;
    e->cursor += 2;
}

void Begin(LineEdit* e, uint16_t s) {
    const char bytes[2] = {char(s >> 8), char(s & 0xFF)};
    if (!Place(e, bytes, 2)) return;  // no room: the syllable is dropped
    e->composing = true;
    e->historyCount = 0;
    // The 0 tells Undo that no earlier form exists, so the next Backspace removes the syllable
    // itself.
    Remember(e, 0);
}

// Takes back one keystroke. After R, K, R the syllable has gone from initial alone to 0x8861 to
// 0x8862, and Backspace steps through those forms in reverse before deleting it.
void Undo(LineEdit* e) {
    uint16_t previous = e->historyCount > 0 ? e->history[--e->historyCount] : 0;
    if (previous != 0) {
        SetSyllable(e, previous);
        return;
    }
    Remove(e, e->cursor, e->cursor + 2);
    e->composing = false;
}

void Consonant(LineEdit* e, int initial) {
    if (!e->composing) {
        Begin(e, Syllable(initial, kNoVowel, kNoFinal));
        return;
    }
    uint16_t s = CurrentSyllable(e);
    int final = FinalOf(s);
    int joined = 0;
    // Without a vowel there is nothing to close, so a second consonant leaves the first standing
    // alone and starts a new syllable.
    if (VowelOf(s) == kNoVowel) {
        joined = 0;
    } else if (final == kNoFinal) {
        joined = kFinalOfInitial[initial];
    } else {
        joined = Join(kDoubleFinals, int(std::size(kDoubleFinals)), final, initial);
    }
    if (joined != 0) {
        Change(e, Syllable(InitialOf(s), VowelOf(s), joined));
        return;
    }
    // Reached when the consonant cannot be a final here, or the final present does not pair with
    // it.
    Complete(e);
    Begin(e, Syllable(initial, kNoVowel, kNoFinal));
}

void Vowel(LineEdit* e, int vowel) {
    if (!e->composing) {
        Begin(e, Syllable(kNoInitial, vowel, kNoFinal));
        return;
    }
    uint16_t s = CurrentSyllable(e);
    int final = FinalOf(s);
    if (VowelOf(s) == kNoVowel) {
        Change(e, Syllable(InitialOf(s), vowel, kNoFinal));
        return;
    }
    if (final == kNoFinal) {
        int joined = Join(kDoubleVowels, int(std::size(kDoubleVowels)), VowelOf(s), vowel);
        if (joined != 0) {
            Change(e, Syllable(InitialOf(s), joined, kNoFinal));
        } else {
            Complete(e);
            Begin(e, Syllable(kNoInitial, vowel, kNoFinal));
        }
        return;
    }
    // The final goes on to start the next syllable; of a double final only its second part.
    int kept = kNoFinal, moved = kInitialOfFinal[final];
    // Overrides the single-final values for a double final. Final 6 is kept as 5 and sends initial
    // 14 on; joined codes are unique, so one entry matches at most.
    for (const Pair& p : kDoubleFinals)
        if (p.joined == final) {
            kept = p.first;
            moved = p.second;
        }
    // Written without Remember, because Begin restarts the history for the next syllable. R, K, R,
    // K thus turns 0x8862 back into 0x8861 and starts a second 0x8861.
    SetSyllable(e, Syllable(InitialOf(s), VowelOf(s), kept));
    Complete(e);
    Begin(e, Syllable(moved, kNoVowel, kNoFinal));
    // Begin fails when the field has no room, and then there is no syllable to change. Adding the
    // vowel as a separate step lets Backspace take it off before the consonant.
    if (e->composing) Change(e, Syllable(moved, vowel, kNoFinal));
}

// Folds the letter's case and takes Shift from the flag byte, so Caps Lock does not change the
// jamo. The caller must pass a letter, as it indexes the 26-entry table.
void Letter(LineEdit* e, char c, uint8_t shift) {
    const KeyJamo& k = kKeyJamo[(c | 0x20) - 'a'];
    int code = (shift & (pc::kLeftShift | pc::kRightShift)) ? k.shifted : k.plain;
    if (k.vowel)
        Vowel(e, code);
    else
        Consonant(e, code);
}

// ---- Keys ---------------------------------------------------------------------------------------

// ASCII codes; the extended keys are the scan codes of han.h.
enum : uint8_t {
    kBackspace = 8,
    kTab = 9,
    kEnter = 13,
    kCtrlQ = 17,
    kCtrlT = 20,
    kCtrlY = 25,
    kEscape = 27,
};

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Codes that put a character into the text (or begin a syllable).
bool Enters(int ascii) {
    switch (ascii) {
    case kBackspace:
    case kTab:
    case kEnter:
    case kCtrlQ:
    case kCtrlT:
    case kCtrlY:
    case kEscape: return false;
    default: return ascii < 0x80;
    }
}

int Extended(LineEdit* e, uint8_t scan) {
    // Exit keys come first, so a caller can claim even a key that edits here. Scan code 0 is kept
    // out because strchr would match it with the string's terminator; exitKeys must be a string,
    // though it may be empty.
    if (scan != 0 && std::strchr(e->exitKeys, scan) != nullptr) {
        Complete(e);
        return scan;
    }
    switch (scan) {
    case kScanLeft:
        Complete(e);
        e->cursor = PrevChar(e, e->cursor);
        break;
    case kScanRight:
        Complete(e);
        e->cursor = NextChar(e, e->cursor);
        break;
    case kScanHome:
        Complete(e);
        e->cursor = 0;
        break;
    case kScanEnd:
        Complete(e);
        TrimTrailingBlanks(e);
        e->cursor = e->length;
        break;
    // Skips blanks to the left, then the word before them. In "ab cd" the cursor goes from 5 to 3,
    // then to 0.
    case kScanCtrlLeft:
        Complete(e);
        while (e->cursor > 0 && IsBlankAt(e, PrevChar(e, e->cursor))) e->cursor = PrevChar(e, e->cursor);
        while (e->cursor > 0 && !IsBlankAt(e, PrevChar(e, e->cursor))) e->cursor = PrevChar(e, e->cursor);
        break;
    case kScanCtrlRight:
        Complete(e);
        while (e->cursor < e->length && !IsBlankAt(e, e->cursor)) e->cursor = NextChar(e, e->cursor);
        while (e->cursor < e->length && IsBlankAt(e, e->cursor)) e->cursor = NextChar(e, e->cursor);
        break;
    case kScanInsert:
        Complete(e);
        han_insert = !han_insert;
        break;
    // Completing first puts the cursor after the syllable, so Delete removes the character that
    // follows it.
    case kScanDelete:
        Complete(e);
        Remove(e, e->cursor, NextChar(e, e->cursor));
        break;
    default: break;
    }
    return 0;
}

void Toggle(LineEdit* e) {
    // With the toggle disabled EditKey still uses up the key, so left Shift and space types no
    // blank.
    if (!HanToggleEnabled) return;
    Complete(e);
    HanHangulMode = !HanHangulMode;
    ToggleHook();
}

}  // namespace

// The text is copied whole, so it may hold at most 91 bytes besides its terminator. exitKeys is
// kept as a pointer and must stay valid throughout the input.
void StartEdit(LineEdit* e, const char* text, int width, const char* exitKeys, int startCursor) {
    *e = {};
    e->length = int(std::strlen(text));
    std::memcpy(e->text, text, size_t(e->length) + 1);
    e->width = width;
    e->exitKeys = exitKeys;
    // Undoes the -(p+1) coding: -1 gives 0 and -4 gives 3. A position inside a two-byte character
    // is drawn back to its first byte.
    int p = -startCursor - 1;
    if (startCursor >= 0 || p > e->length || p > width) {
        e->selectAll = true;
        e->cursor = e->length;
    } else {
        e->cursor = CharStart(e, p);
    }
}

int EditKey(LineEdit* e, uint16_t key, uint8_t shift) {
    int ascii = key & 0xFF;
    uint8_t scan = uint8_t(key >> 8);
    // Extended keys arrive with a low byte of 0, or of 0xE0 together with a scan code.
    bool extended = ascii == 0 || (ascii == 0xE0 && scan != 0);
    bool toggle = key == pc::kHangulKey || (ascii == ' ' && (shift & pc::kLeftShift));

    // Tested before anything else, so the key after Ctrl-Q is swallowed whatever it is, Enter and
    // exit keys included.
    if (e->quoteNext) {
        e->quoteNext = false;
        if (ascii == 'y' || ascii == 'Y') Remove(e, e->cursor, e->length);
        return 0;
    }
    if (e->selectAll) {
        e->selectAll = false;
        // A typed character replaces the selected text, while other keys keep it. Backspace then
        // deletes just the last character, since the cursor starts at the end.
        if (!extended && !toggle && Enters(ascii)) {
            e->length = 0;
            e->text[0] = 0;
            e->cursor = 0;
        }
    }
    if (toggle) {
        Toggle(e);
        return 0;
    }
    if (extended) return Extended(e, scan);

    switch (ascii) {
    case kEnter: Complete(e); return kScanEnter;
    case kEscape: Complete(e); return kScanEscape;
    case kBackspace:
        if (e->composing) {
            Undo(e);
        } else if (e->cursor > 0) {
            int from = PrevChar(e, e->cursor);
            Remove(e, from, e->cursor);
            e->cursor = from;
        }
        return 0;
    case kTab: Complete(e); return 0;
    case kCtrlY:
        Complete(e);
        Remove(e, 0, e->length);
        e->cursor = 0;
        return 0;
    // Deletes from the cursor to the end of the word and the blanks after it, so the next word
    // closes up to the cursor.
    case kCtrlT: {
        Complete(e);
        int end = e->cursor;
        while (end < e->length && !IsBlankAt(e, end)) end = NextChar(e, end);
        while (end < e->length && IsBlankAt(e, end)) end = NextChar(e, end);
        Remove(e, e->cursor, end);
        return 0;
    }
    case kCtrlQ:
        Complete(e);
        e->quoteNext = true;
        return 0;
    default: break;
    }
    if (ascii >= 0x80) return 0;
    if (HanHangulMode && IsLetter(ascii)) {
        Letter(e, char(ascii), shift);
        return 0;
    }
    // Without this the new character would land on the first byte of the syllable being composed.
    Complete(e);
    const char c = char(ascii);
    if (Place(e, &c, 1)) e->cursor += 1;
    return 0;
}

int CursorCell(const LineEdit* e) {
    // The test for width 0 keeps CharStart from being asked for cell -1.
    return e->cursor < e->width || e->width == 0 ? e->cursor : CharStart(e, e->width - 1);
}

int CursorCells(const LineEdit* e) {
    const int at = CursorCell(e);
    return e->composing || (at < e->length && CharLength(e, at) == 2) ? 2 : 1;
}

// Pulls the cursor back with the text, keeping it within the length.
void TrimTrailingBlanks(LineEdit* e) {
    while (e->length > 0 && e->text[e->length - 1] == ' ') e->text[--e->length] = 0;
    if (e->cursor > e->length) e->cursor = e->length;
}

void hangul_mode_han() { HanHangulMode = true; }
void english_mode_han() { HanHangulMode = false; }
void enable_toggle_han() { HanToggleEnabled = true; }
void disable_toggle_han() { HanToggleEnabled = false; }
void set_toggle_hook_han(void (*hook)()) { ToggleHook = hook != nullptr ? hook : NoHook; }
