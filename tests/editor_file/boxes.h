// Where the editor shows the pictures of a set in its boxes, and checks of what a box shows.
#pragma once
#include <gtest/gtest.h>

#include "tests/editor_file/files.h"
#include "tests/support/screen.h"

namespace filetest {

using zqtest::Screen;

// ---- Where the picture boxes are (gap 3) ---------------------------------------------------------
inline int BoxColumns(int w) {
    int k = 0;
    while (k * (w + 3) + w + 367 <= 630) ++k;
    return k;
}
inline int BoxX(int i, int w) { return 367 + i % BoxColumns(w) * (w + 3); }
inline int BoxY(int i, int w, int h) { return 33 + i / BoxColumns(w) * (h + 3); }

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
