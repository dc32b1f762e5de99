// The editor's screen: where a set of 40x40 pictures shows its parts, and cases of key scripts
// checked by the pixels they leave.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit.h"
#include "tests/support/keys.h"
#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace zq2test {

namespace fs = std::filesystem;
using zqtest::Ran;
using zqtest::ReadFile;
using zqtest::Repeat;
using zqtest::RunProgram;
using zqtest::Screen;
using zqtest::WorkDir;

// ---- Places on the screen of a set of 40x40 pictures ----------------------------------------
inline constexpr int kWorkX = 280, kWorkY = 67;                // the working copy
inline constexpr int kFieldX = 40, kFieldY = 112, kScale = 7;  // the grid
inline int BoxX(int i) { return zq2::kBoxLeft + i % 6 * zq2::BoxStep(40, zq2::kStartGap); }
inline int BoxY(int i) { return zq2::kBoxTop + i / 6 * zq2::BoxStep(40, zq2::kStartGap); }
inline int CellX(int c) { return kFieldX + c * kScale + kScale / 2; }
inline int CellY(int r) { return kFieldY + r * kScale + kScale / 2; }

// From the first screen into the pixel editor on box 0 of a new set of ten 40x40 pictures.
inline const std::string kEditBox0 = "Right Enter Enter ";

// ---- Cases: a key script and pixels of the screen it leaves ---------------------------------
struct Pixel {
    int x, y, index;
};

struct Case {
    const char* name;
    std::string keys;  // after the start the check gives
    std::vector<Pixel> expected;
};

// Runs zq2 with each case's keys after `start` until the script runs out, and checks the pixels,
// placed from (left, top).
inline void Check(const std::vector<Case>& cases, const std::string& start = "", int left = 0, int top = 0) {
    for (const auto& c : cases) {
        WorkDir dir{ZQ2_RESOURCES};
        const Ran r = RunProgram({.path = ZQ2_PROGRAM, .keys = start + c.keys, .cwd = dir.Path()});
        EXPECT_EQ(r.status, 124) << c.name;
        for (const auto& p : c.expected)
            EXPECT_EQ(r.shot.Index(left + p.x, top + p.y), p.index) << c.name << " at (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace zq2test
