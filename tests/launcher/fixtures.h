// Things the launcher's tests make: fonts and pictures.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace launcher_test {

namespace fs = std::filesystem;

// The launcher's fonts, made for tests: every glyph but the blank ones is a solid block.
void WriteTestFonts(const fs::path& dir);

// A directory holding the test fonts, under /tmp with a valid 8.3 name of this process alone:
// the aliases of other names in /tmp change while tests running beside this one make and remove
// theirs. Removed with the object.
class FontDir {
public:
    explicit FontDir(const char* prefix);  // two letters that tell the test binaries apart
    ~FontDir();
    FontDir(const FontDir&) = delete;
    FontDir& operator=(const FontDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A picture record of one colour.
std::vector<uint8_t> SolidPicture(int width, int height, int colour);

}  // namespace launcher_test
