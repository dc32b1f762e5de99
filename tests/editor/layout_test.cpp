// The layout of picture boxes and of the edit field, as the screens depend on it.
#include <gtest/gtest.h>

#include "editor/edit.h"
#include "editor/shell.h"
#include "tests/support/editor_records.h"

namespace zq2 {
namespace {

// The layout follows the editor's records: each test starts from them as the program does.
class Layout : public ::testing::Test {
protected:
    void SetUp() override { zqtest::ResetEditorRecords(); }
};
using BoxLayout = Layout;
using FieldLayout = Layout;

// Sets the picture size in F and the gap in E, runs the layout code, and compares the numbers it
// yields with fixed ones. EditMax, StepCheck and FieldGeometry take no arguments, so the tests
// fill these shared records before calling them. EditMax returns the boxes per page and also
// leaves the column count in E.Column.
struct BoxCase {
    int w, h, gap, columns, perPage;
};

TEST_F(BoxLayout, ColumnsAndPageFollowSizeAndGap) {
    const BoxCase cases[] = {
        {40, 40, 3, 6, 60},  {40, 40, 9, 5, 45}, {100, 100, 3, 2, 8}, {32, 32, 3, 7, 84}, {16, 16, 0, 14, 378},
        {5, 5, 0, 33, 2871}, {40, 40, 0, 6, 60}, {40, 40, 1, 6, 60},  {40, 40, 2, 6, 60},
    };
    for (const auto& c : cases) {
        F.X = int16_t(c.w);
        F.Y = int16_t(c.h);
        E.Gap = int16_t(c.gap);
        EXPECT_EQ(EditMax(), c.perPage) << c.w << "x" << c.h << " gap " << c.gap;
        EXPECT_EQ(E.Column, c.columns) << c.w << "x" << c.h << " gap " << c.gap;
    }
}

TEST_F(BoxLayout, SeventhBoxStartsTheSecondRow) {
    F.X = F.Y = 40;
    E.Gap = 3;
    StepCheck();
    int x, y;
    EditPosition(&x, &y, 6);
    EXPECT_EQ(x, kBoxLeft);
    EXPECT_EQ(y, 76);
    EditPosition(&x, &y, 5);
    EXPECT_EQ(x, kBoxLeft + 5 * BoxStep(40, 3));
    EXPECT_EQ(y, kBoxTop);
}

struct FieldCase {
    int w, h, scale, fieldX, fieldY, workX, workY;
};

TEST_F(FieldLayout, GridAndWorkingCopyFollowThePictureSize) {
    const FieldCase cases[] = {
        {5, 5, 16, 140, 127, 215, 117},
        {16, 16, 16, 52, 94, 292, 73},
        {40, 40, 7, 40, 112, 280, 67},
        {100, 100, 2, 80, 192, 180, 87},
        // the larger side decides the scale; the height still moves the grid down
        {100, 20, 2, 80, 112, 180, 87},
    };
    for (const auto& c : cases) {
        F.X = int16_t(c.w);
        F.Y = int16_t(c.h);
        FieldGeometry();
        EXPECT_EQ(E.Scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(E.FieldX, c.fieldX) << c.w << "x" << c.h;
        EXPECT_EQ(E.FieldY, c.fieldY) << c.w << "x" << c.h;
        EXPECT_EQ(E.WorkX, c.workX) << c.w << "x" << c.h;
        EXPECT_EQ(E.WorkY, c.workY) << c.w << "x" << c.h;
        EXPECT_EQ(ScratchX(), c.workX - c.w - 3) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace zq2
