// The composing automaton without a screen, state by state, and the line input that keeps its
// syllables in the text.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "hangul/han_engine.h"
#include "hangul/orra_compose.h"
#include "tests/hangul/screen.h"

namespace {

// Packs a Johab syllable: the top bit set, then five bits each for initial, medial and final.
// Code(1, 3, 5) is 0x8000 + 0x400 + 0x60 + 5 = 0x8465. The parts are not masked, so each must be
// below 32 or it spills into its neighbour.
uint16_t Code(unsigned initial, unsigned medial, unsigned final) {
    return static_cast<uint16_t>(0x8000 | initial << 10 | medial << 5 | final);
}

// The one character of a UTF-8 text, as a Johab code.
uint16_t Of(const char* utf8) {
    // The text must convert to at least two bytes. Going through unsigned char keeps a lead byte
    // above 0x7F from being sign-extended over the rest of the code.
    const std::string johab = Johab(utf8);
    return static_cast<uint16_t>(static_cast<unsigned char>(johab[0]) << 8 | static_cast<unsigned char>(johab[1]));
}

// Syllables that Unicode has no character for: a vowel with a final.
const uint16_t kAN = Code(1, 3, 5);    // ㅏ ㄴ
const uint16_t kAL = Code(1, 3, 9);    // ㅏ ㄹ
// What kAL becomes when ㄱ joins its final, from 9 to 10; Backspace leads back to kAL.
const uint16_t kALG = Code(1, 3, 10);  // ㅏ ㄺ

Jamo Key(char letter) { return LetterJamo(static_cast<unsigned char>(letter), std::isupper(letter) != 0); }

// The syllable being composed after the letters, typed into an empty field; capitals with Shift.
uint16_t Typed(const char* letters) {
    // Syllables completed on the way are dropped and only the one still open is returned, so "rkk"
    // would give ㅏ and not 가.
    uint16_t s = kEmptySyllable;
    for (const char* p = letters; *p != 0; ++p) s = Compose(s, Key(*p)).composing;
    return s;
}

// One key pressed on the syllable that typed has built. completed is kNone when the key finishes
// nothing; starts tells whether composing is a new syllable or the old one changed. The two are
// independent: the first key in an empty field starts a syllable but completes none.
struct StepCase {
    const char* typed;
    SyllableState from;
    char key;
    uint16_t completed, composing;
    bool starts;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of StepCase; failures
// then show the keys in place of raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.typed << " + " << c.key; }

class Transitions : public testing::TestWithParam<StepCase> {};

TEST_P(Transitions, FollowTheStateOfTheSyllable) {
    const StepCase& c = GetParam();
    const uint16_t from = Typed(c.typed);
    // Checks the starting state first, so a case whose letters lead elsewhere is told apart from a
    // wrong step.
    EXPECT_EQ(StateOf(from), c.from);
    const ComposeStep step = Compose(from, Key(c.key));
    EXPECT_EQ(step.completed, c.completed);
    EXPECT_EQ(step.composing, c.composing);
    EXPECT_EQ(step.starts, c.starts);
}

using S = SyllableState;
constexpr bool kStarts = true, kInPlace = false;
const uint16_t kNone = kEmptySyllable;

// A consonant becomes a final, or joins one, where such a final exists: 간 and ㅈ make 갅. ㄸ, ㅃ and ㅉ
// exist as no final, so after 가 they start a syllable, as does a consonant that cannot pair with
// the present final.
INSTANTIATE_TEST_SUITE_P(Consonants, Transitions,
                         testing::Values(StepCase{"", S::Empty, 'r', kNone, Of("ㄱ"), kStarts},
                                         StepCase{"r", S::Initial, 's', Of("ㄱ"), Of("ㄴ"), kStarts},
                                         StepCase{"k", S::Vowel, 's', kNone, kAN, kInPlace},
                                         StepCase{"rk", S::Open, 's', kNone, Of("간"), kInPlace},
                                         StepCase{"rk", S::Open, 'E', Of("가"), Of("ㄸ"), kStarts},
                                         StepCase{"rk", S::Open, 'Q', Of("가"), Of("ㅃ"), kStarts},
                                         StepCase{"rk", S::Open, 'W', Of("가"), Of("ㅉ"), kStarts},
                                         StepCase{"rks", S::Closed, 'w', kNone, Of("갅"), kInPlace},
                                         StepCase{"rks", S::Closed, 'r', Of("간"), Of("ㄱ"), kStarts},
                                         StepCase{"rkfr", S::Closed, 't', Of("갉"), Of("ㅅ"), kStarts},
                                         StepCase{"kf", S::VowelFinal, 'r', kNone, kALG, kInPlace},
                                         StepCase{"ks", S::VowelFinal, 'r', kAN, Of("ㄱ"), kStarts}));

// A vowel after a final takes the consonant along: 간 and ㅏ become 가 and 나. From a final typed with
// two keys only the second part moves, so 갃 gives 각 and 사, but ㅆ from the single key T moves
// whole.
INSTANTIATE_TEST_SUITE_P(Vowels, Transitions,
                         testing::Values(StepCase{"", S::Empty, 'k', kNone, Of("ㅏ"), kStarts},
                                         StepCase{"r", S::Initial, 'k', kNone, Of("가"), kInPlace},
                                         StepCase{"rh", S::Open, 'k', kNone, Of("과"), kInPlace},
                                         StepCase{"rk", S::Open, 'k', Of("가"), Of("ㅏ"), kStarts},
                                         StepCase{"h", S::Vowel, 'k', kNone, Of("ㅘ"), kInPlace},
                                         StepCase{"hk", S::Vowel, 'k', Of("ㅘ"), Of("ㅏ"), kStarts},
                                         StepCase{"rks", S::Closed, 'k', Of("가"), Of("나"), kStarts},
                                         StepCase{"rkrt", S::Closed, 'k', Of("각"), Of("사"), kStarts},
                                         StepCase{"rkT", S::Closed, 'k', Of("가"), Of("싸"), kStarts},
                                         StepCase{"ks", S::VowelFinal, 'k', Of("ㅏ"), Of("나"), kStarts},
                                         StepCase{"kfr", S::VowelFinal, 'k', kAL, Of("가"), kStarts}));

// The unit is the key, not the drawn jamo: 갉 falls back to 갈 and 과 to 고, while the ㅆ of "rkT" goes
// in one step.
TEST(Automaton, BackspaceTakesBackTheJamoTypedLast) {
    const struct {
        const char* typed;
        uint16_t left;
    } cases[] = {
        {"rkfr", Of("갈")}, {"rks", Of("가")},  {"rk", Of("ㄱ")},  {"r", kNone},
        {"rhk", Of("고")},  {"hk", Of("ㅗ")},   {"k", kNone},      {"kfr", kAL},
        {"ks", Of("ㅏ")},   {"rhks", Of("과")}, {"rkT", Of("가")},
    };
    for (const auto& c : cases) EXPECT_EQ(TakeBackJamo(Typed(c.typed)), c.left) << c.typed;
}

TEST(Automaton, ShiftGivesTheDoubledJamoWhereTheLayoutHasOne) {
    EXPECT_EQ(Typed("Rk"), Of("까"));
    EXPECT_EQ(Typed("rO"), Of("걔"));
    EXPECT_EQ(Typed("Sk"), Of("나"));
    EXPECT_EQ(Typed("RK"), Typed("Rk"));
}

// The text the automaton's syllables make, with Backspace as the line input takes it: the jamo
// typed last while composing, else the syllable before the cursor.
std::string Model(const std::vector<char>& keys) {
    std::string text;
    // Appends the high byte first, so each syllable takes exactly two bytes of the text.
    auto put = [&text](uint16_t s) {
        text += static_cast<char>(s >> 8);
        text += static_cast<char>(s & 0xFF);
    };
    uint16_t composing = kEmptySyllable;
    for (char k : keys) {
        if (k != '\b') {
            const ComposeStep step = Compose(composing, Key(k));
            if (step.completed != kEmptySyllable) put(step.completed);
            composing = step.composing;
        } else if (composing != kEmptySyllable) {
            // When the last jamo goes, composing is kEmptySyllable again and the next Backspace
            // falls through to the text.
            composing = TakeBackJamo(composing);
        } else if (!text.empty()) {
            // Takes off one whole syllable. It is not reopened for composing, so the next key
            // starts afresh.
            text.resize(text.size() - 2);
        }
    }
    // Enter ends the field with a syllable still open, and that syllable belongs to the text too.
    if (composing != kEmptySyllable) put(composing);
    return text;
}

TEST(AutomatonInTheField, TheTextHoldsWhatTheAutomatonComposes) {
    // Three of the 36 entries are Backspace, so about one key in twelve deletes.
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzQWERTOP\b\b\b";
    // The fixed seed gives the same key sequences on each run, so a failure can be repeated.
    std::mt19937 random(20240612);
    for (int n = 0; n < 500; ++n) {
        std::vector<char> keys;
        std::string script;
        const int length = 1 + static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k) {
            keys.push_back(alphabet[random() % alphabet.size()]);
            script += keys.back() == '\b' ? std::string("Backspace ") : std::string(1, keys.back()) + " ";
        }
        OpenScreen(script + "Enter");
        HanState = 1;
        // Ample room: at most 16 keys, each starting at most one syllable, make 32 bytes.
        std::vector<char> buffer(200, 0);
        Hgets(0, 0, buffer.data(), 200);
        ASSERT_EQ(std::string(buffer.data()), Model(keys)) << "keys " << script;
    }
}

}  // namespace
