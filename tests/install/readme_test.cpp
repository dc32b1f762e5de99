// The README's examples run as a reader runs them, word for word: its key scripts in a copy of
// build/dist/, and zq2tool's examples beside the files they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/editor_file/files.h"
#include "tests/install/run.h"

namespace installtest {
namespace {

// The README's ```sh blocks.
std::vector<std::string> ShellBlocks() {
    const std::string readme = ReadFile(ZQ_README);
    std::vector<std::string> blocks;
    for (size_t at = readme.find("```sh\n"); at != std::string::npos; at = readme.find("```sh\n", at)) {
        at += 6;
        const size_t end = readme.find("```", at);
        blocks.push_back(readme.substr(at, end - at));
        at = end + 3;
    }
    return blocks;
}

// Runs a block with sh -e in `dir`, the build's programs first on the PATH.
Ran RunBlock(const std::string& block, const fs::path& dir) {
    const char* path = std::getenv("PATH");
    return RunProgram({"/bin/sh", "-ec", block}, dir, {{"PATH", std::string(ZQ_DIST) + ":" + (path ? path : "")}});
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The screenshots a block's key scripts take and its PC_SHOT names.
std::vector<std::string> Shots(const std::string& block) {
    std::vector<std::string> shots;
    for (std::string word : Words(block)) {
        word.erase(std::remove(word.begin(), word.end(), '\''), word.end());
        for (const std::string tag : {"shot:", "PC_SHOT="})
            if (word.rfind(tag, 0) == 0) shots.push_back(word.substr(tag.size()));
    }
    return shots;
}

// The output files of a block of zq2tool commands: each line's third argument, when it has one.
std::vector<std::string> Outputs(const std::string& block) {
    std::vector<std::string> outputs;
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);)
        if (const std::vector<std::string> words = Words(line); words.size() > 3) outputs.push_back(words[3]);
    return outputs;
}

TEST(Readme, TheKeyScriptsRunAsWritten) {
    int run = 0;
    for (const std::string& block : ShellBlocks()) {
        if (block.find("PC_KEYS=") == std::string::npos) continue;
        SCOPED_TRACE(block);
        ++run;
        const WorkDir here;
        fs::create_directories(here / "build");
        fs::copy(ZQ_DIST, here / "build/dist", fs::copy_options::recursive);
        const Ran r = RunBlock(block, here.Path());
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        const std::vector<std::string> shots = Shots(block);
        EXPECT_FALSE(shots.empty());
        for (const std::string& shot : shots) EXPECT_TRUE(fs::is_regular_file(here / "build/dist" / shot)) << shot;
    }
    EXPECT_EQ(run, 2) << "the editor's and the slide show's";
}

TEST(Readme, Zq2toolsExamplesRunAsWritten) {
    std::string examples;
    for (const std::string& block : ShellBlocks())
        if (block.rfind("zq2tool info", 0) == 0) examples = block;
    ASSERT_NE(examples, "");
    const WorkDir here;
    WriteFile(here / "ICONS.ZQ2", filetest::Records(32, 32, 20));
    WriteFile(here / "WALK.ZQ2", filetest::Records(24, 24, 8));
    std::string palette("ZQ20 Palette", 12);
    palette += '\0';
    for (int i = 0; i < 48; ++i) palette += char(i);
    WriteFile(here / "MY.PAL", palette);
    const Ran r = RunBlock(examples, here.Path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> outputs = Outputs(examples);
    EXPECT_FALSE(outputs.empty());
    for (const std::string& out : outputs) EXPECT_TRUE(fs::is_regular_file(here / out)) << out;
    EXPECT_EQ(fs::file_size(here / "ICONS2.ZQ2"), fs::file_size(here / "ICONS.ZQ2"));
}

}  // namespace
}  // namespace installtest
