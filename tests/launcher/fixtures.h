// Things the launcher's tests make: fonts and pictures.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace launcher_test {

namespace fs = std::filesystem;

// The launcher's fonts, made for tests: every glyph but the blank ones is a solid block.
void WriteTestFonts(const fs::path& dir);

// A picture record of one colour.
std::vector<uint8_t> SolidPicture(int width, int height, int colour);

}  // namespace launcher_test
