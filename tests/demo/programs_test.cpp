// The real zq2demo, headless, in a directory holding copies of the fonts and the nine picture
// files of the build; and those nine files themselves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/picture/picture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kFonts[] = {"MELL_HAN.DFT", "MELL_ENG.DFT", "MELL_ETC.DFT"};

struct PictureFile {
    const char* name;
    int width, height, count;
};
const PictureFile kPictureFiles[] = {
    {"UPLETTER.ZQ2", 40, 40, 26}, {"LWLETTER.ZQ2", 40, 40, 26}, {"DEMO_ZQ2.ZQ2", 200, 100, 1},
    {"GGAMBAGI.ZQ2", 30, 30, 5},  {"GAME_BUB.ZQ2", 40, 40, 18}, {"ARROWGAM.ZQ2", 40, 40, 18},
    {"ICON_ETC.ZQ2", 30, 30, 54}, {"GRAPHICN.ZQ2", 30, 30, 24}, {"MOUSEALL.ZQ2", 16, 16, 21},
};

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The pictures of a file of the build.
std::vector<picture::Picture> Pictures(const char* name) {
    const std::vector<uint8_t> bytes = ReadFile(fs::path(ZQ_DIST) / name);
    std::vector<picture::Picture> pictures;
    for (const PictureFile& f : kPictureFiles) {
        if (std::strcmp(f.name, name) != 0) continue;
        const size_t size = picture::RecordSize(f.width, f.height);
        for (size_t at = 0; at + size <= bytes.size(); at += size) {
            picture::Picture p;
            EXPECT_TRUE(picture::Decode(bytes.data() + at, size, &p)) << name << " at " << at;
            pictures.push_back(p);
        }
    }
    return pictures;
}

// A screenshot as palette indices of the standard 16 colours (-1 for any other colour).
class Shot {
public:
    explicit Shot(const fs::path& png) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, png.c_str())) return;
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        if (image.width != 640 || image.height != 480 || !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
            return;
        static const uint8_t kColours[16][3] = {
            {0, 0, 0},     {0, 0, 170},     {0, 170, 0},     {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
            {170, 85, 0},  {170, 170, 170}, {85, 85, 85},    {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
            {255, 85, 85}, {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
        };
        for (size_t p = 0; p < 640 * 480; ++p) {
            int index = -1;
            for (int k = 0; k < 16 && index < 0; ++k)
                if (std::memcmp(&rgb[p * 3], kColours[k], 3) == 0) index = k;
            pixels_.push_back(index);
        }
    }
    bool Valid() const { return !pixels_.empty(); }
    int At(int x, int y) const { return pixels_[size_t(y) * 640 + x]; }
    // The picture is on the screen at (x, y); `columns` limits the comparison to its left part.
    bool Shows(const picture::Picture& p, int x, int y, int columns = 1000) const {
        for (int py = 0; py < p.height; ++py)
            for (int px = 0; px < std::min(p.width, columns); ++px)
                if (At(x + px, y + py) != p.At(px, py)) return false;
        return true;
    }
    bool Blank(int x, int y, int w, int h) const {
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                if (At(px, py) != 0) return false;
        return true;
    }
    bool Has(int colour, int x, int y, int w, int h) const {
        for (int py = y; py < y + h; ++py)
            for (int px = x; px < x + w; ++px)
                if (At(px, py) == colour) return true;
        return false;
    }

private:
    std::vector<int> pixels_;
};

struct Result {
    int status = -1;
    std::string out;
};

// A directory of its own holding the demo, its fonts and its pictures.
class DemoRun : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zq2demotest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Refill();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The directory as at the start: the program, its fonts and its pictures, nothing else.
    void Refill() const {
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        fs::copy_file(ZQ2DEMO_PROGRAM, dir_ / "zq2demo");
        for (const char* font : kFonts) fs::copy_file(fs::path(ZQ_DIST) / font, dir_ / font);
        for (const PictureFile& f : kPictureFiles) fs::copy_file(fs::path(ZQ_DIST) / f.name, dir_ / f.name);
    }

    Result Run(const std::string& keys, const std::map<std::string, std::string>& env = {}) const {
        std::vector<std::string> variables;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "PC_", 3) != 0) variables.emplace_back(*e);
        variables.push_back("PC_KEYS=" + keys);
        for (const auto& [name, value] : env) variables.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& v : variables) envp.push_back(v.data());
        envp.push_back(nullptr);
        const std::string program = (dir_ / "zq2demo").string(), output = (dir_ / "out.txt").string();
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            if (chdir(dir_.c_str()) != 0) _exit(126);
            alarm(120);
            execve(program.c_str(), argv, envp.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        Result r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const std::vector<uint8_t> out = ReadFile(output);
        r.out.assign(out.begin(), out.end());
        return r;
    }

    // Runs the demo taking a screenshot at each of its next `count` waits and going on with Space,
    // then Escape.
    std::vector<Shot> Waits(int count) const {
        std::string keys;
        for (int i = 0; i < count; ++i) keys += "shot:" + std::to_string(i) + ".png Space ";
        const Result r = Run(keys + "Esc");
        EXPECT_EQ(r.status, 0) << r.out;
        std::vector<Shot> shots;
        for (int i = 0; i < count; ++i) {
            shots.emplace_back(dir_ / (std::to_string(i) + ".png"));
            EXPECT_TRUE(shots.back().Valid()) << "wait " << i;
        }
        return shots;
    }

    void Truncate(const char* name, size_t size) const { fs::resize_file(dir_ / name, size); }
    void Remove(const char* name) const { fs::remove(dir_ / name); }

    fs::path dir_;
};

std::string ExitLine(const std::string& message) {
    return message + std::string(63 - message.size(), ' ') + "\u2502 ZQ2 suite\n";
}

// ---- What each wait of the show looks like ----------------------------------------------------

constexpr int kWx = 0, kWy = 40;  // the window's corner

bool Magnified(const Shot& s) { return s.At(299, 89) == 15 && s.At(579, 369) == 15 && s.At(298, 88) == 0; }
bool FirstSprite(const Shot& s, const char* file) { return s.Shows(Pictures(file)[0], kWx + 60, kWy + 150); }

// The scenes' waits in the order the show has them, each known by what it shows.
const std::map<std::string, std::function<bool(const Shot&)>>& Scenes() {
    static const std::map<std::string, std::function<bool(const Shot&)>> scenes = {
        {"prologue", [](const Shot& s) { return s.Has(11, 56, kWy + 35, 120, 16) && s.Has(9, 56, kWy + 67, 300, 16); }},
        {"logo with lamp",
         [](const Shot& s) {
             const auto lamp = Pictures("GGAMBAGI.ZQ2");
             bool lit = false;
             for (const auto& frame : lamp) lit = lit || s.Shows(frame, 300, 300);
             return lit && s.Shows(Pictures("DEMO_ZQ2.ZQ2")[0], 220, 280, 80);
         }},
        {"logo slide", [](const Shot& s) { return s.Shows(Pictures("DEMO_ZQ2.ZQ2")[0], 220, 280); }},
        {"letters", [](const Shot& s) { return s.Shows(Pictures("UPLETTER.ZQ2")[0], kWx + 40, kWy + 45, 35) && !Magnified(s); }},
        {"letters magnified", [](const Shot& s) { return Magnified(s) && s.Has(11, 56, kWy + 145, 100, 16); }},
        {"letters without pictures",
         [](const Shot& s) { return s.Blank(kWx + 10, kWy + 45, 620, 80) && s.Has(11, 56, kWy + 145, 100, 16); }},
        {"bubbles", [](const Shot& s) { return FirstSprite(s, "GAME_BUB.ZQ2") && !Magnified(s); }},
        {"bubbles magnified", [](const Shot& s) { return FirstSprite(s, "GAME_BUB.ZQ2") && Magnified(s); }},
        {"arrows", [](const Shot& s) { return FirstSprite(s, "ARROWGAM.ZQ2") && !Magnified(s); }},
        {"arrows magnified", [](const Shot& s) { return FirstSprite(s, "ARROWGAM.ZQ2") && Magnified(s); }},
        {"icons",
         [](const Shot& s) {
             const auto icons = Pictures("ICON_ETC.ZQ2");
             return s.Shows(icons[0], kWx + 60, kWy + 150) && s.Shows(icons[53], kWx + 60 + 35 * 8, kWy + 150 + 40 * 3);
         }},
        {"tools and cursors",
         [](const Shot& s) {
             const auto tools = Pictures("GRAPHICN.ZQ2"), cursors = Pictures("MOUSEALL.ZQ2");
             return s.Shows(tools[0], kWx + 60, kWy + 130) && s.Shows(tools[23], kWx + 60 + 35 * 8, kWy + 170) &&
                    s.Shows(cursors[0], kWx + 60, kWy + 320) && s.Shows(cursors[20], kWx + 460, kWy + 320);
         }},
    };
    return scenes;
}

void ExpectScenes(const std::vector<Shot>& shots, const std::vector<std::string>& names) {
    ASSERT_EQ(shots.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(Scenes().at(names[i])(shots[i])) << "wait " << i << ": " << names[i];
}

const std::vector<std::string> kShow = {
    "prologue", "logo with lamp", "logo slide", "letters", "letters magnified", "bubbles", "bubbles magnified",
    "arrows", "arrows magnified", "icons", "tools and cursors", "prologue",
};

TEST_F(DemoRun, SpaceGoesThroughTheScenesInOrderAndRoundAgain) {
    ExpectScenes(Waits(int(kShow.size())), kShow);
}

TEST_F(DemoRun, FirstSceneHasTheWindowOfTheShow) {
    const Result r = Run("shot:first.png Esc");
    EXPECT_EQ(r.status, 0);
    const Shot s(dir_ / "first.png");
    ASSERT_TRUE(s.Valid());
    struct Spot {
        const char* what;
        int x, y, colour;
    };
    const Spot spots[] = {
        {"outer frame", 0, 200, 0},         {"outer frame right", 632, 200, 0}, {"inner frame", 1, 41, 15},
        {"inner frame right", 631, 300, 15}, {"inner frame bottom", 300, 438, 15}, {"title bar", 40, 50, 1},
        {"title bar right", 629, 61, 1},    {"client frame", 2, 200, 7},        {"client frame top", 300, 63, 7},
        {"client frame right", 630, 200, 7}, {"client frame bottom", 300, 418, 7}, {"client area", 600, 300, 0},
        {"message bar", 3, 420, 9},         {"message bar right", 629, 436, 9}, {"button", 4, 44, 11},
        {"button edge", 2, 42, 0},          {"button box", 6, 50, 15},         {"button shade", 16, 54, 0},
        {"button face", 10, 52, 13},        {"bar frame", 18, kWy + 364, 8},   {"bar frame right", 614, kWy + 371, 8},
        {"bar start", 20, kWy + 366, 15},   {"bar not yet", 40, kWy + 366, 0},  {"above the window", 300, 20, 0},
    };
    for (const Spot& p : spots) EXPECT_EQ(s.At(p.x, p.y), p.colour) << p.what;
    // The title in yellow and the message in white, each within its bar.
    EXPECT_TRUE(s.Has(14, 56, 45, 520, 16));
    EXPECT_TRUE(s.Has(15, 8, 421, 620, 16));
    // Every caption line in its own colour only.
    const int colours[19] = {11, 0, 9, 0, 10, 10, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    for (int line = 0; line < 19; ++line) {
        const int top = kWy + 35 + 16 * line;
        for (int c = 1; c < 16; ++c)
            EXPECT_EQ(s.Has(c, 56, top, 570, 16), c == colours[line]) << "line " << line << " colour " << c;
    }
}

TEST_F(DemoRun, EscapeAndAltXEndWithGoodBye) {
    for (const char* keys : {"Esc", "Alt-X", "Space wait:2500 Esc", "Space Space Space Alt-X"}) {
        const Result r = Run(keys);
        EXPECT_EQ(r.status, 0) << keys;
        EXPECT_EQ(r.out, ExitLine(" - Good bye - ")) << keys;
    }
}

TEST_F(DemoRun, StartFailuresEndWithTheirMessageAndStatusZero) {
    struct Case {
        const char* removed;
        const char* videoMode;
        const char* message;
    };
    const Case cases[] = {
        {"MELL_HAN.DFT", "3", " Font files are not exist !!!!! "},
        {"MELL_ENG.DFT", "3", " Font files are not exist !!!!! "},
        {"MELL_ETC.DFT", "3", " Font files are not exist !!!!! "},
        {nullptr, "0x12", " This Program support 'VGA' only !!!!! "},
        {nullptr, "7", " This Program support 'VGA' only !!!!! "},
    };
    for (const Case& c : cases) {
        Refill();
        if (c.removed) Remove(c.removed);
        const Result r = Run("Esc", {{"PC_VIDEO_MODE", c.videoMode}});
        EXPECT_EQ(r.status, 0) << c.message;
        EXPECT_EQ(r.out, ExitLine(c.message));
    }
}

TEST_F(DemoRun, AMissingPictureFileSkipsItsScene) {
    struct Case {
        const char* removed;
        std::vector<std::string> waits;
    };
    const std::vector<std::string> upToIcons(kShow.begin(), kShow.begin() + 10);
    auto then = [](std::vector<std::string> waits, std::initializer_list<const char*> more) {
        waits.insert(waits.end(), more.begin(), more.end());
        return waits;
    };
    const Case cases[] = {
        {"DEMO_ZQ2.ZQ2", {"prologue", "letters", "letters magnified", "bubbles"}},
        {"GGAMBAGI.ZQ2", {"prologue", "letters", "letters magnified", "bubbles"}},
        {"GAME_BUB.ZQ2", {"prologue", "logo with lamp", "logo slide", "letters", "letters magnified", "arrows",
                          "arrows magnified", "icons"}},
        {"GRAPHICN.ZQ2", then(upToIcons, {"prologue"})},
        {"MOUSEALL.ZQ2", then(upToIcons, {"prologue"})},
        {"UPLETTER.ZQ2", {"prologue", "logo with lamp", "logo slide", "letters without pictures", "letters magnified"}},
    };
    for (const Case& c : cases) {
        Refill();
        Remove(c.removed);
        ExpectScenes(Waits(int(c.waits.size())), c.waits);
    }
}

TEST_F(DemoRun, WithoutAnyPictureOnlyThePrologueAndTheLetterSceneRemain) {
    for (const PictureFile& f : kPictureFiles) Remove(f.name);
    ExpectScenes(Waits(4), {"prologue", "letters without pictures", "letters magnified", "prologue"});
}

TEST_F(DemoRun, AFileWithTooFewPicturesShowsThoseItHas) {
    const size_t record = picture::RecordSize(40, 40);
    Truncate("GAME_BUB.ZQ2", 5 * record + record / 2);
    Truncate("DEMO_ZQ2.ZQ2", 100);
    Truncate("ICON_ETC.ZQ2", 0);
    const std::vector<Shot> shots = Waits(10);
    const auto bubbles = Pictures("GAME_BUB.ZQ2");
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(shots[5].Shows(bubbles[size_t(k)], kWx + 60 + 50 * k, kWy + 150)) << k;
    EXPECT_TRUE(shots[5].Blank(kWx + 60 + 50 * 5, kWy + 150, 40, 40)) << "picture 5 is cut short";
    EXPECT_TRUE(shots[5].Blank(kWx + 60, kWy + 220, 40, 40)) << "picture 10 is past the end";
    EXPECT_TRUE(shots[1].Blank(220, 280, 80, 100)) << "no logo";
    EXPECT_TRUE(shots[9].Blank(kWx + 10, kWy + 150, 620, 160)) << "no icons";
    EXPECT_TRUE(shots[9].Has(15, 56, kWy + 45, 300, 16)) << "the icon scene's heading";
}

// ---- The nine files -----------------------------------------------------------------------------

TEST(DemoPictures, EveryFileHoldsItsPicturesWholeAndDistinct) {
    for (const PictureFile& f : kPictureFiles) {
        const std::vector<uint8_t> bytes = ReadFile(fs::path(ZQ_DIST) / f.name);
        const size_t record = picture::RecordSize(f.width, f.height);
        EXPECT_EQ(bytes.size(), record * size_t(f.count)) << f.name;
        for (size_t at = 0; at + 4 <= bytes.size(); at += record) {
            EXPECT_EQ(bytes[at] | bytes[at + 1] << 8, f.width - 1) << f.name << " at " << at;
            EXPECT_EQ(bytes[at + 2] | bytes[at + 3] << 8, f.height - 1) << f.name << " at " << at;
        }
        const auto pictures = Pictures(f.name);
        for (size_t i = 0; i < pictures.size(); ++i) {
            std::array<bool, 16> used{};
            for (uint8_t v : pictures[i].pixels) used[v] = true;
            EXPECT_GE(std::count(used.begin(), used.end(), true), 2) << f.name << " picture " << i << " is blank";
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(pictures[i].pixels, pictures[j].pixels) << f.name << " pictures " << j << " and " << i;
        }
    }
}

// The writer draws small letters with their own offsets; drawn that way, the letters without a
// descender end on one row and g, j, p, q, y reach below it.
TEST(DemoPictures, LettersStandOnOneBaseline) {
    struct Set {
        const char* file;
        char first, flat;  // a letter that ends flat on the baseline
        std::string descenders;
    };
    // Where the writer moves a letter down.
    auto drop = [](char c) { return c == 'g' || c == 'j' ? 4 : c == 'p' || c == 'q' ? 9 : c == 'y' ? 10 : 0; };
    for (const Set& set : {Set{"UPLETTER.ZQ2", 'A', 'H', "JQ"}, Set{"LWLETTER.ZQ2", 'a', 'x', "gjpqy"}}) {
        const auto letters = Pictures(set.file);
        ASSERT_EQ(letters.size(), 26u);
        auto bottom = [&](char c) {
            int row = -1;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if (letters[size_t(c - set.first)].At(x, y) != 0) row = y;
            return row + drop(c);
        };
        const int baseline = bottom(set.flat);
        for (char c = set.first; c < set.first + 26; ++c) {
            if (set.descenders.find(c) != std::string::npos)
                EXPECT_GT(bottom(c), baseline + 3) << c << " reaches below the baseline";
            else
                EXPECT_NEAR(bottom(c), baseline, 1) << c << " stands on the baseline";
        }
    }
}

// The demo lets the lamp blink at (300, 300) over the logo at (220, 280): in the Q's counter.
TEST(DemoPictures, TheLampFitsTheLogosCounterAndItsLoopIsSmooth) {
    const auto logo = Pictures("DEMO_ZQ2.ZQ2")[0];
    for (int y = 20; y < 50; ++y)
        for (int x = 80; x < 110; ++x) EXPECT_EQ(logo.At(x, y), 0) << x << ", " << y;
    EXPECT_NE(logo.At(79, 30), 0) << "the counter is framed by the Q";
    EXPECT_NE(logo.At(110, 30), 0);
    // Sliding 4 pixels a step in copy mode leaves no trail: the outer 4 columns are ground.
    for (int y = 0; y < 100; ++y)
        for (int x : {0, 1, 2, 3, 196, 197, 198, 199}) EXPECT_EQ(logo.At(x, y), 0) << x << ", " << y;
    // Each frame of the lamp differs from the one before, and the last leads back to the first
    // with no bigger a jump than the others make.
    const auto lamp = Pictures("GGAMBAGI.ZQ2");
    auto changed = [&](size_t a, size_t b) {
        int n = 0;
        for (size_t p = 0; p < lamp[a].pixels.size(); ++p) n += lamp[a].pixels[p] != lamp[b].pixels[p];
        return n;
    };
    int largest = 0;
    for (size_t k = 0; k < 4; ++k) largest = std::max(largest, changed(k, k + 1));
    EXPECT_GT(changed(0, 1), 0);
    EXPECT_LE(changed(4, 0), largest * 5 / 4);
}

}  // namespace
