// TLV.DAT as the launcher's tests make and read it: where its fields lie, and the file a first
// start writes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pc/services/johab.h"

namespace launcher_test {

// Gives byte offsets into TLV.DAT and helpers that fill or read an image of it held in a vector.
// Ten windows of 2195 bytes come first, then ten order bytes: 10 * 2195 = 21950, and 10 more make
// 21960.
inline constexpr size_t kDatSize = 21960;
inline constexpr size_t kWindowSize = 2195;
inline constexpr size_t kOrderAt = 21950;

inline size_t WindowAt(int w) { return size_t(w) * kWindowSize; }
inline size_t TitleAt(int w) { return WindowAt(w) + 4; }
// Slots start 35 bytes into a window, four of 270 bytes to a row of 1080: SlotAt(1, 2, 1) is 2195
// + 35 + 1080 + 540 = 3850.
inline size_t SlotAt(int w, int c, int r) { return WindowAt(w) + 35 + 1080 * r + 270 * c; }
inline size_t CaptionAt(int w, int c, int r) { return SlotAt(w, c, r); }
inline size_t IconAt(int w, int c, int r) { return SlotAt(w, c, r) + 13; }
inline size_t CommandAt(int w, int c, int r, int n) { return SlotAt(w, c, r) + 26 + 61 * n; }

inline std::string J(const char* utf8) { return pc::johab::FromUtf8(utf8); }

// TLV.DAT as a first start would write it.
inline std::vector<uint8_t> DefaultDat() {
    std::vector<uint8_t> d(kDatSize, 0);
    const char* titles[10] = {
        "유틸리티", "그래픽", "프로그래밍 언어", "워드 프로세서", "노턴 유틸리티", "캐드 / 3 차원", "윈도우즈", "통신",
        "",         "게임"};
    for (int w = 0; w < 10; ++w) {
        d[WindowAt(w)] = uint8_t(2 + 2 * w);
        d[WindowAt(w) + 1] = uint8_t(12 - w);
        std::string t = J(titles[w]);
        // Copies no terminator; the zero-filled vector already supplies it.
        std::memcpy(&d[TitleAt(w)], t.data(), t.size());
        d[kOrderAt + w] = uint8_t(w);
    }
    return d;
}

// Copies the ending zero too, so text.size() + 1 bytes must fit at that offset.
inline void Put(std::vector<uint8_t>& d, size_t at, const std::string& text) {
    std::memcpy(&d[at], text.c_str(), text.size() + 1);
}

inline std::string TextAt(const std::vector<uint8_t>& d, size_t at) { return reinterpret_cast<const char*>(&d[at]); }

}  // namespace launcher_test
