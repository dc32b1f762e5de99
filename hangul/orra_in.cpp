// Line input with Hangul composed on the two-set keyboard. The syllable being composed lives in
// the caller's string at the cursor, so the string is always valid text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "hangul/orra.h"
#include "pc/pc.h"

unsigned char HanState;
unsigned char InsertMode = 1;
unsigned char CursorState;

namespace {

// Key codes of GetKey.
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

// Johab component indices of the fill (no jamo) and the empty syllable.
constexpr unsigned kFillInitial = 1, kFillMedial = 2, kFillFinal = 1;
constexpr uint16_t kEmpty = 0x8441;

// The two-set layout by letter A..Z: an initial index, or 100 + a medial index for a vowel.
constexpr uint8_t KeyTable1[26] = {
    8,   126, 16,  13,  5,   7,   20,  113, 105, 107, 103, 129, 127,    // A..M
    120, 104, 110, 9,   2,   4,   11,  111, 19,  14,  18,  119, 17,     // N..Z
};
constexpr uint8_t KeyTable2[26] = {
    8,   126, 16,  13,  6,   7,   20,  113, 105, 107, 103, 129, 127,    // A..M
    120, 106, 112, 10,  3,   4,   12,  111, 19,  15,  18,  119, 17,     // N..Z
};
constexpr unsigned kVowelBase = 100;

// By initial index: the final of the same consonant, 1 when it cannot end a syllable.
constexpr uint8_t TrdTable[21] = {0,  1,  2,  3,  5,  8,  1,  9,  17, 19, 1,
                                  21, 22, 23, 24, 1,  25, 26, 27, 28, 29};

struct Triple {
    uint8_t first, second, compound;
};
// Compound finals: first final, second consonant as an initial index, compound final.
constexpr Triple TrdTable2[11] = {{2, 11, 4},  {5, 14, 6},  {5, 20, 7},  {9, 2, 10},
                                  {9, 8, 11},  {9, 9, 12},  {9, 11, 13}, {9, 18, 14},
                                  {9, 19, 15}, {9, 20, 16}, {19, 11, 20}};
// Compound vowels, all medial indices.
constexpr Triple ScdTable[7] = {{13, 3, 14},  {13, 4, 15},  {13, 29, 18}, {20, 7, 21},
                                {20, 10, 22}, {20, 29, 23}, {27, 29, 28}};
// By final index: the initial that moves to the next syllable, or 100 + the TrdTable2 entry of a
// compound final.
constexpr uint8_t FstTable[30] = {0,   1,   2,   3,   100, 4,   101, 102, 5,  7,
                                  103, 104, 105, 106, 107, 108, 109, 8,   1,  9,
                                  110, 11,  12,  13,  14,  16,  17,  18,  19, 20};
constexpr unsigned kCompoundBase = 100;

// The field being edited.
uint16_t HanCode = kEmpty;
uint8_t KeyJamo;
int StrPos;
int CurX;
int CurY;
int FieldX;
int MaxLen;
char SaveStr[255];
uint8_t KeyShifts;  // shift flags as they were when the last key was read

const Triple* FindPair(const Triple* table, size_t n, unsigned first, unsigned second) {
    const Triple* end = table + n;
    const Triple* t = std::find_if(
        table, end, [&](const Triple& e) { return e.first == first && e.second == second; });
    return t == end ? nullptr : t;
}

const Triple* FindCompoundVowel(unsigned medial) {
    const Triple* end = ScdTable + std::size(ScdTable);
    const Triple* t =
        std::find_if(ScdTable, end, [&](const Triple& e) { return e.compound == medial; });
    return t == end ? nullptr : t;
}

unsigned Initial() { return HanCode >> 10 & 31; }
unsigned Medial() { return HanCode >> 5 & 31; }
unsigned Final() { return HanCode & 31; }
void SetCode(unsigned initial, unsigned medial, unsigned final) {
    HanCode = static_cast<uint16_t>(0x8000 | initial << 10 | medial << 5 | final);
}
bool Composing() { return HanCode != kEmpty; }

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

void Delete(char* str, int pos, int n) {
    std::memmove(str + pos, str + pos + n, std::strlen(str + pos + n) + 1);
}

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
    HanCode = kEmpty;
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

void StartSyllable(char* str, unsigned initial, unsigned medial) {
    SetCode(initial, medial, kFillFinal);
    ProcessHangul(str);
}

void DConsonant(char* str) {
    if (const Triple* t = FindPair(TrdTable2, std::size(TrdTable2), Final(), KeyJamo)) {
        SetCode(Initial(), Medial(), t->compound);
        return;
    }
    Complete(str);
    StartSyllable(str, KeyJamo, kFillMedial);
}

void Consonant(char* str) {
    if (!Composing() || Medial() == kFillMedial) {
        Complete(str);
        StartSyllable(str, KeyJamo, kFillMedial);
    } else if (Final() != kFillFinal) {
        DConsonant(str);
    } else if (TrdTable[KeyJamo] != 1) {
        SetCode(Initial(), Medial(), TrdTable[KeyJamo]);
    } else {
        Complete(str);
        StartSyllable(str, KeyJamo, kFillMedial);
    }
}

// A vowel after a final: the final (or the second part of a compound one) begins the next
// syllable.
void CompleteHangul(char* str) {
    const unsigned k = FstTable[Final()];
    unsigned rest = kFillFinal, moved = k;
    if (k >= kCompoundBase) {
        rest = TrdTable2[k - kCompoundBase].first;
        moved = TrdTable2[k - kCompoundBase].second;
    }
    SetCode(Initial(), Medial(), rest);
    Complete(str);
    StartSyllable(str, moved, KeyJamo);
    RedrawFrom(str, StrPos - 2);
}

void DVowel(char* str) {
    if (const Triple* t = FindPair(ScdTable, std::size(ScdTable), Medial(), KeyJamo)) {
        SetCode(Initial(), t->compound, kFillFinal);
        return;
    }
    Complete(str);
    StartSyllable(str, kFillInitial, KeyJamo);
}

void Vowel(char* str) {
    if (!Composing()) {
        StartSyllable(str, kFillInitial, KeyJamo);
    } else if (Medial() == kFillMedial) {
        SetCode(Initial(), KeyJamo, kFillFinal);
    } else if (Final() == kFillFinal) {
        DVowel(str);
    } else {
        CompleteHangul(str);
    }
}

void DeleteSyllable(char* str) {
    Delete(str, StrPos, 2);
    HanCode = kEmpty;
    RedrawFrom(str, StrPos);
    Blank(FieldX + Length(str), 2);
}

// Takes back the last jamo typed.
void BackJamo(char* str) {
    unsigned medial = Medial(), final = Final();
    if (final != kFillFinal) {
        const unsigned k = FstTable[final];
        final = k >= kCompoundBase ? TrdTable2[k - kCompoundBase].first : kFillFinal;
    } else if (const Triple* t = FindCompoundVowel(medial)) {
        medial = t->first;
    } else if (medial != kFillMedial && Initial() != kFillInitial) {
        medial = kFillMedial;
    } else {
        DeleteSyllable(str);
        return;
    }
    SetCode(Initial(), medial, final);
    StoreCode(str);
}

void BackSpace(char* str) {
    if (Composing()) {
        BackJamo(str);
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
    const unsigned letter = (key & ~0x20u) - 'A';
    const bool shifted = (KeyShifts & (pc::kLeftShift | pc::kRightShift)) != 0;
    KeyJamo = shifted ? KeyTable2[letter] : KeyTable1[letter];
    if (KeyJamo >= kVowelBase) {
        KeyJamo -= kVowelBase;
        Vowel(str);
    } else {
        Consonant(str);
    }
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
        case kEnter:
            return FirstKey::Keep;
        case kDel:
            return FirstKey::Erase;
        default:
            return key < 0x80 ? FirstKey::Erase : FirstKey::Again;
    }
}

// Waits for a key for up to ms milliseconds; true when one is waiting.
bool KeyWithin(unsigned ms) {
    const uint64_t end = pc::Millis() + ms;
    while (!pc::bios::KeyReady()) {
        const uint64_t now = pc::Millis();
        if (now >= end) return false;
        pc::WaitInput(static_cast<unsigned>(end - now));
    }
    return true;
}

}  // namespace

unsigned GetKey(const char* str) {
    if (CursorState == 1) {
        do {
            Attr ^= kReverse;
            DrawCursor(str);
        } while (!KeyWithin(kBlinkMs));
        if (Attr & kReverse) {
            Attr &= ~kReverse;
            DrawCursor(str);
        }
    }
    const uint16_t word = pc::bios::ReadKey();
    KeyShifts = pc::bios::ShiftFlags();
    const unsigned ascii = word & 0xFF, scan = word >> 8;
    if (word == pc::kHangulKey || scan == kF2Scan || (ascii == ' ' && (KeyShifts & pc::kLeftShift)))
        return kToggle;
    return ascii != 0 ? ascii : 0x100 + scan;
}

const char* Hgets(int x, int y, char* str, int maxlen) {
    HanCode = kEmpty;
    FieldX = CurX = x;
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

    bool first = true;
    for (;;) {
        const unsigned key = GetKey(str);
        if (first) {
            const FirstKey rule = FirstKeyRule(key);
            if (rule == FirstKey::Keep) HputsXY(x, y, str);
            if (rule == FirstKey::Erase) EraseText(str);
            first = rule == FirstKey::Again;
        }
        switch (key) {
            case kEnter:
                Complete(str);
                CursorState = 0;
                return str;
            case kEscape:
                std::strcpy(str, SaveStr);
                CursorState = 0;
                return kEscText;
            case kBackspace:
                BackSpace(str);
                break;
            case kHome:
                Complete(str);
                StrPos = 0;
                CurX = x;
                break;
            case kEnd:
                Complete(str);
                StrPos = Length(str);
                CurX = x + StrPos;
                break;
            case kLeft:
                if (Composing()) {
                    Complete(str);
                    StrPos -= 2;
                    CurX -= 2;
                }
                LeftKey(str);
                break;
            case kRight:
                if (Composing()) {
                    Complete(str);
                    if (str[StrPos] != 0) {
                        StrPos -= 2;
                        CurX -= 2;
                    }
                }
                RightKey(str);
                break;
            case kDel:
                if (str[StrPos] != 0) {
                    if (!Composing()) RightKey(str);
                    BackSpace(str);
                }
                break;
            case kIns:
                InsertMode ^= 1;
                break;
            case kToggle:
                Beep(HanState ? 3000 : 2000, 2);
                HanState ^= 1;
                break;
            default:
                // Keys 0x80..0xFF would leave a lone lead byte in the text: they are ignored.
                if (key < 0x20 || key >= 0x80) break;
                if (HanState && IsLetter(key) ? HangulKey(str, key) : EnglishKey(str, key)) {
                    CursorState = 0;
                    return str;
                }
        }
    }
}
