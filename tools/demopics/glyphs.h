// Glyphs of a TrueType face as pixel masks, through FreeType.
#pragma once
#include <memory>
#include <string>

#include "tools/demopics/canvas.h"
#include "tools/result.h"

namespace demopics {

struct Glyph {
    Mask mask{0, 0};
    int left = 0;     // the mask's left column from the pen
    int top = 0;      // rows of the mask above the baseline
    int advance = 0;  // pen movement in pixels
};

class Font {
public:
    // Fails when the file cannot be read as a font.
    static tools::Result<Font> Open(const std::string& path);
    ~Font();
    Font(Font&&) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph at an em of `pixels`, `xScale` times as wide; a pixel is set where the glyph
    // covers at least `threshold` of 255.
    tools::Result<Glyph> Render(char32_t code, int pixels, double xScale = 1.0, int threshold = 110) const;
    // The largest rendering that fits in width x height, centred there.
    tools::Result<Mask> Fit(char32_t code, int width, int height, int threshold = 110) const;

private:
    struct Library;
    Font();
    std::unique_ptr<Library> library_;
};

}  // namespace demopics
