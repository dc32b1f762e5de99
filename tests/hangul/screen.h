// A fresh headless machine with the graphics screen open and the text engine started, and
// checks of what the screen shows.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pc/host/config.h"

// A new machine whose keyboard types `keys` (key-script syntax), graphics open, InitHan done.
void OpenScreen(const std::string& keys = "", pc::Adapter adapter = pc::Adapter::kVga);

// Johab text of UTF-8 (every character must have a Johab code).
std::string Johab(std::string_view utf8);

// The colour index of a pixel.
int Pixel(int x, int y);

// Cell (column, y) shows the glyph of `code` in `ink` on `cell`, pixel by pixel.
testing::AssertionResult CellShows(int column, int y, unsigned code, int ink, int cell);
// The same for each character of a Johab text from column `column` on.
testing::AssertionResult TextShows(int column, int y, std::string_view johab, int ink, int cell);
// Every pixel of the rectangle has the colour.
testing::AssertionResult AreaIs(int x, int y, int w, int h, int colour);
