// The editor's Korean texts: J<"화일"> is the Johab form of the UTF-8 text, made while compiling.
#pragma once
#include "hangul/johab_text.h"

namespace zq2 {
using namespace johab_text;
}  // namespace zq2
