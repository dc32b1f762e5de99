// A screenshot read back from its PNG file. Pixel access is checked: a pixel outside the picture
// (or any pixel of a screenshot that was never written) fails the test that asked for it, rather
// than reading past the end of the pixels.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/palette.h"

namespace zqtest {

class Screen {
public:
    Screen() = default;  // no screenshot: 0 x 0
    // Empty when the file is missing or not a PNG picture.
    explicit Screen(const std::filesystem::path& png);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0; }

    // The colour at (x, y); outside the picture (-1, -1, -1), and the test fails.
    Rgb At(int x, int y) const;
    // Which of the programs' 16 colours (x, y) shows; -1 for any other colour or outside.
    int Index(int x, int y) const;
    // How many pixels of the rectangle (corners included) show colour k of the 16.
    int Count(int x1, int y1, int x2, int y2, int k) const;
    // Both show the same pixels in the rectangle (corners included); else the first that differs.
    ::testing::AssertionResult Same(const Screen& other, int x1, int y1, int x2, int y2) const;

    friend bool operator==(const Screen& a, const Screen& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

private:
    // False, and a test failure the first time, when (x, y) is outside the picture.
    bool Inside(int x, int y) const;

    int width_ = 0, height_ = 0;
    std::vector<Rgb> pixels_;
    mutable bool missed_ = false;  // a test failure was reported: one is enough
};

}  // namespace zqtest
