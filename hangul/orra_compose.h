// The composing automaton of the line input: what a letter key or Backspace does to the syllable
// being composed, apart from the text that holds it and from the screen. Syllables are Johab
// codes: initial index in bits 14-10, medial in 9-5, final in 4-0.
#pragma once
#include <cstdint>

inline constexpr uint16_t kEmptySyllable = 0x8441;  // fill in all three places

// The states of a syllable being composed, by the places that hold a jamo.
enum class SyllableState {
    Empty,       // none
    Initial,     // consonant: ㄱ
    Vowel,       // vowel: ㅏ
    Open,        // consonant, vowel: 가
    Closed,      // consonant, vowel, final: 각
    VowelFinal,  // vowel, final: a vowel typed first, then a consonant
};
SyllableState StateOf(uint16_t syllable);

// A letter key on the two-set layout: a consonant as its initial index, a vowel as its medial
// index.
struct Jamo {
    bool vowel;
    uint8_t index;
};
// `letter` is A..Z or a..z, the same key in either case; `shifted` while a Shift key is held.
Jamo LetterJamo(unsigned letter, bool shifted);

// What a letter key does. `completed` is the syllable the key completes, which stays in the text
// before the cursor (kEmptySyllable when it completes none); `composing` is the syllable being
// composed after the key. `starts` tells that this one is new and takes room of its own in the
// text, rather than the old one changed in place.
struct ComposeStep {
    uint16_t completed;
    uint16_t composing;
    bool starts;
};
ComposeStep Compose(uint16_t composing, Jamo key);

// Backspace while composing: the syllable without the jamo typed last, kEmptySyllable when
// nothing is left of it.
uint16_t TakeBackJamo(uint16_t composing);
