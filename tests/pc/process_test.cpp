// Whole processes on the machine: bad settings, the end of the script, screenshots, the WAV
// file, and what parent and child processes share.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/workdir.h"

namespace {

namespace fs = std::filesystem;

using zqtest::Ran;

class Process : public testing::Test {
protected:
    // The probe with the given PC_* settings (and nothing else of ours) and commands, in dir_.
    Ran Probe(const std::map<std::string, std::string>& settings, const std::vector<std::string>& commands) const {
        // The settings go into the probe's environment and dir_ is its working directory, so file
        // names in them, such as end.png, land in dir_, where the test looks for them.
        return zqtest::RunProgram(
            {.path = PC_PROBE, .args = commands, .env = settings, .cwd = dir_.Path(), .shot = false});
    }

    zqtest::WorkDir dir_;
};

TEST_F(Process, BadTokenEndsBeforeTheProgramStarts) {
    const Ran r = Probe({{"PC_KEYS", "Enter Alt-Q Bogus"}}, {"graphics", "keys"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "pc_probe: PC_KEYS: token 3 \"Bogus\": unknown key\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(Process, BadTokenInAFileNamesItsLine) {
    dir_.Write("keys", "# the menu\nEnter\nwait:x\n");
    const Ran r = Probe({{"PC_KEYS_FILE", "keys"}}, {"keys"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "pc_probe: PC_KEYS_FILE keys: line 3, token 2 \"wait:x\": wait:MS needs milliseconds\n");
}

TEST_F(Process, BadSettingEndsBeforeTheProgramStarts) {
    const Ran r = Probe({{"PC_KEYS", "a"}, {"PC_ADAPTER", "cga"}}, {"keys"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "pc_probe: PC_ADAPTER=cga: not one of vga, ega, mono, none\n");
}

TEST_F(Process, RunningOutOfKeysEndsWith124AfterTheShot) {
    const Ran r = Probe({{"PC_KEYS", "a shot:mid.png A"}, {"PC_SHOT", "end.png"}}, {"graphics", "keys"});
    EXPECT_EQ(r.status, 124);
    // A shot step gives no key, so only two lines come out: a is 97 with no flags, A is 65 with
    // left Shift (02).
    EXPECT_EQ(r.out, "97 00\n65 02\n");
    for (const char* name : {"mid.png", "end.png"}) {
        const zqtest::Screen shot(dir_ / name);
        ASSERT_EQ(shot.Width(), 640) << name;
        ASSERT_EQ(shot.Height(), 480) << name;
        EXPECT_EQ(shot.At(7, 0), (zqtest::Rgb{255, 255, 255}));
        EXPECT_EQ(shot.At(8, 0), (zqtest::Rgb{0, 0, 0}));
    }
}

TEST_F(Process, NoKeyboardCallEndsAfterTenVirtualMinutes) {
    const Ran r = Probe({{"PC_KEYS", "a"}, {"PC_SHOT", "end.png"}}, {"delay"});
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(fs::exists(dir_ / "end.png"));
}

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

Wav ReadWav(const fs::path& file) {
    const std::string bytes = zqtest::ReadFile(file);
    const auto u16 = [&](size_t at) {
        // The cast comes first because char may be signed: 0xF0 would turn into a negative number
        // and its sign bits would spoil the high byte.
        return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    };
    const auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
    Wav w;
    // The size test has to come first, since the reads after it index without a check. The two
    // length fields count what follows them: the file less 8 bytes and the file less the 44-byte
    // header.
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        bytes.compare(36, 4, "data") != 0 || u32(4) != bytes.size() - 8 || u32(40) != bytes.size() - 44)
        return w;
    w.channels = u16(22);
    w.rate = static_cast<int>(u32(24));
    w.bits = u16(34);
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) w.samples.push_back(static_cast<int16_t>(u16(at)));
    return w;
}

// The frequency of the square wave between two times, from its sign changes.
double Frequency(const Wav& w, double fromS, double toS) {
    int changes = 0;
    const size_t from = static_cast<size_t>(fromS * w.rate), to = static_cast<size_t>(toS * w.rate);
    for (size_t i = from + 1; i < to && i < w.samples.size(); ++i)
        if ((w.samples[i] > 0) != (w.samples[i - 1] > 0)) ++changes;
    // A square wave changes sign twice a cycle: 119 changes in 0.1 s are 595 Hz. Silence has no
    // changes and gives 0. toS must be greater than fromS.
    return changes / 2.0 / (toS - fromS);
}

TEST_F(Process, BeepGoesIntoTheWav) {
    const Ran r = Probe({{"PC_KEYS", ""}, {"PC_AUDIO_WAV", "beep.wav"}}, {"beep:2000:2", "beep:3000:2"});
    EXPECT_EQ(r.status, 0) << r.err;
    const Wav w = ReadWav(dir_ / "beep.wav");
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    // Two ticks are 110 ms each: about 597 Hz, then about 398 Hz.
    EXPECT_NEAR(w.samples.size(), 0.2197 * 44100, 100);
    // The windows keep clear of the change of pitch at about 110 ms. One sign change more or less
    // in 0.1 s is 5 Hz, hence the tolerance of 15.
    EXPECT_NEAR(Frequency(w, 0.005, 0.105), 596.6, 15);
    EXPECT_NEAR(Frequency(w, 0.115, 0.215), 397.7, 15);
}

TEST_F(Process, ChildSeesAndWritesTheBlockBehindAVector) {
    // The probe splits a command at its first two colons only, so the colon in write:child reaches
    // the child whole. The child writes into the parent's own block: the parent's show then prints
    // child.
    const Ran r = Probe({{"PC_KEYS", ""}}, {"block:parent", "run:" PC_PROBE ":show write:child", "show", "unblock",
                                            "run:" PC_PROBE ":show"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "parent\nstatus 0\nchild\nnone\nstatus 0\n");
    EXPECT_EQ(Probe({{"PC_KEYS", ""}}, {"show"}).out, "none\n");  // started by hand
}

TEST_F(Process, ProgramPathIsTheDosPathOfArgvZero) {
    // Drive C is the directory above the probe's own, so the name of the probe's directory, bin,
    // becomes part of the DOS path.
    const Ran r = Probe({{"PC_KEYS", ""}, {"PC_DRIVE_C", fs::path(PC_PROBE).parent_path().parent_path()}}, {"path"});
    EXPECT_EQ(r.out, "C:\\BIN\\PC_PROBE\n");
}

TEST_F(Process, ScriptGoesOnThroughChildrenAndAShell) {
    const std::string probe = PC_PROBE;
    dir_.Write("RUN.BAT", probe + " take:1:first beep:2000:2\r\n" + probe + " take:2:second\r\n");
    // Parent and children take from one script: a, then b in the first child, c and d in the
    // second, e and f back in the parent. A child that started the script afresh would print 97
    // again.
    const Ran r = Probe({{"PC_KEYS", "a b wait:100 c d e f"}, {"PC_AUDIO_WAV", "all.wav"}},
                        {"take:1:parent", "shell:RUN.BAT", "take:2:parent", "beep:3000:2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "parent 97\nfirst 98\nsecond 99\nsecond 100\nstatus 0\nparent 101\nparent 102\n");
    // The first child's tone from 0 to 110 ms, the wait to 210 ms in the second child, the
    // parent's tone from there to the fifth tick: all in the parent's file, in virtual time.
    const Wav w = ReadWav(dir_ / "all.wav");
    // The last tone starts at 210 ms, when the tick count is 3, and waits for it to reach 5, so it
    // ends at 5 / 18.2065 s, about 275 ms, and not after two full ticks.
    EXPECT_NEAR(w.samples.size(), 0.275 * 44100, 100);
    EXPECT_NEAR(Frequency(w, 0.005, 0.105), 596.6, 15);
    EXPECT_EQ(Frequency(w, 0.115, 0.205), 0);
    EXPECT_NEAR(Frequency(w, 0.215, 0.270), 397.7, 15);
}

}  // namespace
