// Picture files made for a test, and checks of the files the editor wrote.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/workdir.h"
#include "tools/picture/picture.h"

namespace filetest {

namespace fs = std::filesystem;
using zqtest::ReadFile;
using zqtest::WorkDir;
using zqtest::WriteFile;

using Bytes = std::string;

// A w x h picture whose pixels tell which one it is: (x + 3y + seed) mod 16, but 0 at the
// picture's top-left corner so that a box full of another picture cannot pass for it.
inline picture::Picture Pattern(int w, int h, int seed) {
    picture::Picture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels[size_t(y) * size_t(w) + size_t(x)] = uint8_t((x + 3 * y + seed) % 16);
    p.pixels[0] = 0;
    return p;
}

inline Bytes Record(int w, int h, int seed) {
    const std::vector<uint8_t> r = picture::Encode(Pattern(w, h, seed));
    return Bytes(r.begin(), r.end());
}

inline Bytes BlackRecord(int w, int h) {
    picture::Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(size_t(w) * size_t(h), 0);
    const std::vector<uint8_t> r = picture::Encode(p);
    return Bytes(r.begin(), r.end());
}

// `count` pictures of w x h, seeds first, first + 1, ...
inline Bytes Records(int w, int h, int count, int first = 0) {
    Bytes out;
    for (int i = 0; i < count; ++i) out += Record(w, h, first + i);
    return out;
}

// A record whose header claims w x h (stored values w - 1, h - 1) but holds the bytes of a
// record of the real size.
inline Bytes Relabelled(Bytes record, int w, int h) {
    record[0] = char((w - 1) & 0xFF);
    record[1] = char(((w - 1) >> 8) & 0xFF);
    record[2] = char((h - 1) & 0xFF);
    record[3] = char(((h - 1) >> 8) & 0xFF);
    return record;
}

// Every host name in a directory, hidden ones included, sorted.
inline std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The same bytes; a difference is told by its place, not by printing the files.
inline ::testing::AssertionResult SameBytes(const Bytes& a, const Bytes& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return ::testing::AssertionFailure() << "byte " << i << " differs";
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
    return ::testing::AssertionSuccess();
}

// The records of a picture file are equal but for their two spare bytes.
inline ::testing::AssertionResult SameRecords(const Bytes& a, const Bytes& b, size_t recordSize) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        if (i % recordSize >= recordSize - 2) continue;
        if (a[i] != b[i]) return ::testing::AssertionFailure() << "byte " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace filetest
