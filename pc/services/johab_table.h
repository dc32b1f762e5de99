// Johab's symbols and Hanja: the rows of KS X 1001 that Johab places at lead bytes 0xD9-0xDE
// and 0xE0-0xF9, two rows to a lead byte. Unlike the Hangul they follow no rule, so they are a
// table (pc/services/johab_table.cpp, written by tools/johabtable).
#pragma once
#include <cstdint>

namespace pc::johab {

inline constexpr int kTableLeads = 32, kTableColumns = 188;

// The lead byte of a table row, and the second byte of a column: 0x31-0x7E, then 0x91-0xFE.
constexpr uint8_t TableLead(int row) { return static_cast<uint8_t>(row < 6 ? 0xD9 + row : 0xE0 + row - 6); }
constexpr uint8_t TableSecond(int column) {
    return static_cast<uint8_t>(column < 78 ? 0x31 + column : 0x91 + column - 78);
}

// The Unicode character of each code, row by row; 0 where the code has none.
extern const uint16_t kSymbolsAndHanja[kTableLeads * kTableColumns];

}  // namespace pc::johab
