// The test-support library: what a program started through RunProgram sees and leaves,
// screenshots and their checked pixels, work directories.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/environment.h"
#include "tests/support/palette.h"
#include "tests/support/run.h"
#include "tests/support/screen.h"
#include "tests/support/workdir.h"

namespace zqtest {
namespace {

// Entries that look alike stand on both sides: DISPLAYS only begins with DISPLAY, and
// MY_PC_SETTING holds PC_ without beginning with it, so neither may be taken for a user setting.
// PC_KEYS without a value must be known too.
TEST(Environment, UserSettingsAreKnownByTheirNames) {
    const struct {
        const char* variable;
        bool user;
    } cases[] = {
        {"PC_VOLUME=999", true},
        {"PC_KEYS", true},
        {"SDL_AUDIODRIVER=bogus", true},
        {"DISPLAY=:0", true},
        {"WAYLAND_DISPLAY=w", true},
        {"SHELL=/bin/false", true},
        {"COMSPEC=x", true},
        {"PATH=/bin", false},
        {"HOME=/root", false},
        {"DISPLAYS=1", false},
        {"MY_PC_SETTING=1", false},
        {"TERM=xterm", false},
        {"ASAN_OPTIONS=x", false},
        {"XDG_RUNTIME_DIR=/run", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsUserSetting(c.variable), c.user) << c.variable;
}

// The user's settings, set in the test process itself as a user's shell would leave them.
class UserSettings : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& [name, value] : kHostile) setenv(name, value, 1);
    }
    // Tests may share one process, so what SetUp put into its environment must not outlast the
    // test.
    void TearDown() override { CleanProcessEnvironment(); }

    // PC_KEYS and PC_MOUSE have other values here than DoNotReachTheProgram passes, so an
    // inherited value cannot be mistaken for a set one.
    static constexpr std::pair<const char*, const char*> kHostile[] = {
        {"PC_VOLUME", "999"},         {"PC_SCALE", "7"},
        {"PC_HANGUL_KEY", "ralt"},    {"PC_MOUSE", "0"},
        {"PC_KEYS", "Esc"},           {"PC_DRIVE_C", "/nonexistent"},
        {"PC_TIME", "real"},          {"SHELL", "/bin/false"},
        {"COMSPEC", "/bin/false"},    {"DISPLAY", ":999"},
        {"SDL_AUDIODRIVER", "bogus"}, {"PC_KEYS_FILE", "/nonexistent"},
    };
};

TEST_F(UserSettings, DoNotReachTheProgram) {
    WorkDir dir;
    const Ran r =
        RunProgram({.path = "/usr/bin/env", .keys = "a", .env = {{"PC_MOUSE", "1"}}, .drives = {{'D', dir.Path()}}});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> settings;
    for (std::string line; std::getline(lines, line);)
        if (IsUserSetting(line) && !line.starts_with("PC_SHOT=")) settings.push_back(line);
    std::sort(settings.begin(), settings.end());
    // Comparing the whole list also catches a setting passed twice and one from kHostile that the
    // test did not name, such as PC_DRIVE_C.
    EXPECT_EQ(settings, (std::vector<std::string>{"PC_DRIVE_D=" + dir.Path().string(), "PC_KEYS=a", "PC_MOUSE=1"}));
    // The newline ties the match to the start of a line, so MANPATH= would not do.
    EXPECT_NE(r.out.find("\nPATH="), std::string::npos) << "the rest of the environment stays";
}

// A program on the machine would refuse PC_VOLUME=999, take its keys from PC_KEYS_FILE and run
// its commands through COMSPEC=/bin/false if they reached it.
TEST_F(UserSettings, DoNotReachAProgramOnTheMachine) {
    WorkDir dir;
    const std::vector<std::string> commands = {"shell:echo hello", "graphics", "keys"};
    const Ran r = RunProgram({.path = PC_PROBE, .args = commands, .keys = "a", .cwd = dir.Path()});
    EXPECT_EQ(r.status, 124) << r.err;
    // 97 is the ASCII code of the a in the key script.
    EXPECT_EQ(r.out, "hello\nstatus 0\n97 00\n");
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.shot.Width(), 640);
    EXPECT_EQ(r.shot.Index(7, 0), 15);
    EXPECT_EQ(r.shot.Index(8, 0), 0);
}

TEST(Run, GivesStatusOutputAndWhereItRan) {
    WorkDir dir;
    // The pwd case relies on dir.Path() being free of links. In the $0|$1 case, sh takes the first
    // argument after the script as $0, and the second arrives as one $1 although it holds a blank.
    // The read case meets the end of /dev/null at once, so read returns 1.
    const struct {
        std::string script;
        bool merge;
        int status;
        std::string out, err;
    } cases[] = {
        {"echo out; echo err >&2; exit 3", false, 3, "out\n", "err\n"},
        {"echo out; echo err >&2; echo more", true, 0, "out\nerr\nmore\n", ""},
        {"pwd", false, 0, dir.Path().string() + "\n", ""},
        {"echo \"$0|$1\"", false, 0, "sh|two words\n", ""},
        {"read line; echo \"read $?\"", false, 0, "read 1\n", ""},  // standard input is empty
        {"test -t 0 && echo terminal", false, 1, "", ""},
        {"kill -9 $$", false, 128 + 9, "", ""},
    };
    for (const auto& c : cases) {
        const Ran r = RunProgram({.path = "/bin/sh",
                                  .args = {"-c", c.script, "sh", "two words"},
                                  .cwd = dir.Path(),
                                  .mergeOutput = c.merge});
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
        // A screenshot is asked for by default, but sh writes none at PC_SHOT, so the missing file
        // reads as an empty Screen.
        EXPECT_TRUE(r.shot.Empty()) << c.script;
    }
    EXPECT_TRUE(fs::is_empty(dir.Path())) << "the run leaves nothing of its own behind";
}

// A program reads the first of two entries of one name: what the test sets must be the only one.
TEST(Run, WhatTheTestSetsTakesThePlaceOfWhatItInherits) {
    setenv("ZQ_TEST_INHERITED", "inherited", 1);
    setenv("ZQ_TEST_DROPPED", "inherited", 1);
    // The form ${NAME-none} gives none only when the variable is unset, not when it is empty. The
    // grep then counts the names that are left: 1, for the one the test set.
    const Ran r =
        RunProgram({.path = "/bin/sh",
                    .args = {"-c", "echo \"$ZQ_TEST_INHERITED|${ZQ_TEST_DROPPED-none}\"; env | grep -c ^ZQ_TEST_"},
                    .env = {{"ZQ_TEST_INHERITED", "set"}},
                    .shot = false,
                    .unset = {"ZQ_TEST_DROPPED"}});
    unsetenv("ZQ_TEST_INHERITED");
    unsetenv("ZQ_TEST_DROPPED");
    EXPECT_EQ(r.out, "set|none\n1\n");
}

// A program in the background can be stopped from outside, and tells how it ended.
TEST(Run, ARunningProgramEndsWhenItIsKilled) {
    // exec puts sleep in the shell's place under the same pid, so the signal sent to Pid() ends
    // the program itself and no child is left sleeping.
    Running running({.path = "/bin/sh", .args = {"-c", "echo started; exec sleep 60"}, .shot = false});
    while (running.OutSoFar() != "started\n") usleep(1000);
    // The loop above has seen the output, so the child is past its own exec and the signal cannot
    // hit the set-up in Start.
    kill(running.Pid(), SIGTERM);
    const Ran r = running.Finish();
    EXPECT_EQ(r.status, 128 + SIGTERM);
    EXPECT_EQ(r.out, "started\n");
}

TEST(Run, CanGiveTheProgramATerminal) {
    const Ran r =
        RunProgram({.path = "/bin/sh", .args = {"-c", "test -t 0 && echo terminal"}, .input = Input::kTerminal});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "terminal\n");
}

TEST(Run, AProgramThatCannotStartEndsWith127) { EXPECT_EQ(RunProgram({.path = "/nonexistent/program"}).status, 127); }

// A PNG of w x h whose pixel (x, y) has the colour of `colour(x, y)`.
template <typename Colour>
void WritePng(const fs::path& path, int w, int h, Colour colour) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = colour(x, y);
            rgb.insert(rgb.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng work it out from width and format. A failed ASSERT leaves only
    // this function, not the test that called it.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr));
}

TEST(Screen, ReadsColoursAndTheirIndices) {
    WorkDir dir;
    // Row 0 shows the 16 colours, row 1 the colour one step off each.
    WritePng(dir / "s.png", 16, 2, [](int x, int y) {
        const Rgb c = ShownColour(x);
        // Flipping the lowest blue bit moves the component by one, brown (170, 85, 0) to (170, 85,
        // 1), which no longer equals any of the 16.
        return y == 0 ? c : Rgb{c.r, c.g, c.b ^ 1};
    });
    const Screen s(dir / "s.png");
    ASSERT_EQ(s.Width(), 16);
    ASSERT_EQ(s.Height(), 2);
    // 42 * 255 / 63 is 170 and 21 * 255 / 63 is 85.
    EXPECT_EQ(s.At(6, 0), (Rgb{170, 85, 0})) << "brown";
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(s.Index(k, 0), k);
        EXPECT_EQ(s.Index(k, 1), -1) << k;
    }
    EXPECT_EQ(s.Count(0, 0, 15, 1, 9), 1);
    EXPECT_EQ(s.Count(0, 1, 15, 1, 9), 0);
    EXPECT_TRUE(s.Same(s, 0, 0, 15, 1));
    EXPECT_TRUE(s == Screen(dir / "s.png"));
}

TEST(Screen, RegionCompareNamesTheFirstPixelThatDiffers) {
    WorkDir dir;
    WritePng(dir / "a.png", 4, 4, [](int, int) { return ShownColour(1); });
    // Only (2, 3) differs, in the last row: the compare of rows 0 to 2 holds and that of rows 0 to
    // 3 does not.
    WritePng(dir / "b.png", 4, 4, [](int x, int y) { return ShownColour(x == 2 && y == 3 ? 4 : 1); });
    const Screen a(dir / "a.png"), b(dir / "b.png");
    EXPECT_TRUE(a.Same(b, 0, 0, 3, 2));
    const testing::AssertionResult differs = a.Same(b, 0, 0, 3, 3);
    EXPECT_FALSE(differs);
    EXPECT_STREQ(differs.message(), "pixel (2, 3) is (0, 0, 170), not (170, 0, 0)");
    EXPECT_FALSE(a == b);
}

TEST(Screen, APixelOutsideFailsTheTestOnce) {
    WorkDir dir;
    WritePng(dir / "s.png", 4, 3, [](int, int) { return ShownColour(15); });
    for (auto [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        // A new Screen for each point, because one that has reported a miss stays silent about the
        // next.
        const Screen s(dir / "s.png");
        // The macro wants exactly one failure, so the one At reports must be alone and the inner
        // comparison with (-1, -1, -1) must hold.
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(s.At(x, y), (Rgb{-1, -1, -1})), "outside the 4 x 3 screenshot");
    }
    // An empty screenshot: every read fails, and a whole region compare reports one failure.
    const Screen none(dir / "missing.png");
    EXPECT_TRUE(none.Empty());
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(none.Count(0, 0, 639, 479, 0), 0), "outside the 0 x 0 screenshot");
}

TEST(Screen, AFileThatIsNoPngIsEmpty) {
    WorkDir dir;
    // The text opens with the full PNG signature, so recognising the first eight bytes is not
    // enough to accept a file.
    dir.Write("not.png", "\x89PNG\r\n\x1a\n and then nothing");
    EXPECT_TRUE(Screen(dir / "not.png").Empty());
}

TEST(WorkDir, CopiesFixturesInAndRemovesItselfWhole) {
    fs::path where;
    {
        WorkDir fixtures;
        fixtures.Write("sub/ONE.ZQ2", "one");
        WorkDir dir{fixtures / "sub/ONE.ZQ2"};
        where = dir.Path();
        EXPECT_EQ(dir.Read("ONE.ZQ2"), "one");
        dir.CopyIn(fixtures / "sub/ONE.ZQ2", "A/B/TWO.ZQ2");
        EXPECT_EQ(ReadFile(dir / "A/B/TWO.ZQ2"), "one");
        fs::permissions(dir / "A/B/TWO.ZQ2", fs::perms::owner_read, fs::perm_options::replace);
        // Without write permission on A, its entry B cannot be removed by an ordinary user until
        // the destructor gives the permission back.
        fs::permissions(dir / "A", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
        EXPECT_EQ(where, fs::canonical(where));
    }
    EXPECT_FALSE(fs::exists(where));
}

}  // namespace
}  // namespace zqtest
