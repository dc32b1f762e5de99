// Whose window it is, as a desktop reads it (xprop on the test's own X server): the class its
// menu entry names in StartupWMClass, the entry's name as its title, and the entry's icon.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/screen.h"
#include "window_program.h"
#include "xvfb.h"

namespace {

namespace fs = std::filesystem;
using sdltest::Dist;
using sdltest::WindowProgram;
using sdltest::WorkDir;

// The value of `key` in a menu entry of the source tree, "" when it has none.
std::string Entry(const std::string& desktopFile, const std::string& key) {
    std::istringstream lines(sdltest::ReadFile(fs::path(ZQ_DESKTOP_FILES) / desktopFile));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// The numbers of a 32-bit property, as xprop prints them with "=$0+".
std::vector<uint32_t> Numbers(const std::string& printed) {
    std::vector<uint32_t> numbers;
    std::istringstream in(printed.substr(printed.find('=') + 1));
    for (std::string word; std::getline(in, word, ',');) numbers.push_back(uint32_t(std::stoul(word)));
    return numbers;
}

struct Identity {
    const char* program;
    const char* desktopFile;
    std::vector<std::string> files;  // what it needs beside it to come to its first wait for a key
};

void PrintTo(const Identity& identity, std::ostream* out) { *out << identity.program; }

class WindowIdentity : public ::testing::TestWithParam<Identity> {
protected:
    void SetUp() override {
        const std::string xvfb = sdltest::FindInPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        if (sdltest::FindInPath("xprop").empty() || sdltest::FindInPath("xdotool").empty())
            GTEST_SKIP() << "xprop or xdotool is not installed";
        server_ = sdltest::Xvfb::Start(xvfb);
        ASSERT_TRUE(server_) << "Xvfb did not start";
    }

    std::string Xprop(const std::string& window, const std::string& arguments) const {
        return sdltest::XClient(server_->Display(), "xprop -id " + window + " -notype " + arguments);
    }

    WorkDir dir_;
    std::unique_ptr<sdltest::Xvfb> server_;
};

TEST_P(WindowIdentity, TheWindowNamesItsMenuEntry) {
    const Identity& c = GetParam();
    sdltest::CopyIn(dir_, c.files);
    WindowProgram program(dir_, server_->Display(), {"./" + std::string(c.program)},
                          {{"PC_SCALE", "1"}, {"PC_KEYS", "shot:ready.png wait:600000"}});
    ASSERT_TRUE(program.WaitForFile(dir_ / "ready.png")) << program.Err();
    std::string window = sdltest::Xdotool(server_->Display(), "search --onlyvisible --name .");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << "no window";

    const std::string windowClass = Entry(c.desktopFile, "StartupWMClass");
    EXPECT_NE(windowClass, "");
    EXPECT_EQ(Xprop(window, "WM_CLASS"), "WM_CLASS = \"" + windowClass + "\", \"" + windowClass + "\"\n");
    EXPECT_EQ(Xprop(window, "_NET_WM_NAME"), "_NET_WM_NAME = \"" + Entry(c.desktopFile, "Name") + "\"\n");

    // Every size of the icon is the entry's icon of that size, pixel for pixel.
    const std::vector<uint32_t> icon = Numbers(Xprop(window, "-f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON"));
    std::vector<int> sizes;
    for (size_t at = 0; at + 2 <= icon.size();) {
        const int w = int(icon[at]), h = int(icon[at + 1]);
        sizes.push_back(w);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const zqtest::Screen png(fs::path(ZQ_DESKTOP_ICONS) / size / "apps" / (Entry(c.desktopFile, "Icon") + ".png"));
        ASSERT_EQ(png.Width(), w) << size;
        ASSERT_EQ(png.Height(), h) << size;
        ASSERT_LE(at + 2 + size_t(w) * size_t(h), icon.size());
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t argb = icon[at + 2 + size_t(y) * size_t(w) + size_t(x)];
                const zqtest::Rgb rgb{int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
                differ += argb >> 24 != 0xFF || !(png.At(x, y) == rgb);
            }
        EXPECT_EQ(differ, 0) << size;
        at += 2 + size_t(w) * size_t(h);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64}));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WindowIdentity,
    ::testing::Values(Identity{"zq2", "zq2.desktop", {Dist("zq2"), Dist("ZQ2.ZQT")}},
                      Identity{"zq2demo",
                               "zq2demo.desktop",
                               {Dist("zq2demo"), Dist("MELL_HAN.DFT"), Dist("MELL_ENG.DFT"), Dist("MELL_ETC.DFT")}},
                      Identity{"tlv", "tlv.desktop", sdltest::LauncherFiles()}),
    [](const ::testing::TestParamInfo<Identity>& info) { return std::string(info.param.program); });

}  // namespace
