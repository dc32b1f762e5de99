// The composing automaton against libhangul's two-set input context, on random letter keys.
// They agree except where a vowel typed without an initial takes the consonants after it as
// its final: the engine keeps that as one Johab code (fill initial, vowel, final), which
// Unicode has no precomposed character for, while libhangul commits the vowel alone.
#include <gtest/gtest.h>
#include <hangul.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hangul/han_engine.h"
#include "pc/johab.h"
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

std::string Engine(const std::string& letters) {
    std::string keys;
    for (char c : letters) keys += std::string(1, c) + " ";
    OpenScreen(keys + "Enter");
    HanState = 1;
    std::vector<char> buffer(200, 0);
    Hgets(0, 0, buffer.data(), 200);
    return buffer.data();
}

// A code with the fill initial, a vowel and a final.
bool HasVowelWithFinal(const std::string& johab) {
    for (size_t k = 0; k + 1 < johab.size(); k += static_cast<unsigned char>(johab[k]) >= 0x80 ? 2 : 1) {
        const unsigned code = static_cast<unsigned char>(johab[k]) << 8 | static_cast<unsigned char>(johab[k + 1]);
        if ((code >> 10 & 31) == 1 && (code >> 5 & 31) != 2 && (code & 31) != 1) return true;
    }
    return false;
}

TEST(Oracle, RandomLetterKeysComposeAsLibhangulCommits) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzQWERTOP";
    std::mt19937 random(20240611);
    int same = 0, vowelFinal = 0;
    for (int n = 0; n < 3000; ++n) {
        std::string letters;
        const int length = 1 + static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k) letters += alphabet[random() % alphabet.size()];
        const std::string ours = Engine(letters), theirs = Libhangul(letters);
        if (ours == theirs) {
            ++same;
        } else if (HasVowelWithFinal(ours)) {
            ++vowelFinal;
        } else {
            ADD_FAILURE() << "keys " << letters << ": " << pc::johab::ToUtf8(ours) << " vs "
                          << pc::johab::ToUtf8(theirs);
        }
    }
    EXPECT_GT(same, 2000);
    EXPECT_GT(vowelFinal, 0);
}

}  // namespace
