// Character-set conversion through the C library's iconv.
#pragma once
#include <optional>
#include <string>

#include "tools/result.h"

namespace fontgen {

// Fails when the C library's iconv cannot convert between Unicode and JOHAB or EUC-KR: every
// conversion below would then find nothing.
tools::Result<> CheckCharsets();

// The one character `bytes` encode in `charset` (e.g. "JOHAB", "EUC-KR"); nothing when they are
// not exactly one valid character.
std::optional<char32_t> DecodeChar(const std::string& bytes, const char* charset);

// The bytes of `c` in `charset`; nothing when the charset has no such character.
std::optional<std::string> EncodeChar(char32_t c, const char* charset);

}  // namespace fontgen
