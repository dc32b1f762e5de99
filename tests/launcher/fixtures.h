// Things the launcher's tests make and read: fonts, pictures and screenshots.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace launcher_test {

namespace fs = std::filesystem;

// The launcher's fonts, made for tests: every glyph but the blank ones is a solid block.
void WriteTestFonts(const fs::path& dir);

// A screenshot read back as palette indices of the standard 16 colours.
class Shot {
public:
    explicit Shot(const fs::path& png);
    bool Valid() const { return !rgb_.empty(); }
    int Index(int x, int y) const;   // -1 for a colour outside the standard palette
private:
    std::vector<uint8_t> rgb_;
};

// A picture record of one colour.
std::vector<uint8_t> SolidPicture(int width, int height, int colour);

}  // namespace launcher_test
