// The composing automaton against libhangul's two-set input context, on random letter keys.
#include <gtest/gtest.h>
#include <hangul.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "hangul/orra_compose.h"
#include "pc/services/johab.h"
#include "tests/hangul/screen.h"

namespace {

std::string Utf8(const ucschar* s) {
    std::string out;
    for (; *s != 0; ++s) {
        const uint32_t c = *s;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Libhangul(const std::string& letters) {
    HangulInputContext* ic = hangul_ic_new("2");
    std::string out;
    for (char c : letters) {
        hangul_ic_process(ic, c);
        out += Utf8(hangul_ic_get_commit_string(ic));
    }
    out += Utf8(hangul_ic_flush(ic));
    hangul_ic_delete(ic);
    return Johab(out);
}

// The automaton's syllables for the letters, a capital typed with Shift held.
std::string Engine(const std::string& letters) {
    std::string out;
    auto put = [&out](uint16_t s) {
        out += static_cast<char>(s >> 8);
        out += static_cast<char>(s & 0xFF);
    };
    uint16_t composing = kEmptySyllable;
    for (char c : letters) {
        const ComposeStep step = Compose(composing, LetterJamo(static_cast<unsigned char>(c), std::isupper(c) != 0));
        if (step.completed != kEmptySyllable) put(step.completed);
        composing = step.composing;
    }
    if (composing != kEmptySyllable) put(composing);
    return out;
}

// Compound finals: first final, second consonant as an initial index, compound final.
constexpr unsigned kCompoundFinals[][3] = {{2, 11, 4},  {5, 14, 6},  {5, 20, 7},  {9, 2, 10},  {9, 8, 11},  {9, 9, 12},
                                           {9, 11, 13}, {9, 18, 14}, {9, 19, 15}, {9, 20, 16}, {19, 11, 20}};
// By initial index, the same consonant as a final; by final index, as an initial.
constexpr unsigned kFinalOf[21] = {0, 1, 2, 3, 5, 8, 1, 9, 17, 19, 1, 21, 22, 23, 24, 1, 25, 26, 27, 28, 29};

unsigned Code(unsigned i, unsigned m, unsigned f) { return 0x8000 | i << 10 | m << 5 | f; }

unsigned Compound(unsigned final, unsigned initial) {
    for (const auto& t : kCompoundFinals)
        if (t[0] == final && t[1] == initial) return t[2];
    return 0;
}

// The consonant a final stands for, alone: an initial, or a compound jamo (fill, fill, final).
unsigned LoneFinal(unsigned f) {
    for (unsigned i = 2; i <= 20; ++i)
        if (kFinalOf[i] == f) return Code(i, 2, 1);
    return Code(1, 2, f);
}

struct Differences {
    int vowelWithFinal = 0, consonantPair = 0;
};

// The engine's text as libhangul shows the same keys, by the two ways they differ:
// - a vowel typed first takes the consonants after it as its final, in one code (fill initial,
//   vowel, final) that Unicode cannot hold; libhangul commits the vowel and keeps the
//   consonants apart;
// - two consonants typed without a vowel that make a compound final (ㄱ ㅅ, ㄹ ㄱ ...) stay two
//   initials in the engine, which composes only from an initial; libhangul joins them into the
//   compound jamo (ㄳ, ㄺ ...).
std::string AsLibhangulShows(const std::string& johab, Differences* seen) {
    std::vector<unsigned> codes;
    for (size_t k = 0; k + 1 < johab.size(); k += 2)
        codes.push_back(static_cast<unsigned char>(johab[k]) << 8 | static_cast<unsigned char>(johab[k + 1]));
    std::vector<unsigned> shown;
    for (unsigned c : codes) {
        const unsigned i = c >> 10 & 31, m = c >> 5 & 31, f = c & 31;
        if (i == 1 && m != 2 && f != 1) {
            ++seen->vowelWithFinal;
            shown.push_back(Code(1, m, 1));
            shown.push_back(LoneFinal(f));
        } else {
            shown.push_back(c);
        }
    }
    std::string out;
    for (size_t k = 0; k < shown.size(); ++k) {
        unsigned c = shown[k];
        const bool lone = (c >> 5 & 31) == 2 && (c & 31) == 1 && (c >> 10 & 31) != 1;
        if (lone && k + 1 < shown.size() && (shown[k + 1] >> 5 & 31) == 2 && (shown[k + 1] & 31) == 1) {
            if (const unsigned f = Compound(kFinalOf[c >> 10 & 31], shown[k + 1] >> 10 & 31)) {
                ++seen->consonantPair;
                c = Code(1, 2, f);
                ++k;
            }
        }
        out += static_cast<char>(c >> 8);
        out += static_cast<char>(c & 0xFF);
    }
    return out;
}

TEST(Oracle, RandomLetterKeysComposeAsLibhangulCommits) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzQWERTOP";
    std::mt19937 random(20240611);
    Differences seen;
    for (int n = 0; n < 3000; ++n) {
        std::string letters;
        const int length = 1 + static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k) letters += alphabet[random() % alphabet.size()];
        const std::string ours = Engine(letters), theirs = Libhangul(letters);
        const std::string shown = AsLibhangulShows(ours, &seen);
        ASSERT_EQ(shown, theirs) << "keys " << letters << ": " << pc::johab::ToUtf8(ours) << " vs "
                                 << pc::johab::ToUtf8(theirs);
    }
    EXPECT_GT(seen.vowelWithFinal, 0);
    EXPECT_GT(seen.consonantPair, 0);
}

}  // namespace
