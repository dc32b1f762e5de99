// A fresh headless machine with the editor's first screen, in a directory of its own that is
// the DOS current directory, for the special functions to work on.
#pragma once
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bgi/graphics.h"
#include "bgi/testing.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/dos.h"
#include "pc/pc.h"
#include "pc/testing.h"

namespace zq2 {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A PNG screenshot as RGB triples.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    Rgb At(int x, int y) const {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    bool operator==(const Shot&) const = default;
};

inline Shot ReadShot(const fs::path& path) {
    Shot shot;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
    image.format = PNG_FORMAT_RGB;
    shot.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr)) {
        shot.width = int(image.width);
        shot.height = int(image.height);
    }
    png_image_free(&image);
    return shot;
}

// A 6-bit colour as a screenshot shows it.
inline Rgb Shown(int r, int g, int b) { return {r * 255 / 63, g * 255 / 63, b * 255 / 63}; }

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string Repeat(const std::string& token, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += token + " ";
    return s;
}

// A palette file: the header, then 16 triples.
inline std::string PaletteBytes(const uint8_t colours[16][3]) {
    return std::string("ZQ20 Palette", 13) + std::string(reinterpret_cast<const char*>(colours), 48);
}

class SpecialScreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "zqspXXXXXX").string();
        dir_ = mkdtemp(name.data());
        fs::copy_file(ZQ2_RESOURCES, dir_ / "ZQ2.ZQT");
        home_ = fs::current_path();
        fs::current_path(dir_);
        for (const char* drive : {"PC_DRIVE_A", "PC_DRIVE_C", "PC_DRIVE_D"}) unsetenv(drive);
        pc::dos::Reset();
        // The DOS shell must never start the shell of whoever runs the tests.
        unsetenv("SHELL");
    }
    void TearDown() override {
        fs::current_path(home_);
        pc::dos::Reset();
        fs::remove_all(dir_);
    }

    // The first screen in the Turbo-C colours, with the key script `keys` to come.
    void Start(const std::string& keys) {
        pc::testing::Reset(keys.c_str());
        bgi::testing::Reset();
        Initialize();
        ChangePalette(0);
        ConMax = 0;
        E.SizeNo = 0;
        E.Shown = 0;
        E.Full = 0;
        std::strcpy(FilePath, "*.zq2");
        PalLoad = 0;
    }

    // A set of `count` w x h pictures laid out in empty boxes, box i filled by colour(i).
    template <typename Colour>
    void ShowSet(const char* name, int w, int h, int gap, int count, Colour colour) {
        std::strcpy(F.Name, name);
        F.X = int16_t(w);
        F.Y = int16_t(h);
        F.Num = int16_t(count);
        F.Start = 0;
        E.Gap = int16_t(gap);
        SetFontList(0);
        for (int i = 0; i < E.Shown; ++i) {
            int x, y;
            EditPosition(&x, &y, i);
            bgi::setfillstyle(bgi::SOLID_FILL, colour(i));
            bgi::bar(x, y, x + w - 1, y + h - 1);
        }
    }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path Path(const std::string& name) const { return dir_ / name; }

    // Runs `call` until it returns; false when the script ran out (or the program ended) first.
    template <typename Call>
    static bool Returns(Call call) {
        try {
            call();
            return true;
        } catch (const pc::testing::Ended&) {
            return false;
        }
    }

    // True when the screen shows `text` at (column, row) in these colours: drawing it again there
    // changes nothing.
    static ::testing::AssertionResult ShowsText(int column, int row, int fore, int back, const char* text) {
        const int width = int(std::strlen(text)) * 8;
        const int x1 = column * 8, x2 = x1 + width - 1, y2 = row + 15;
        std::vector<uint8_t> before(bgi::imagesize(x1, row, x2, y2)), after(before.size());
        bgi::getimage(x1, row, x2, y2, before.data());
        ForColor = uint8_t(fore);
        BkColor = uint8_t(back);
        HputsXY(column, row, text);
        bgi::getimage(x1, row, x2, y2, after.data());
        bgi::putimage(x1, row, before.data(), bgi::COPY_PUT);
        if (before == after) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "another text at column " << column << ", row " << row;
    }

    static std::vector<uint8_t> Screen() {
        std::vector<uint8_t> all(bgi::imagesize(0, 0, 639, 479));
        bgi::getimage(0, 0, 639, 479, all.data());
        return all;
    }

    // A colour register as the display holds it.
    static Rgb Dac(int reg) {
        pc::Out(0x3C7, uint8_t(reg));
        const int r = pc::In(0x3C9), g = pc::In(0x3C9), b = pc::In(0x3C9);
        return {r, g, b};
    }

    static bool Beeped() {
        for (const auto& tone : pc::testing::Tones())
            if (tone.hz > 596 && tone.hz < 597) return true;
        return false;
    }

private:
    fs::path dir_, home_;
};

}  // namespace zq2
