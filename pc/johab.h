// Johab (KS C 5601-1992 annex 3) text and UTF-8, both ways.
#pragma once
#include <string>
#include <string_view>

namespace pc::johab {
// Bytes that have no counterpart are replaced by '?'.
std::string ToUtf8(std::string_view johab);
std::string FromUtf8(std::string_view utf8);
// Exact conversions: false when any character has no counterpart.
bool ToUtf8(std::string_view johab, std::string* out);
bool FromUtf8(std::string_view utf8, std::string* out);
}  // namespace pc::johab
