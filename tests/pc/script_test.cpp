// The key script's language and the PC_* settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "pc/backends/keyscript.h"
#include "pc/host/config.h"
#include "pc/pc.h"

namespace {

// Gives the error text, or nothing when the script is good, so a test expects false for success.
// The file flag goes to both the tokenizer and the parser: it allows comments and lines, and adds
// the line number to messages.
std::optional<std::string> Parse(const char* text, std::vector<pc::ScriptStep>* steps, bool file = false) {
    return pc::ParseScript(pc::Tokenize(text, file), file, steps);
}

TEST(Script, StepsOfEveryKind) {
    std::vector<pc::ScriptStep> steps;
    ASSERT_FALSE(Parse("Alt-X \"ab\" wait:250 shot:out/a.png mouse:639,479,3 LShift-Space", &steps));
    // Six tokens make seven steps, because the quoted "ab" is typed as one key step for each
    // letter.
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].kind, pc::ScriptStep::kKey);
    EXPECT_EQ(steps[0].key.scan, 0x2D);
    EXPECT_EQ(steps[0].modifiers, pc::kAlt);
    EXPECT_EQ(steps[1].key.scan, 0x1E);
    EXPECT_EQ(steps[2].key.scan, 0x30);
    EXPECT_EQ(steps[3].kind, pc::ScriptStep::kWait);
    EXPECT_EQ(steps[3].waitMs, 250);
    EXPECT_EQ(steps[4].kind, pc::ScriptStep::kShot);
    EXPECT_EQ(steps[4].file, "out/a.png");
    EXPECT_EQ(steps[5].kind, pc::ScriptStep::kMouse);
    // The far corner, 639,479, is the last point allowed; mouse:640,0,0 is refused in the table of
    // bad tokens.
    EXPECT_EQ(steps[5].x, 639);
    EXPECT_EQ(steps[5].y, 479);
    EXPECT_EQ(steps[5].buttons, 3);
    // The modifier is kept apart from the key: LShift-Space is one step, with Space's code 0x39 in
    // key and the shift in modifiers.
    EXPECT_EQ(steps[6].modifiers, pc::kLeftShift);
    EXPECT_EQ(steps[6].key.scan, 0x39);
}

TEST(Script, FileCommentsAndLines) {
    std::vector<pc::ScriptStep> steps;
    ASSERT_FALSE(Parse("# start\nEnter  # the menu\n\"a#b\"\n", &steps, true));
    // Enter is one step and the quoted text three: a, # and b. Inside quotes # is a character to
    // type; outside, it starts a comment that adds no step.
    EXPECT_EQ(steps.size(), 4u);
    const std::optional<std::string> error = Parse("Enter\n# note\n  Esc Bogus\n", &steps, true);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "line 3, token 3 \"Bogus\": unknown key");
}

// These scripts are parsed as plain text, not as a file, so their messages give a token number and
// no line.
struct BadToken {
    const char* script;
    const char* message;
};
class BadTokens : public testing::TestWithParam<BadToken> {};
TEST_P(BadTokens, NameTheTokenAndItsPlace) {
    std::vector<pc::ScriptStep> steps;
    const std::optional<std::string> error = Parse(GetParam().script, &steps);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, GetParam().message);
}
// The message quotes the whole token even when only its end is wrong, as with Ctrl-Shift-Foo. Key
// names are case-sensitive, so enter is not Enter, and a bare ab is taken for a key's name, not
// for two letters. Numbers must use up their text, so 10s fails. A quoted token keeps its own
// quotes inside those of the message.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTokens,
    testing::Values(
        BadToken{"Enter enter", "token 2 \"enter\": unknown key"}, BadToken{"F13", "token 1 \"F13\": unknown key"},
        BadToken{"Meta-X", "token 1 \"Meta-X\": unknown key"}, BadToken{"Alt-", "token 1 \"Alt-\": unknown key"},
        BadToken{"Ctrl-Shift-Foo", "token 1 \"Ctrl-Shift-Foo\": unknown key"},
        BadToken{"ab", "token 1 \"ab\": unknown key"},
        BadToken{"wait:", "token 1 \"wait:\": wait:MS needs milliseconds"},
        BadToken{"a wait:-5", "token 2 \"wait:-5\": wait:MS needs milliseconds"},
        BadToken{"wait:10s", "token 1 \"wait:10s\": wait:MS needs milliseconds"},
        BadToken{"shot:", "token 1 \"shot:\": shot:FILE needs a file name"},
        BadToken{"mouse:640,0,0", "token 1 \"mouse:640,0,0\": mouse:X,Y,B needs X 0..639, Y 0..479, B 0..7"},
        BadToken{"mouse:1,2", "token 1 \"mouse:1,2\": mouse:X,Y,B needs X 0..639, Y 0..479, B 0..7"},
        BadToken{"mouse:1,2,3,4", "token 1 \"mouse:1,2,3,4\": mouse:X,Y,B needs X 0..639, Y 0..479, B 0..7"},
        BadToken{"\"a\xC3\xA9\"", "token 1 \"\"a\xC3\xA9\"\": cannot type this character"}));

// ---- PC_* ----

using Env = std::map<std::string, std::string>;

// Reads the settings from a map instead of the real environment, so variables set on the machine
// running the tests cannot change a result.
std::optional<std::string> Read(const Env& env, pc::Config* config) {
    return pc::ReadConfig(
        [&env](const char* name) -> const char* {
            // An unset name gives null, as getenv does, which differs from a name set to an empty
            // string. The pointer leads into the map, which outlives the call even when the caller
            // passes a temporary.
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        },
        config);
}

TEST(Settings, DefaultsAreAWindowInRealTime) {
    pc::Config c;
    ASSERT_FALSE(Read({}, &c));
    EXPECT_TRUE(c.window);
    EXPECT_FALSE(c.virtualTime);
    EXPECT_FALSE(c.hasScript);
    EXPECT_EQ(c.videoMode, 3);
    EXPECT_EQ(c.adapter, pc::Adapter::kVga);
    EXPECT_TRUE(c.mouse);
}

// Each case starts from a fresh Config, so nothing carries over. Keys alone turn off the window
// and real time; PC_DISPLAY=sdl brings both back although the script is still there; PC_TIME=real
// changes the clock of a headless run.
TEST(Settings, KeysSelectHeadlessInVirtualTime) {
    pc::Config c;
    ASSERT_FALSE(Read({{"PC_KEYS", "Enter"}}, &c));
    EXPECT_FALSE(c.window);
    EXPECT_TRUE(c.virtualTime);
    EXPECT_TRUE(c.hasScript);
    pc::Config sdl;
    ASSERT_FALSE(Read({{"PC_KEYS", "Enter"}, {"PC_DISPLAY", "sdl"}}, &sdl));
    EXPECT_TRUE(sdl.window);
    EXPECT_FALSE(sdl.virtualTime);
    pc::Config empty;
    ASSERT_FALSE(Read({{"PC_DISPLAY", "headless"}, {"PC_TIME", "real"}}, &empty));
    EXPECT_TRUE(empty.hasScript);  // an empty one: the first wait ends the run
    EXPECT_FALSE(empty.virtualTime);
}

// The mode, adapter and mouse values differ from the defaults checked above, so a setting that was
// ignored would show.
TEST(Settings, ValuesAreRead) {
    pc::Config c;
    ASSERT_FALSE(Read({{"PC_VIDEO_MODE", "0x12"},
                       {"PC_ADAPTER", "mono"},
                       {"PC_MOUSE", "0"},
                       {"PC_SCALE", "2"},
                       {"PC_VOLUME", "0"},
                       {"PC_HANGUL_KEY", "ralt"}},
                      &c));
    // Hexadecimal is accepted: 0x12 is 18, not a number that stops at the x.
    EXPECT_EQ(c.videoMode, 0x12);
    EXPECT_EQ(c.adapter, pc::Adapter::kMono);
    EXPECT_FALSE(c.mouse);
    EXPECT_EQ(c.scale, 2);
    // Zero is a valid volume, the lowest of 0 to 100, while the same value is refused for
    // PC_SCALE.
    EXPECT_EQ(c.volume, 0);
    EXPECT_TRUE(c.rightAltIsHangul);
}

struct BadSetting {
    const char* name;
    const char* value;
    const char* message;
};
class BadSettings : public testing::TestWithParam<BadSetting> {};
TEST_P(BadSettings, NameTheVariable) {
    pc::Config c;
    // One variable is set at a time, so the error can only come from that one.
    const std::optional<std::string> error = Read({{GetParam().name, GetParam().value}}, &c);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, GetParam().message);
}
// The numbers sit just past their limits: 256 and -1 for 0 to 255, 0 for 1 to 16, 101 for 0 to
// 100. The messages list the choices in a fixed order, so adding or reordering a choice means
// changing them here too. The missing file's message ends in the system's own error text.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    testing::Values(BadSetting{"PC_DISPLAY", "x11", "PC_DISPLAY=x11: not one of sdl, headless"},
                    BadSetting{"PC_ADAPTER", "cga", "PC_ADAPTER=cga: not one of vga, ega, mono, none"},
                    BadSetting{"PC_MOUSE", "yes", "PC_MOUSE=yes: not one of 1, 0"},
                    BadSetting{"PC_TIME", "fast", "PC_TIME=fast: not one of virtual, real"},
                    BadSetting{"PC_VIDEO_MODE", "256", "PC_VIDEO_MODE=256: not a whole number from 0 to 255"},
                    BadSetting{"PC_VIDEO_MODE", "-1", "PC_VIDEO_MODE=-1: not a whole number from 0 to 255"},
                    BadSetting{"PC_SCALE", "0", "PC_SCALE=0: not a whole number from 1 to 16"},
                    BadSetting{"PC_SCALE", "2x", "PC_SCALE=2x: not a whole number from 1 to 16"},
                    BadSetting{"PC_VOLUME", "101", "PC_VOLUME=101: not a whole number from 0 to 100"},
                    BadSetting{"PC_HANGUL_KEY", "rctrl", "PC_HANGUL_KEY=rctrl: not one of ralt, lang1"},
                    BadSetting{"PC_KEYS_FILE", "/nonexistent/keys",
                               "PC_KEYS_FILE=/nonexistent/keys: cannot read it (No such file or directory)"}));

// Two sources for the script must give an error, not let one quietly win. The wording is left
// open.
TEST(Settings, OneScriptOnly) {
    pc::Config c;
    EXPECT_TRUE(Read({{"PC_KEYS", "a"}, {"PC_KEYS_FILE", "k"}}, &c));
}

}  // namespace
