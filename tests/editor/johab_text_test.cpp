// The editor's texts are converted to Johab while compiling; the conversion must agree with
// the charset everyone else uses.
#include <gtest/gtest.h>

#include <string>

#include "editor/johab_text.h"
#include "pc/services/johab.h"

namespace zq2 {
namespace {

std::string Utf8(unsigned cp) {
    return {char(0xE0 | cp >> 12), char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
}

TEST(JohabText, EverySyllableAgreesWithTheCharset) {
    for (unsigned cp = 0xAC00; cp <= 0xD7A3; ++cp) {
        const std::string utf8 = Utf8(cp);
        char ours[4];
        ASSERT_TRUE(JohabFromUtf8(utf8.c_str(), ours));
        ASSERT_EQ(std::string(ours), pc::johab::FromUtf8(utf8)) << std::hex << cp;
    }
}

TEST(JohabText, LiteralsMixAsciiAndHangul) {
    EXPECT_EQ(std::string(J<"A가 b">), "A\x88\x61 b");
    EXPECT_EQ(std::string(J<"">), "");
}

TEST(JohabText, OtherCharactersHaveNoForm) {
    char out[8];
    EXPECT_FALSE(JohabFromUtf8("\xE6\x97\xA5", out));  // a Hanja
    EXPECT_FALSE(JohabFromUtf8("\xC3\xA9", out));      // a Latin letter
    EXPECT_FALSE(JohabFromUtf8("\xEA\xB0", out));      // cut short
}

}  // namespace
}  // namespace zq2
