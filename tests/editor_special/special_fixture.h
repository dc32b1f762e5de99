// A fresh headless machine with the editor's first screen, in a directory of its own that is
// the DOS current directory, for the special functions to work on.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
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
#include "pc/pc.h"
#include "pc/services/dos.h"
#include "pc/testing.h"
#include "tests/support/editor_records.h"
#include "tests/support/environment.h"
#include "tests/support/keys.h"
#include "tests/support/palette.h"
#include "tests/support/screen.h"
#include "tests/support/workdir.h"

namespace zq2 {

namespace fs = std::filesystem;
using zqtest::ReadFile;
using zqtest::Repeat;
using zqtest::Rgb;
using zqtest::Screen;
using zqtest::Shown;
using zqtest::ShownColour;

// A palette file: the header, then 16 triples.
inline std::string PaletteBytes(const uint8_t colours[16][3]) {
    return std::string("ZQ20 Palette", 13) + std::string(reinterpret_cast<const char*>(colours), 48);
}

class SpecialScreen : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.Path());
        // No drive of another test, and never the shell of whoever runs the tests.
        zqtest::CleanProcessEnvironment();
        pc::dos::Reset();
    }
    void TearDown() override {
        fs::current_path(home_);
        pc::dos::Reset();
    }

    // The first screen in the Turbo-C colours, with the key script `keys` to come.
    void Start(const std::string& keys) {
        pc::testing::Reset(keys.c_str());
        bgi::testing::Reset();
        zqtest::ResetEditorRecords();
        Initialize();
        ChangePalette(0);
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

    void Write(const std::string& name, const std::string& bytes) const { dir_.Write(name, bytes); }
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

    static std::vector<uint8_t> WholeScreen() {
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
    zqtest::WorkDir dir_{ZQ2_RESOURCES};
    fs::path home_;
};

}  // namespace zq2
