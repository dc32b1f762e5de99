// The launcher's Korean texts: J<"창문"> is the Johab form of the UTF-8 text, made while compiling.
#pragma once
#include "hangul/johab_text.h"

using johab_text::J;
