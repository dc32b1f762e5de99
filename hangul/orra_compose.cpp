// The composing automaton, by state: the tables of the two-set layout and of the jamo that join.
#include "hangul/orra_compose.h"

#include <algorithm>
#include <iterator>

#include "pc/services/johab.h"

namespace {

using pc::johab::HangulCode, pc::johab::kFinalFill, pc::johab::kInitialFill, pc::johab::kMedialFill;

// The two-set layout by letter A..Z: an initial index, or 100 + a medial index for a vowel.
constexpr uint8_t KeyTable1[26] = {
    8,   126, 16,  13, 5, 7, 20, 113, 105, 107, 103, 129, 127,  // A..M
    120, 104, 110, 9,  2, 4, 11, 111, 19,  14,  18,  119, 17,   // N..Z
};
constexpr uint8_t KeyTable2[26] = {
    8,   126, 16,  13, 6, 7, 20, 113, 105, 107, 103, 129, 127,  // A..M
    120, 106, 112, 10, 3, 4, 12, 111, 19,  15,  18,  119, 17,   // N..Z
};
constexpr unsigned kVowelBase = 100;

// By initial index: the final of the same consonant, the fill when it cannot end a syllable.
constexpr uint8_t TrdTable[21] = {0, 1, 2, 3, 5, 8, 1, 9, 17, 19, 1, 21, 22, 23, 24, 1, 25, 26, 27, 28, 29};

struct Triple {
    uint8_t first, second, compound;
};
// Compound finals: first final, second consonant as an initial index, compound final.
constexpr Triple TrdTable2[11] = {{2, 11, 4},  {5, 14, 6},  {5, 20, 7},  {9, 2, 10},  {9, 8, 11},  {9, 9, 12},
                                  {9, 11, 13}, {9, 18, 14}, {9, 19, 15}, {9, 20, 16}, {19, 11, 20}};
// Compound vowels, all medial indices.
constexpr Triple ScdTable[7] = {{13, 3, 14},  {13, 4, 15},  {13, 29, 18}, {20, 7, 21},
                                {20, 10, 22}, {20, 29, 23}, {27, 29, 28}};
// By final index: the initial that moves to the next syllable, or 100 + the TrdTable2 entry of a
// compound final.
constexpr uint8_t FstTable[30] = {0,   1,   2, 3, 100, 4,   101, 102, 5,  7,  103, 104, 105, 106, 107,
                                  108, 109, 8, 1, 9,   110, 11,  12,  13, 14, 16,  17,  18,  19,  20};
constexpr unsigned kCompoundBase = 100;

unsigned InitialOf(uint16_t s) { return s >> 10 & 31; }
unsigned MedialOf(uint16_t s) { return s >> 5 & 31; }
unsigned FinalOf(uint16_t s) { return s & 31; }

// The first entry of a table that matches.
template <size_t N, class Match>
const Triple* Find(const Triple (&table)[N], Match match) {
    const Triple* t = std::find_if(std::begin(table), std::end(table), match);
    return t == std::end(table) ? nullptr : t;
}

template <size_t N>
const Triple* FindPair(const Triple (&table)[N], unsigned first, unsigned second) {
    return Find(table, [&](const Triple& e) { return e.first == first && e.second == second; });
}

ComposeStep InPlace(uint16_t changed) { return {kEmptySyllable, changed, false}; }
// Completes `old` (nothing when it is empty) and starts `next` after it.
ComposeStep Next(uint16_t old, uint16_t next) { return {old, next, true}; }

uint16_t LoneInitial(unsigned initial) { return HangulCode(initial, kMedialFill, kFinalFill); }
uint16_t LoneVowel(unsigned medial) { return HangulCode(kInitialFill, medial, kFinalFill); }

// A final as the part that stays and the consonant that moves on (an initial index): of a compound
// final its second consonant moves, a simple one moves whole.
struct FinalSplit {
    unsigned rest, moved;
};
FinalSplit SplitFinal(unsigned final) {
    const unsigned k = FstTable[final];
    if (k < kCompoundBase) return {kFinalFill, k};
    return {TrdTable2[k - kCompoundBase].first, TrdTable2[k - kCompoundBase].second};
}

// A consonant after a final: a compound final, or the start of the next syllable.
ComposeStep DConsonant(uint16_t s, unsigned initial) {
    if (const Triple* t = FindPair(TrdTable2, FinalOf(s), initial))
        return InPlace(HangulCode(InitialOf(s), MedialOf(s), t->compound));
    return Next(s, LoneInitial(initial));
}

ComposeStep Consonant(uint16_t s, unsigned initial) {
    switch (StateOf(s)) {
    case SyllableState::Vowel:
    case SyllableState::Open:
        if (TrdTable[initial] == kFinalFill) break;  // ㄸ ㅃ ㅉ end no syllable
        return InPlace(HangulCode(InitialOf(s), MedialOf(s), TrdTable[initial]));
    case SyllableState::Closed:
    case SyllableState::VowelFinal: return DConsonant(s, initial);
    case SyllableState::Empty:
    case SyllableState::Initial: break;
    }
    return Next(s, LoneInitial(initial));
}

// A vowel after a vowel: a compound vowel, or the start of a vowel-only syllable.
ComposeStep DVowel(uint16_t s, unsigned medial) {
    if (const Triple* t = FindPair(ScdTable, MedialOf(s), medial))
        return InPlace(HangulCode(InitialOf(s), t->compound, kFinalFill));
    return Next(s, LoneVowel(medial));
}

// A vowel after a final: the consonant that moves on begins the next syllable.
ComposeStep CompleteHangul(uint16_t s, unsigned medial) {
    const FinalSplit split = SplitFinal(FinalOf(s));
    return Next(HangulCode(InitialOf(s), MedialOf(s), split.rest), HangulCode(split.moved, medial, kFinalFill));
}

ComposeStep Vowel(uint16_t s, unsigned medial) {
    switch (StateOf(s)) {
    case SyllableState::Empty: return Next(s, LoneVowel(medial));
    case SyllableState::Initial: return InPlace(HangulCode(InitialOf(s), medial, kFinalFill));
    case SyllableState::Vowel:
    case SyllableState::Open: return DVowel(s, medial);
    default: return CompleteHangul(s, medial);  // Closed, VowelFinal
    }
}

}  // namespace

SyllableState StateOf(uint16_t s) {
    const bool initial = InitialOf(s) != kInitialFill;
    if (MedialOf(s) == kMedialFill) return initial ? SyllableState::Initial : SyllableState::Empty;
    if (FinalOf(s) == kFinalFill) return initial ? SyllableState::Open : SyllableState::Vowel;
    return initial ? SyllableState::Closed : SyllableState::VowelFinal;
}

Jamo LetterJamo(unsigned letter, bool shifted) {
    const unsigned key = (letter & ~0x20u) - 'A';
    const unsigned value = shifted ? KeyTable2[key] : KeyTable1[key];
    if (value >= kVowelBase) return {true, static_cast<uint8_t>(value - kVowelBase)};
    return {false, static_cast<uint8_t>(value)};
}

ComposeStep Compose(uint16_t composing, Jamo key) {
    return key.vowel ? Vowel(composing, key.index) : Consonant(composing, key.index);
}

uint16_t TakeBackJamo(uint16_t s) {
    const SyllableState state = StateOf(s);
    switch (state) {
    case SyllableState::Closed:
    case SyllableState::VowelFinal: return HangulCode(InitialOf(s), MedialOf(s), SplitFinal(FinalOf(s)).rest);
    case SyllableState::Vowel:
    case SyllableState::Open: {
        const unsigned medial = MedialOf(s);
        if (const Triple* t = Find(ScdTable, [&](const Triple& e) { return e.compound == medial; }))
            return HangulCode(InitialOf(s), t->first, kFinalFill);
        return state == SyllableState::Open ? LoneInitial(InitialOf(s)) : kEmptySyllable;
    }
    default: return kEmptySyllable;  // Initial
    }
}
