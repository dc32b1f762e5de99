// Line input driven by key scripts: the text returned, and the field on the screen afterwards.
// A marker character typed before Enter shows where the cursor was.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "hangul/han_engine.h"
#include "tests/hangul/screen.h"
#include "tests/support/keys.h"

namespace {

// Runs scripted keystrokes through Hgets and checks the caller's buffer, the return value and the
// pixels of the field. Table rows go through Edit, which opens a screen with the key script, sets
// the language mode and hands Hgets a filled buffer. Texts are written in UTF-8 and turned by
// Johab into the engine's two-byte codes, so byte length equals screen columns. Two further tests
// cover what the table cannot hold: codes without a Unicode form, and modes that persist from one
// Hgets call to the next through the engine's globals.
constexpr int kX = 2, kY = 100;
constexpr bool kHan = true, kEng = false;

struct Outcome {
    std::string returned;  // "str" when Hgets returned the caller's string
    std::string text;      // the string afterwards
};

// The caller's buffer is exactly maxlen bytes, so a write past it is caught.
Outcome Edit(const std::string& entry, int maxlen, bool hangul, const std::string& keys) {
    // The script has to be in place before Hgets runs. HanState is set after the screen is opened,
    // so the case's own language mode holds whatever the setup leaves behind.
    OpenScreen(keys);
    HanState = hangul;
    std::vector<char> buffer(maxlen);
    // The extra byte is the terminator, so an entry may hold at most maxlen - 1 bytes; a longer
    // one would overrun the vector here, before Hgets is even called.
    std::memcpy(buffer.data(), entry.c_str(), entry.size() + 1);
    const char* result = Hgets(kX, kY, buffer.data(), maxlen);
    // Compares addresses, not contents: a separate string such as "ESC" is passed on as it is.
    // Both members are copied into std::string before the buffer is destroyed.
    return {result == buffer.data() ? "str" : result, buffer.data()};
}

struct LineCase {
    const char* name;
    const char* entry;  // UTF-8
    // Counts bytes including the terminator, and a Hangul character takes two: 10 leaves room for
    // nine ASCII characters or four syllables.
    int maxlen;
    bool hangul;
    // Key names and single characters separated by spaces; a quoted run stands for its characters
    // one after another.
    std::string keys;
    const char* returned;
    const char* text;  // UTF-8
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Rows without Enter depend on the field ending by itself once another character of the kind being
// typed has no room. With maxlen 4, r alone makes two bytes and ends the field, so k is not used
// and ㄱ remains. With maxlen 40, the nineteenth r first joins the eighteenth 가 as its final; the
// next k moves it into a new syllable, reaching 38 bytes with a whole 가. English goes on to 39
// bytes. Eight ASCII bytes in a 10-byte buffer leave one free byte, so a syllable is refused.
const LineCase kCases[] = {
    // Composition, as typed into an empty field.
    {"gan", "", 40, kHan, "r k s Enter", "str", "간"},
    {"final moves", "", 40, kHan, "r k s k Enter", "str", "가나"},
    {"compound vowel", "", 40, kHan, "d h k Enter", "str", "와"},
    {"final moves after vowel", "", 40, kHan, "d k f r k Enter", "str", "알가"},
    {"compound final", "", 40, kHan, "r k f r Enter", "str", "갉"},
    {"compound final splits", "", 40, kHan, "r k f r k Enter", "str", "갈가"},
    {"ssang-digeut cannot end", "", 40, kHan, "r k E Enter", "str", "가ㄸ"},
    {"ssang-digeut begins", "", 40, kHan, "r k E k Enter", "str", "가따"},
    {"lone vowels", "", 40, kHan, "k k Enter", "str", "ㅏㅏ"},
    {"compound vowel then vowel", "", 40, kHan, "h k k Enter", "str", "ㅘㅏ"},
    {"initials in a row", "", 40, kHan, "r s Enter", "str", "ㄱㄴ"},
    {"final that pairs with nothing", "", 40, kHan, "r k s r Enter", "str", "간ㄱ"},
    {"compound final then consonant", "", 40, kHan, "r k f r r Enter", "str", "갉ㄱ"},
    {"ssang-siot final moves whole", "", 40, kHan, "r k T k Enter", "str", "가싸"},
    {"giyeok-siot", "", 40, kHan, "r k r t Enter", "str", "갃"},
    {"bieup-siot splits", "", 40, kHan, "q k q t k Enter", "str", "밥사"},
    {"eui", "", 40, kHan, "d m l Enter", "str", "의"},
    {"no compound past oe", "", 40, kHan, "d h l l Enter", "str", "외ㅣ"},
    {"shifted letters without doubles", "", 40, kHan, "R K S Enter", "str", "깐"},
    {"digits complete", "", 40, kHan, "r k 1 s Enter", "str", "가1ㄴ"},
    // Backspace takes back one jamo at a time, then whole characters.
    {"gak backspace", "", 40, kHan, "r k r Backspace Enter", "str", "가"},
    {"gak backspace twice", "", 40, kHan, "r k r Backspace Backspace Enter", "str", "ㄱ"},
    {"gak backspace thrice", "", 40, kHan, "r k r Backspace Backspace Backspace Enter", "str", ""},
    {"dalg backspace", "", 40, kHan, "e k f r Backspace Enter", "str", "달"},
    {"wa backspace", "", 40, kHan, "d h k Backspace Enter", "str", "오"},
    {"lone compound vowel", "", 40, kHan, "h k Backspace Backspace Enter", "str", ""},
    {"backspace over completed", "", 40, kHan, "r k s k 1 Backspace Backspace Enter", "str", "가"},
    {"backspace ascii", "ab", 40, kEng, "End Backspace Enter", "str", "a"},
    {"backspace at start", "ab", 40, kEng, "Home Backspace x Enter", "str", "xab"},
    // Cursor keys.
    {"left while composing", "", 40, kHan, "1 r k s Left _ Enter", "str", "_1간"},
    {"left over two-byte", "", 40, kHan, "r k s k 1 Left Left _ Enter", "str", "가_나1"},
    {"right while composing inside", "", 40, kHan, "1 2 Left r k Right _ Enter", "str", "1가_2"},
    {"right while composing at end", "", 40, kHan, "r k Right _ Enter", "str", "가_"},
    {"home and end", "", 40, kHan, "r k Home _ End = Enter", "str", "_가="},
    {"del while composing", "", 40, kHan, "r k s Del Enter", "str", "가"},
    {"del ascii", "abc", 40, kEng, "Home Del Enter", "str", "bc"},
    {"del two-byte", "한a", 40, kEng, "Home Del Enter", "str", "a"},
    {"del at end", "abc", 40, kEng, "End Del Enter", "str", "abc"},
    // The first key decides about the old text.
    {"letter replaces", "abc", 40, kEng, "x Enter", "str", "x"},
    {"hangul replaces", "abc", 40, kHan, "r k Enter", "str", "가"},
    {"end appends", "abc", 40, kEng, "End x Enter", "str", "abcx"},
    {"home keeps", "abc", 40, kEng, "Home x Enter", "str", "xabc"},
    {"left keeps", "abc", 40, kEng, "Left x Enter", "str", "abxc"},
    {"right keeps", "abc", 40, kEng, "Right x Enter", "str", "abcx"},
    {"backspace keeps", "abc", 40, kEng, "Backspace Enter", "str", "ab"},
    {"enter keeps", "abc", 40, kEng, "Enter", "str", "abc"},
    {"tab erases", "abc", 40, kEng, "Tab Enter", "str", ""},
    {"del erases", "abc", 40, kEng, "Del Enter", "str", ""},
    {"escape first", "abc", 40, kEng, "Esc", "ESC", "abc"},
    {"escape after edits", "abc", 40, kEng, "End d Backspace Backspace e Esc", "ESC", "abc"},
    {"escape after hangul", "abc", 40, kHan, "r k s Esc", "ESC", "abc"},
    {"ins waits", "abc", 40, kEng, "Ins x Enter", "str", "x"},
    {"other keys wait", "abc", 40, kEng, "F1 Up PgDn Right x Enter", "str", "abcx"},
    {"f2 toggle waits", "abc", 40, kEng, "F2 End r k Enter", "str", "abc가"},
    {"hangul key toggles", "abc", 40, kEng, "Hangul End r k Enter", "str", "abc가"},
    {"left shift space toggles", "abc", 40, kEng, "LShift-Space End r k Enter", "str", "abc가"},
    {"right shift space is a space", "abc", 40, kEng, "RShift-Space Enter", "str", " "},
    {"toggle back", "", 40, kHan, "r k F2 r k Enter", "str", "가rk"},
    {"toggle keeps composing", "", 40, kHan, "r k F2 F2 s Enter", "str", "간"},
    // Overwrite.
    {"a over han", "한글", 40, kEng, "Ins Home a Enter", "str", "a글"},
    {"over ascii", "abc", 40, kEng, "Ins Home x Enter", "str", "xbc"},
    {"overwrite at end", "abc", 40, kEng, "Ins End x Enter", "str", "abcx"},
    {"syllable over two ascii", "abc", 40, kHan, "Ins Home r k Enter", "str", "가c"},
    {"syllable over ascii before two-byte", "a한", 40, kHan, "Ins Home r Enter", "str", "ㄱ한"},
    {"syllable over two-byte", "한글", 40, kHan, "Ins Home r k Enter", "str", "가글"},
    {"syllable over last ascii", "ab", 40, kHan, "Ins Home Right r Enter", "str", "aㄱ"},
    {"final moves in overwrite", "한글", 40, kHan, "Ins Home r k s k Enter", "str", "가나"},
    // The field fills up.
    {"maxlen 4 takes one syllable", "", 4, kHan, "r k", "str", "ㄱ"},
    {"maxlen 40 english", "", 40, kEng, "\"" + std::string(40, 'a') + "\"", "str",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"maxlen 40 hangul", "", 40, kHan, zqtest::Repeat("r k", 20), "str", "가가가가가가가가가가가가가가가가가가가"},
    {"full field refuses a syllable", "", 10, kEng, "\"abcdefgh\" Hangul r Enter", "str", "abcdefgh"},
    {"full field at start is replaced", "abcdefgh", 10, kHan, "Home r Enter", "str", "ㄱ"},
    {"hangul after text ends the field", "abcdef", 10, kHan, "End r", "str", "abcdefㄱ"},
};

class LineInput : public testing::TestWithParam<LineCase> {};

TEST_P(LineInput, GivesTextAndField) {
    const LineCase& c = GetParam();
    const std::string entry = Johab(c.entry), want = Johab(c.text);
    const Outcome got = Edit(entry, c.maxlen, c.hangul, c.keys);
    EXPECT_EQ(got.returned, c.returned);
    EXPECT_EQ(got.text, want);
    // Checked before the early return, so the cursor must be off after Escape as well as after
    // Enter.
    EXPECT_EQ(CursorState, 0);
    if (got.returned != "str") return;  // Escape leaves the screen as it was
    EXPECT_TRUE(TextShows(kX, kY, want, ForColor, BkColor));
    // The unused columns up to maxlen must be blank, which catches leftovers of longer text or of
    // the cursor. For 간 with maxlen 40, 38 columns remain, starting at pixel (2 + 2) * 8 = 32 and
    // 304 pixels wide.
    const int rest = c.maxlen - static_cast<int>(want.size());
    EXPECT_TRUE(AreaIs((kX + static_cast<int>(want.size())) * 8, kY, rest * 8, 16, BkColor));
}

std::string CaseName(const testing::TestParamInfo<LineCase>& info) {
    std::string name;
    // GoogleTest accepts letters, digits and underscores here, so "final moves" becomes
    // "final_moves". Names must stay distinct after this replacement. The cast keeps isalnum
    // defined for negative char values.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineInput, testing::ValuesIn(kCases), CaseName);

// A vowel typed first keeps the consonants that follow as its final: a syllable without an
// initial, which Unicode has no character for.
TEST(LineInputRaw, VowelTakesAFinal) {
    // Expected codes are spelled as bytes: 0x8465 holds initial 1 (the fill), medial 3 (ㅏ) and
    // final 5 (ㄴ) in five-bit groups below the top bit. In the last case r first makes a compound
    // final with ㄹ, then k takes it away as the initial of 가, leaving 0x8469 with final 9 (ㄹ).
    struct Case {
        const char* keys;
        std::string text;
    } const cases[] = {
        {"k s Enter", "\x84\x65"},
        {"k s w Enter", "\x84\x66"},
        {"k s k Enter", Johab("ㅏ나")},
        {"k f r k Enter", "\x84\x69" + Johab("가")},
    };
    for (const Case& c : cases) EXPECT_EQ(Edit("", 40, kHan, c.keys).text, c.text) << c.keys;
}

TEST(LineInputState, ModesCarryOverToTheNextField) {
    // One script feeds both calls: the first Hgets stops at the first Enter and the second reads
    // on from Home. Opening the screen again in between would defeat the test.
    OpenScreen("Hangul Ins Enter Home r Enter");
    std::vector<char> first(20, 0), second(20, 0);
    Hgets(0, 0, first.data(), 20);
    EXPECT_EQ(HanState, 1);
    EXPECT_EQ(InsertMode, 0);
    std::strcpy(second.data(), "abc");
    // Home comes first because a letter as first key would erase "abc" and hide the overwrite
    // mode. The two-column ㄱ then replaces both a and b, leaving c.
    Hgets(0, 40, second.data(), 20);
    EXPECT_EQ(std::string(second.data()), Johab("ㄱc"));
}

}  // namespace
