/*
 * Checks the loader's path joining and its storing of words in the shared block. JoinSiblingPath
 * takes the folder from the program's path and the bare file name from the second argument, and
 * writes both into the caller's buffer of kPathSize bytes. A result too long for DOS comes back as
 * an empty string rather than cut short.
 */
#include <gtest/gtest.h>

#include <string>

#include "launcher/loader/handshake.h"

namespace {

struct SiblingCase {
    const char* programPath;
    const char* name;
    const char* expected;
};

class SiblingPath : public testing::TestWithParam<SiblingCase> {};

// A program in a folder whose path with a three-letter name is as long as a DOS path may be.
const std::string kDeepDir = "C:\\" + std::string(pc::dos::kMaxPath - 7, 'A') + "\\";
// kDeepDir has kMaxPath - 3 characters, so "XYZ" reaches the limit exactly and "WXYZ" goes one
// over and must give an empty result. The strings stand at namespace scope because the cases keep
// bare pointers into them.
const std::string kDeepProgram = kDeepDir + "TLV";
const std::string kLongestPath = kDeepDir + "XYZ";

// The name loses everything up to its last backslash, slash or drive colon; a program path without
// a folder adds nothing. The name that begins with a Johab syllable needs a scan by characters: a
// plain search for the last backslash would leave "B.ICO".
TEST_P(SiblingPath, JoinsProgramDirectoryAndBaseName) {
    char result[kPathSize];
    JoinSiblingPath(result, GetParam().programPath, GetParam().name);
    EXPECT_EQ(std::string(result), GetParam().expected);
}

// "\x88\x5C" is a Johab syllable whose second byte is the backslash's code.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiblingPath,
    testing::Values(SiblingCase{"C:\\UTIL\\TLV", "TLVKRNL.OVR", "C:\\UTIL\\TLVKRNL.OVR"},
                    SiblingCase{"C:\\UTIL\\TLV", "D:\\OTHER\\TLV.DAT", "C:\\UTIL\\TLV.DAT"},
                    SiblingCase{"C:\\UTIL\\TLV", "A:PIC.ICO", "C:\\UTIL\\PIC.ICO"},
                    SiblingCase{"C:\\UTIL\\TLV", "SUB/NAME.ICO", "C:\\UTIL\\NAME.ICO"},
                    SiblingCase{"C:\\TLV", "TLV.DAT", "C:\\TLV.DAT"}, SiblingCase{"C:\\UTIL\\TLV", "", "C:\\UTIL\\"},
                    SiblingCase{"TLV", "TLV.DAT", "TLV.DAT"},
                    SiblingCase{"C:\\A\\\x88\x5C"
                                "B\\TLV",
                                "X.ICO",
                                "C:\\A\\\x88\x5C"
                                "B\\X.ICO"},
                    SiblingCase{"C:\\A\\TLV",
                                "\x88\x5C"
                                "B.ICO",
                                "C:\\A\\\x88\x5C"
                                "B.ICO"},
                    SiblingCase{"C:\\A234567\\B234567\\C234567\\D234567\\E234567\\F234567\\G234567\\H234567\\I2\\TLV",
                                "TLVKRNL.OVR",
                                "C:\\A234567\\B234567\\C234567\\D234567\\E234567\\F234567\\G234567\\H234567\\I2\\"
                                "TLVKRNL.OVR"},
                    SiblingCase{kDeepProgram.c_str(), "XYZ", kLongestPath.c_str()},
                    SiblingCase{kDeepProgram.c_str(), "WXYZ", ""}));

// The low byte goes first: 0x120A is stored as 0x0A at offset 2 and 0x12 at offset 3. The last
// check guards the bytes in front of the word.
TEST(SharedBlock, WordsAreLittleEndian) {
    uint8_t block[kSharedBlockSize] = {};
    PutBlockWord(block, kRequestAt, 0x120A);
    EXPECT_EQ(block[2], 0x0A);
    EXPECT_EQ(block[3], 0x12);
    EXPECT_EQ(GetBlockWord(block, kRequestAt), 0x120A);
    EXPECT_EQ(block[0], 0);
}

}  // namespace
