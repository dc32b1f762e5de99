// A fresh headless machine with the edit field of a w x h picture on its screen, for the
// transforms and the fill to work on.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/shell.h"
#include "hangul/orra.h"
#include "pc/testing.h"
#include "tests/support/editor_records.h"

namespace zq2 {

using Pattern = std::function<int(int x, int y)>;

class FieldScreen : public ::testing::Test {
protected:
    void Open(int w, int h) {
        pc::testing::Reset();
        int driver = bgi::VGA, mode = bgi::VGAHI;
        bgi::initgraph(&driver, &mode, "");
        InitHan();
        zqtest::ResetEditorRecords();
        F.X = int16_t(w);
        F.Y = int16_t(h);
        E.Grid = 2;
        BarField(0);
    }
    void Paint(const Pattern& p) {
        for (int y = 0; y < F.Y; ++y)
            for (int x = 0; x < F.X; ++x) bgi::putpixel(E.WorkX + x, E.WorkY + y, p(x, y));
        FieldReset();
    }
    static int At(int x, int y) { return int(bgi::getpixel(E.WorkX + x, E.WorkY + y)); }
    static int Cell(int x, int y) {
        return int(bgi::getpixel(E.FieldX + x * E.Scale + E.Scale / 2, E.FieldY + y * E.Scale + E.Scale / 2));
    }
    // Every pixel of the working copy and its cell as the pattern says.
    static ::testing::AssertionResult Shows(const Pattern& p) {
        for (int y = 0; y < F.Y; ++y)
            for (int x = 0; x < F.X; ++x) {
                if (At(x, y) != p(x, y))
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is " << At(x, y) << ", not " << p(x, y);
                if (Cell(x, y) != p(x, y))
                    return ::testing::AssertionFailure()
                           << "cell (" << x << ", " << y << ") is " << Cell(x, y) << ", not " << p(x, y);
            }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace zq2
