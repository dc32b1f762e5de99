// Line input with Hangul composed on the two-set keyboard. The syllable being composed lives in
// the caller's string at the cursor, so the string is always valid text.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "hangul/orra.h"
#include "hangul/orra_compose.h"
#include "pc/pc.h"

unsigned char HanState;
unsigned char InsertMode = 1;
unsigned char CursorState;

namespace {

// GetKey's key codes: the ASCII code, or 0x100 + the scan code for an extended key, and kToggle for
// the Hangul/English toggle.
enum : unsigned {
    kBackspace = 8,
    kEnter = 13,
    kEscape = 27,
    kHome = 0x147,
    kLeft = 0x14B,
    kRight = 0x14D,
    kEnd = 0x14F,
    kIns = 0x152,
    kDel = 0x153,
    kToggle = 0x8888,
};
constexpr unsigned kF2Scan = 0x3C;
constexpr unsigned kBlinkMs = 250;
constexpr unsigned kReverse = 0x01;
constexpr const char kEscText[] = "ESC";

// The field being edited.
uint16_t HanCode = kEmptySyllable;
int StrPos;
int CurX;
int CurY;
int FieldX;
int MaxLen;
char SaveStr[255];
uint8_t KeyShifts;  // shift flags as they were when the last key was read

bool Composing() { return HanCode != kEmptySyllable; }

unsigned char Byte(const char* str, int n) { return static_cast<unsigned char>(str[n]); }
int Length(const char* str) { return static_cast<int>(std::strlen(str)); }

// True when byte n is the second byte of a two-byte character.
bool IsHangul(const char* str, int n) {
    for (int k = 0; k < n && str[k] != 0;) {
        if (Byte(str, k) >= 0x80 && str[k + 1] != 0) {
            if (k + 1 == n) return true;
            k += 2;
        } else {
            k += 1;
        }
    }
    return false;
}

// Width in bytes (and columns) of the character at a character start.
int CharWidth(const char* str, int n) { return Byte(str, n) >= 0x80 && str[n + 1] != 0 ? 2 : 1; }

void Delete(char* str, int pos, int n) { std::memmove(str + pos, str + pos + n, std::strlen(str + pos + n) + 1); }

// Replaces n bytes at pos by room for `width` bytes.
void Resize(char* str, int pos, int n, int width) {
    std::memmove(str + pos + width, str + pos + n, std::strlen(str + pos + n) + 1);
}

void RedrawFrom(const char* str, int pos) { HputsXY(FieldX + pos, CurY, str + pos); }

void Blank(int column, int n) {
    for (int k = 0; k < n; ++k) HputchXY(column + k, CurY, ' ');
}

void StoreCode(char* str) {
    str[StrPos] = static_cast<char>(HanCode >> 8);
    str[StrPos + 1] = static_cast<char>(HanCode & 0xFF);
}

void DrawCursor(const char* str) {
    const unsigned lead = Byte(str, StrPos);
    unsigned code = lead;
    if (lead == 0) code = ' ';
    if (lead >= 0x80) code = lead << 8 | Byte(str, StrPos + 1);
    HputchXY(CurX, CurY, code);
}

// The first key replaces the old text: blank its columns, then empty it.
void EraseText(char* str) {
    const size_t n = std::strlen(str);
    std::memset(str, ' ', n);
    HputsXY(FieldX, CurY, str);
    std::memset(str, 0, n);
    StrPos = 0;
    CurX = FieldX;
}

void Complete(char* str) {
    if (!Composing()) return;
    StoreCode(str);
    StrPos += 2;
    CurX += 2;
    HanCode = kEmptySyllable;
}

// Bytes at the cursor that a new syllable takes in overwrite mode: never half of a two-byte
// character.
int OverwriteSpan(const char* str) {
    if (str[StrPos] == 0) return 0;
    if (CharWidth(str, StrPos) == 2 || str[StrPos + 1] == 0) return CharWidth(str, StrPos);
    return IsHangul(str, StrPos + 2) ? 1 : 2;
}

int SyllableGrowth(const char* str) { return InsertMode ? 2 : 2 - OverwriteSpan(str); }

void ProcessHangul(char* str) {
    Resize(str, StrPos, InsertMode ? 0 : OverwriteSpan(str), 2);
    StoreCode(str);
    RedrawFrom(str, StrPos);
}

// A step of the automaton in the text: the completed syllable stays before the cursor, a new one
// takes room of its own after it.
void Apply(char* str, const ComposeStep& step) {
    // A final that moved on changed the completed syllable after it was last drawn.
    const bool reshaped = step.completed != kEmptySyllable && step.completed != HanCode;
    HanCode = step.completed;
    Complete(str);
    HanCode = step.composing;
    if (step.starts) ProcessHangul(str);
    if (reshaped) RedrawFrom(str, StrPos - 2);
}

void DeleteSyllable(char* str) {
    Delete(str, StrPos, 2);
    RedrawFrom(str, StrPos);
    Blank(FieldX + Length(str), 2);
}

void BackSpace(char* str) {
    if (Composing()) {
        HanCode = TakeBackJamo(HanCode);
        if (Composing())
            StoreCode(str);
        else
            DeleteSyllable(str);
        return;
    }
    if (StrPos == 0) return;
    const int width = IsHangul(str, StrPos - 1) ? 2 : 1;
    StrPos -= width;
    CurX -= width;
    Delete(str, StrPos, width);
    RedrawFrom(str, StrPos);
    Blank(FieldX + Length(str), width);
}

void LeftKey(const char* str) {
    if (StrPos == 0) return;
    const int width = IsHangul(str, StrPos - 1) ? 2 : 1;
    StrPos -= width;
    CurX -= width;
}

void RightKey(const char* str) {
    if (str[StrPos] == 0) return;
    const int width = CharWidth(str, StrPos);
    StrPos += width;
    CurX += width;
}

// The string has room for MaxLen bytes: a key that would not leave room for the terminator is
// refused.
bool Fits(const char* str, int growth) {
    if (Length(str) + growth <= MaxLen - 1) return true;
    Beep(2000, 3);
    return false;
}

void English(char* str, unsigned key) {
    bool freed = false;
    if (InsertMode || str[StrPos] == 0) {
        Resize(str, StrPos, 0, 1);
    } else if (CharWidth(str, StrPos) == 2) {
        Delete(str, StrPos + 1, 1);
        freed = true;
    }
    str[StrPos] = static_cast<char>(key);
    RedrawFrom(str, StrPos);
    if (freed) Blank(FieldX + Length(str), 1);
    StrPos += 1;
    CurX += 1;
}

// Each returns true when the key filled the field.
bool HangulKey(char* str, unsigned key) {
    if (Length(str) >= MaxLen - 2 && StrPos == 0) EraseText(str);
    if (!Composing() && !Fits(str, SyllableGrowth(str))) return false;
    const bool shifted = (KeyShifts & (pc::kLeftShift | pc::kRightShift)) != 0;
    Apply(str, Compose(HanCode, LetterJamo(key, shifted)));
    StoreCode(str);
    if (Length(str) < MaxLen - 2) return false;
    Complete(str);
    HputsXY(FieldX, CurY, str);
    return true;
}

bool EnglishKey(char* str, unsigned key) {
    Complete(str);
    if (Length(str) >= MaxLen - 1 && StrPos == 0) EraseText(str);
    int growth = 1;
    if (!InsertMode && str[StrPos] != 0) growth = 1 - CharWidth(str, StrPos);
    if (!Fits(str, growth)) return false;
    English(str, key);
    return Length(str) >= MaxLen - 1;
}

bool IsLetter(unsigned key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

enum class FirstKey { Keep, Erase, Again };

FirstKey FirstKeyRule(unsigned key) {
    switch (key) {
    case kRight:
    case kLeft:
    case kBackspace:
    case kHome:
    case kEnd:
    case kEnter: return FirstKey::Keep;
    case kDel: return FirstKey::Erase;
    default: return key < 0x80 ? FirstKey::Erase : FirstKey::Again;
    }
}

// The cursor goes back over the syllable just completed, so that a cursor key moves from where
// the syllable stood.
void StepBack() {
    StrPos -= 2;
    CurX -= 2;
}

enum class Outcome { Editing, Accepted, Abandoned };

Outcome KeyAction(char* str, unsigned key) {
    switch (key) {
    case kEnter: Complete(str); return Outcome::Accepted;
    case kEscape: std::strcpy(str, SaveStr); return Outcome::Abandoned;
    case kBackspace: BackSpace(str); break;
    case kHome:
        Complete(str);
        StrPos = 0;
        CurX = FieldX;
        break;
    case kEnd:
        Complete(str);
        StrPos = Length(str);
        CurX = FieldX + StrPos;
        break;
    case kLeft:
        if (Composing()) {
            Complete(str);
            StepBack();
        }
        LeftKey(str);
        break;
    case kRight:
        if (Composing()) {
            Complete(str);
            if (str[StrPos] != 0) StepBack();
        }
        RightKey(str);
        break;
    case kDel:
        if (str[StrPos] != 0) {
            if (!Composing()) RightKey(str);
            BackSpace(str);
        }
        break;
    case kIns: InsertMode ^= 1; break;
    case kToggle:
        Beep(HanState ? 3000 : 2000, 2);
        HanState ^= 1;
        break;
    default:
        // Keys 0x80..0xFF would leave a lone lead byte in the text: they are ignored.
        if (key < 0x20 || key >= 0x80) break;
        if (HanState && IsLetter(key) ? HangulKey(str, key) : EnglishKey(str, key)) return Outcome::Accepted;
    }
    return Outcome::Editing;
}

// The old text shows highlighted in a blank field, the cursor after it.
void StartField(int x, int y, char* str, int maxlen) {
    HanCode = kEmptySyllable;
    FieldX = x;
    CurY = y;
    MaxLen = maxlen;
    Blank(x, maxlen);
    Attr |= kReverse;
    HputsXY(x, y, str);
    Attr &= ~kReverse;
    CursorState = 1;
    StrPos = Length(str);
    CurX = x + StrPos;
    const size_t saved = std::min(std::strlen(str), sizeof SaveStr - 1);
    std::memcpy(SaveStr, str, saved);
    SaveStr[saved] = 0;
}

}  // namespace

unsigned GetKey(const char* str) {
    if (CursorState == 1) {
        do {
            Attr ^= kReverse;
            DrawCursor(str);
        } while (!pc::bios::KeyReadyWithin(kBlinkMs));
        if (Attr & kReverse) {
            Attr &= ~kReverse;
            DrawCursor(str);
        }
    }
    const uint16_t word = pc::bios::ReadKey();
    KeyShifts = pc::bios::ShiftFlags();
    const unsigned ascii = word & 0xFF, scan = word >> 8;
    if (word == pc::kHangulKey || scan == kF2Scan || (ascii == ' ' && (KeyShifts & pc::kLeftShift))) return kToggle;
    return ascii != 0 ? ascii : 0x100 + scan;
}

const char* Hgets(int x, int y, char* str, int maxlen) {
    StartField(x, y, str, maxlen);
    bool first = true;
    Outcome outcome = Outcome::Editing;
    while (outcome == Outcome::Editing) {
        const unsigned key = GetKey(str);
        if (first) {
            const FirstKey rule = FirstKeyRule(key);
            if (rule == FirstKey::Keep) HputsXY(x, y, str);
            if (rule == FirstKey::Erase) EraseText(str);
            first = rule == FirstKey::Again;
        }
        outcome = KeyAction(str, key);
    }
    CursorState = 0;
    return outcome == Outcome::Accepted ? str : kEscText;
}
