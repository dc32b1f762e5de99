// The DOS layer run in the test process over a drive C: of the test's own: the directory c/ of
// a temporary one (so that a test may also put things beside the drive), D: and A: absent, and
// the layer's state (the names it gave, its current directories) new for each test.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/services/dos.h"
#include "tests/support/workdir.h"

namespace dostest {

namespace fs = std::filesystem;

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(root_);
        setenv("PC_DRIVE_C", root_.c_str(), 1);
        unsetenv("PC_DRIVE_D");
        unsetenv("PC_DRIVE_A");
        pc::dos::Reset();
    }
    void TearDown() override {
        pc::dos::Reset();
        unsetenv("PC_DRIVE_C");
        unsetenv("PC_DRIVE_D");
        unsetenv("PC_DRIVE_A");
    }

    // The DOS names a search finds, in the order found.
    static std::vector<std::string> Find(const std::string& pattern, uint8_t attrib = pc::dos::kDirectory) {
        std::vector<std::string> names;
        pc::dos::FindData f;
        for (int r = pc::dos::FindFirst(pattern.c_str(), &f, attrib); r == 0; r = pc::dos::FindNext(&f))
            names.push_back(f.name);
        return names;
    }

    zqtest::WorkDir base_;
    const fs::path root_ = base_ / "c";
};

}  // namespace dostest
