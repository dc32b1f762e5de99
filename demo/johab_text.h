// The demo's Korean texts: J<"데모"> is the Johab form of the UTF-8 text, made while compiling.
#pragma once
#include "hangul/johab_text.h"

namespace zq2demo {
using namespace johab_text;
}  // namespace zq2demo
