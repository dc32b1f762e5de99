// The editor's records as the program has them when it starts. The editor's unit tests run its
// modules one test after another in one process; what one test leaves in the records must not
// reach the next, so every fixture starts from this.
#pragma once
#include <algorithm>
#include <cstring>
#include <iterator>

#include "editor/edit.h"
#include "editor/file.h"
#include "editor/shell.h"

namespace zqtest {

inline void ResetEditorRecords() {
    zq2::F = {};
    zq2::Of = {};
    zq2::E = {};
    zq2::ConMax = 0;
    // The file a test held went with the DOS layer's reset; its handle number may be another's now.
    zq2::HeldFile = -1;
    zq2::HeldStamp = {};
    std::fill(std::begin(zq2::ConFontPtr), std::end(zq2::ConFontPtr), 0);
    std::strcpy(zq2::FilePath, "*.zq2");
    zq2::PalLoad = 0;
    zq2::TabCol1 = 15;
    zq2::TabCol2 = 0;
    zq2::CutX1 = zq2::CutY1 = zq2::CutX2 = zq2::CutY2 = 0;
}

}  // namespace zqtest
