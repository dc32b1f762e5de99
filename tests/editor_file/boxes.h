// Where the editor shows the pictures of a set in its boxes, and checks of what a box shows.
#pragma once
#include <gtest/gtest.h>

#include "editor/edit.h"
#include "tests/editor_file/files.h"
#include "tests/support/screen.h"

namespace filetest {

using zqtest::Screen;

// ---- Where the picture boxes are (gap 3) ---------------------------------------------------------
inline int BoxColumns(int w) {
    int k = 0;
    while (k * zq2::BoxStep(w, zq2::kStartGap) + w + zq2::kBoxLeft <= zq2::kBoxRight) ++k;
    return k;
}
inline int BoxX(int i, int w) { return zq2::kBoxLeft + i % BoxColumns(w) * zq2::BoxStep(w, zq2::kStartGap); }
inline int BoxY(int i, int w, int h) { return zq2::kBoxTop + i / BoxColumns(w) * zq2::BoxStep(h, zq2::kStartGap); }

// Box i shows the pattern picture of that seed.
inline ::testing::AssertionResult BoxShows(const Screen& s, int i, int w, int h, int seed) {
    if (s.Width() != 640) return ::testing::AssertionFailure() << "no screen";
    const picture::Picture p = Pattern(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int shown = s.Index(BoxX(i, w) + x, BoxY(i, w, h) + y);
            if (shown != p.At(x, y))
                return ::testing::AssertionFailure() << "box " << i << " pixel (" << x << ", " << y << ") is " << shown
                                                     << ", picture " << seed << " has " << int(p.At(x, y));
        }
    return ::testing::AssertionSuccess();
}

inline bool BoxBlack(const Screen& s, int i, int w, int h) {
    return s.Count(BoxX(i, w), BoxY(i, w, h), BoxX(i, w) + w - 1, BoxY(i, w, h) + h - 1, 0) == w * h;
}

}  // namespace filetest
