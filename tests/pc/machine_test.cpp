// The machine in one process: when scripted input arrives, time, memory, video, mouse, speaker.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pc/backends/backend.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"
#include "pc/testing.h"

namespace {

using pc::testing::Ended;
using pc::testing::Reset;

// ---- When a scripted key enters the buffer ----

TEST(ScriptInput, AKeyComesAtTheSecondEmptyTest) {
    Reset("a b");
    EXPECT_FALSE(pc::bios::KeyReady());
    uint16_t key = 0;
    EXPECT_TRUE(pc::bios::KeyReady(&key));
    EXPECT_EQ(key, 0x1E61);
    EXPECT_TRUE(pc::bios::KeyReady());  // still there: tests do not take it
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E61);
    EXPECT_FALSE(pc::bios::KeyReady());  // a loop that empties the buffer ends
    EXPECT_TRUE(pc::bios::KeyReady());
    EXPECT_EQ(pc::bios::ReadKey(), 0x3062);
}

TEST(ScriptInput, FlushAtStartLeavesTheScriptAlone) {
    // The loop stops at its first empty test, before a second one would bring x in, so a program
    // that flushes at its start does not lose scripted keys.
    Reset("x");
    while (pc::con::KbHit()) pc::con::GetCh();
    EXPECT_EQ(pc::testing::StepsLeft(), 1u);
}

TEST(ScriptInput, BlockingReadTakesKeysOneAtATime) {
    Reset("\"hi\" Enter");
    EXPECT_EQ(pc::con::GetCh(), 'h');
    // A quoted string counts one step a character: h, i and Enter make three, and two are left
    // after the first read.
    EXPECT_EQ(pc::testing::StepsLeft(), 2u);
    EXPECT_EQ(pc::con::GetCh(), 'i');
    EXPECT_EQ(pc::con::GetCh(), 13);
    try {
        pc::con::GetCh();
        FAIL() << "the script ran out";
    } catch (const Ended& e) {
        EXPECT_EQ(e.status, 124);
    }
}

TEST(ScriptInput, WaitLetsTimePass) {
    Reset("wait:1500 a wait:200");
    pc::bios::ReadKey();
    EXPECT_EQ(pc::Millis(), 1500u);
    // Polls find nothing until the wait is over, then the script's end shows.
    EXPECT_THROW(for (;;) if (pc::bios::KeyReady()) pc::bios::ReadKey(), Ended);
    EXPECT_GE(pc::Millis(), 1700u);
}

TEST(ScriptInput, WaitInputReturnsAtTheKeyOrTheTimeout) {
    Reset("wait:300 a");
    EXPECT_FALSE(pc::WaitInput(200));
    EXPECT_EQ(pc::Millis(), 200u);
    // Only 100 ms of the wait remain, so the key ends this call at 300 ms and not at 400. It stays
    // in the buffer for the read below.
    EXPECT_TRUE(pc::WaitInput(200));
    EXPECT_EQ(pc::Millis(), 300u);
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E61);
    EXPECT_THROW(pc::WaitInput(1000), Ended);
}

TEST(ScriptInput, TimedKeyTestsWaitUntilTheKeyOrTheirTime) {
    // An empty key test lets a millisecond pass of its own.
    Reset("wait:300 a");
    EXPECT_FALSE(pc::bios::KeyReadyWithin(200));
    EXPECT_GE(pc::Millis(), 200u);
    EXPECT_LT(pc::Millis(), 300u);
    EXPECT_TRUE(pc::bios::KeyReadyWithin(200));
    EXPECT_GE(pc::Millis(), 300u);
    EXPECT_LT(pc::Millis(), 400u);
    EXPECT_TRUE(pc::con::KbHitWithin(0));  // a test does not take the key
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E61);
    EXPECT_THROW(pc::con::KbHitWithin(1000), Ended);
}

// The standard service throws away a key only the enhanced keyboard has and waits on; the
// console's test sees it at once.
TEST(ScriptInput, TimedKeyTestsSeeTheKeysOfTheirService) {
    Reset("Alt-Left wait:500 a");
    EXPECT_TRUE(pc::con::KbHitWithin(1000));
    EXPECT_LT(pc::Millis(), 500u);
    Reset("Alt-Left wait:500 a");
    EXPECT_TRUE(pc::bios::KeyReadyWithin(1000));
    EXPECT_GE(pc::Millis(), 500u);
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E61);
}

TEST(ScriptInput, ProgramsThatNeverAskForKeysEndAfterTenMinutes) {
    // Delay is not a keyboard call, so the a never arrives and the silence runs its full 600 calls
    // of 1000 ms.
    Reset("a");
    try {
        for (;;) pc::Delay(1000);
    } catch (const Ended& e) {
        EXPECT_EQ(e.status, 124);
    }
    EXPECT_EQ(pc::Millis(), 600'000u);
}

TEST(ScriptInput, ALongWaitInAKeyboardCallIsNoSilence) {
    // 700 s is longer than the ten-minute limit, which the time spent inside a keyboard read does
    // not count towards.
    Reset("wait:700000 a");
    EXPECT_EQ(pc::con::GetCh(), 'a');
    EXPECT_EQ(pc::Millis(), 700'000u);
}

TEST(ScriptInput, ExitThrowsForTests) {
    Reset("");
    try {
        pc::Exit(3);
    } catch (const Ended& e) {
        EXPECT_EQ(e.status, 3);
    }
}

// ---- Time ----

TEST(Time, TicksFollowTheClock) {
    Reset("");
    pc::Delay(1000);
    EXPECT_EQ(pc::Ticks(), 18u);
    pc::Delay(54'000);
    EXPECT_EQ(pc::Ticks(), 1001u);  // 55 s at 18.2065 Hz
    // The BIOS data area holds the 32-bit tick count as two words, the low one at 0x6C and the
    // high one at 0x6E.
    EXPECT_EQ(pc::Peek(0x40, 0x6C), 1001u);
    EXPECT_EQ(pc::Peek(0x40, 0x6E), 0u);
}

TEST(Time, WaitingForTheNextTickProgresses) {
    Reset("");
    const uint32_t start = pc::Ticks();
    // The loop calls nothing but Ticks, so Ticks itself has to move the clock on or this would
    // never end. The second tick falls at 2 / 18.2065 s, about 109.9 ms.
    while (pc::Ticks() - start < 2) {}
    EXPECT_GE(pc::Millis(), 109u);
    EXPECT_LE(pc::Millis(), 112u);
}

TEST(Time, EmptyKeyTestsLetAMillisecondPass) {
    Reset("");
    EXPECT_FALSE(pc::bios::KeyReady());
    EXPECT_EQ(pc::Millis(), 1u);
    EXPECT_THROW(pc::bios::KeyReady(), Ended);  // a second look waits, and nothing is left
}

// ---- Real time: how long the host is left waiting ----

// A host in real time that records each wait asked of it and lets it pass at once on the
// machine's clock; at its wait number `keyAtWait` (from 1) the user types a key.
class RecordingHost final : public pc::Backend {
public:
    RecordingHost(bool throughSignals, std::vector<int>* waits, size_t keyAtWait)
        : throughSignals_(throughSignals), waits_(waits), keyAtWait_(keyAtWait) {}
    void Wait(int timeoutMs) override {
        waits_->push_back(timeoutMs);
        if (waits_->size() == keyAtWait_) {
            pc::input::KeyDown({0x1E, false});
            pc::input::KeyUp({0x1E, false});
            return;
        }
        pc::Machine& m = pc::TheMachine();
        m.SetNowUs(m.NowUs() + int64_t{timeoutMs} * 1000);
    }
    bool WaitsThroughSignals() const override { return throughSignals_; }
    void Refresh() override {}
    void SetPointer(bool, int, int) override {}
    void Tone(double) override {}
    void ModeChanged(bool) override {}
    void ForgetHeld() override {}
    void ProcessEnds() override {}

private:
    bool throughSignals_;
    std::vector<int>* waits_;
    size_t keyAtWait_;
};

class RealTimeWaits : public ::testing::Test {
protected:
    // A machine in real time without a script, on a host that waits through signals (as the
    // window does) or not (as a page in a browser does).
    void Start(bool throughSignals, size_t keyAtWait = 0) {
        Reset("");
        waits.clear();
        pc::Config config;
        config.virtualTime = false;
        config.window = true;
        pc::InstallMachine(config, std::make_unique<RecordingHost>(throughSignals, &waits, keyAtWait)).testing = true;
    }
    void TearDown() override { Reset(""); }

    std::vector<int> waits;
};

TEST_F(RealTimeWaits, AHostThatHearsNoSignalsWaitsOnceUntilTheDeadline) {
    Start(true);
    pc::Delay(1000);
    EXPECT_EQ(waits, std::vector<int>(10, 100)) << "a wait that goes on through signals ends every 100 ms";
    Start(false);
    pc::Delay(1000);
    EXPECT_EQ(waits, std::vector<int>{1000});
}

TEST_F(RealTimeWaits, ABlockingReadWaitsForInputAlone) {
    Start(false, 1);
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E61);
    EXPECT_EQ(waits, std::vector<int>{std::numeric_limits<int>::max()});
    Start(true, 3);
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E61);
    EXPECT_EQ(waits, std::vector<int>(3, 100));
}

// A blink loop: a key test, then a wait for a key until the next phase. The tests' idles are
// slept in the waits, so the host is woken once a phase and no more.
TEST_F(RealTimeWaits, PollsBetweenWaitsCostNoWakeUps) {
    Start(false);
    for (int phase = 0; phase < 60; ++phase) {
        EXPECT_FALSE(pc::bios::KeyReady());
        EXPECT_FALSE(pc::WaitInput(150));
    }
    EXPECT_EQ(waits, std::vector<int>(60, 150));
}

// ---- Memory ----

TEST(Memory, VectorsAreFarPointersInTheTable) {
    Reset("");
    // A vector takes four bytes, so 0xA2 lies at 0xA2 * 4 = 0x288, offset word first and segment
    // after it. Changing one word in the table changes what GetVect gives.
    pc::SetVect(0xA2, {0x1234, 0x5678});
    EXPECT_EQ(pc::Peek(0, 0x288), 0x5678);
    EXPECT_EQ(pc::Peek(0, 0x28A), 0x1234);
    pc::Poke(0, 0x288, 0x0010);
    EXPECT_EQ(pc::GetVect(0xA2), (pc::FarPtr{0x1234, 0x0010}));
}

TEST(Memory, BlocksHaveFarAddressesOfTheirOwn) {
    Reset("");
    pc::FarPtr a, b;
    auto* pa = static_cast<uint8_t*>(pc::AllocBlock(100, &a));
    auto* pb = static_cast<uint8_t*>(pc::AllocBlock(10, &b));
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(a.off, 0);
    EXPECT_GE(b.seg, a.seg + 7);  // 100 bytes are 7 paragraphs
    EXPECT_EQ(pa[99], 0);
    pc::PokeB(a.seg, 5, 0x42);
    EXPECT_EQ(pa[5], 0x42);
    EXPECT_EQ(pc::PeekB(a.seg, 5), 0x42);
    // One paragraph is 16 bytes, so segment a.seg + 1 with offset 4 is byte 20 of the block, and
    // 80 bytes from there end exactly where its 100 bytes do.
    EXPECT_EQ(pc::FarToHost({static_cast<uint16_t>(a.seg + 1), 4}, 80), pa + 20);
    EXPECT_EQ(pc::FarToHost({a.seg, 90}, 11), nullptr);  // runs past the block
    EXPECT_EQ(pc::FarToHost({0x9000, 0}, 1), nullptr);
}

TEST(Memory, BiosDataAreaShowsKeyboardAndMode) {
    Reset("Ctrl-a");
    pc::bios::ReadKey();
    EXPECT_EQ(pc::PeekB(0x40, 0x17), pc::kCtrl);
    EXPECT_EQ(pc::PeekB(0x40, 0x18) & 1, 1);  // left Ctrl held
    pc::PokeB(0x40, 0x17, pc::kCapsLock);     // a program switching Caps Lock on
    // Ctrl is still held, so its bit shows again although the written byte leaves it out.
    EXPECT_EQ(pc::PeekB(0x40, 0x17), pc::kCapsLock | pc::kCtrl);
    EXPECT_EQ(pc::PeekB(0x40, 0x49), 3);
}

TEST(Memory, VideoMemoryGoesThroughTheVga) {
    Reset("");
    pc::bios::SetVideoMode(0x12);
    // A row of 640 pixels takes 80 bytes, so offset 80 is the start of row 1. 0x81 sets its pixels
    // 0 and 7, in all four planes at once, which gives colour 15.
    pc::PokeB(0xA000, 80, 0x81);
    EXPECT_EQ(pc::TheVga().PixelIndex(0, 1), 15);
    EXPECT_EQ(pc::TheVga().PixelIndex(1, 1), 0);
    EXPECT_EQ(pc::PeekB(0xA000, 80), 0x81);  // read mode 0, plane 0
}

// ---- Video BIOS ----

struct AdapterCase {
    pc::Adapter adapter;
    uint8_t al;    // AX=0x1A00
    uint8_t code;  // the active display code when supported
    uint8_t bh;    // EgaInfo(0xFF)
};
class Adapters : public testing::TestWithParam<AdapterCase> {};
TEST_P(Adapters, AnswerAsTheyWould) {
    pc::testing::Options options;
    options.adapter = GetParam().adapter;
    Reset("", options);
    // A value the supported adapters do not report, so that 0x55 afterwards shows the call left
    // the variable alone.
    uint8_t code = 0x55;
    EXPECT_EQ(pc::bios::DisplayCombination(&code) == 0x1A, GetParam().al == 0x1A);
    EXPECT_EQ(code, GetParam().code);
    EXPECT_EQ(pc::bios::EgaInfo(0xFF), GetParam().bh);
}
INSTANTIATE_TEST_SUITE_P(Table, Adapters,
                         testing::Values(AdapterCase{pc::Adapter::kVga, 0x1A, 8, 0},
                                         AdapterCase{pc::Adapter::kEga, 0, 0x55, 0},
                                         AdapterCase{pc::Adapter::kMono, 0x1A, 7, 1},
                                         AdapterCase{pc::Adapter::kNone, 0, 0x55, 0xFF}));

TEST(Video, ModeSetsAreReported) {
    pc::testing::Options options;
    options.videoMode = 7;
    Reset("", options);
    EXPECT_EQ(pc::bios::VideoMode(), 7);
    pc::bios::SetVideoMode(0x12);
    EXPECT_EQ(pc::bios::VideoMode(), 0x12);
    EXPECT_TRUE(pc::TheVga().Graphics());
}

// ---- Mouse ----

TEST(Mouse, ScriptedStepsComeAtPolls) {
    Reset("mouse:100,50,1 mouse:100,50,0 a");
    int buttons = 0;
    EXPECT_EQ(pc::mouse::Reset(&buttons), 0xFFFF);
    EXPECT_EQ(buttons, 2);
    int x = 0, y = 0;
    EXPECT_EQ(pc::mouse::Read(&x, &y), 0);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    // As with keys, the first poll finds nothing new and the second brings the step in.
    EXPECT_EQ(pc::mouse::Read(&x, &y), 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(pc::mouse::Read(&x, &y), 1);  // the program sees the press before the release comes
    EXPECT_EQ(pc::mouse::Read(&x, &y), 0);
    for (int i = 0; i < 5; ++i) pc::mouse::Read(&x, &y);  // keys wait for the keyboard
    EXPECT_EQ(pc::con::GetCh(), 'a');
    pc::mouse::MoveTo(700, -3);
    pc::mouse::Read(&x, &y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
}

TEST(Mouse, AKeyWaitTakesMouseStepsOnTheWay) {
    Reset("mouse:10,20,2 a");
    pc::mouse::Reset();
    // The blocking read carries out the mouse step that stands before the key, so a single Read
    // afterwards already shows button 2.
    EXPECT_EQ(pc::con::GetCh(), 'a');
    int x, y;
    EXPECT_EQ(pc::mouse::Read(&x, &y), 2);
    EXPECT_EQ(x, 10);
}

// A loop that tests the keyboard and reads the mouse in turn, as the launcher's does: a press
// that a key test brought in is seen by the next mouse read before the release comes.
TEST(Mouse, APressTakenByAKeyTestIsSeenBeforeItsRelease) {
    Reset("mouse:30,40,1 mouse:30,40,0 a");
    pc::mouse::Reset();
    int x, y;
    std::vector<int> seen;
    while (!pc::con::KbHit()) seen.push_back(pc::mouse::Read(&x, &y));
    EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end());
    EXPECT_EQ(seen.back(), 0);
}

TEST(Mouse, AbsentDriver) {
    pc::testing::Options options;
    options.mouse = false;
    Reset("mouse:10,20,1", options);
    EXPECT_EQ(pc::mouse::Reset(), 0);
    // The scripted step has no effect without a driver: two reads, enough to bring it in
    // otherwise, report no button.
    int x = 5, y = 5;
    EXPECT_EQ(pc::mouse::Read(&x, &y), 0);
    EXPECT_EQ(pc::mouse::Read(&x, &y), 0);
}

// ---- Speaker ----

TEST(Speaker, TimerChannelTwoAndGate) {
    Reset("");
    // 0xB6 sets timer channel 2 to a square wave whose divisor comes low byte first. The timer
    // runs at about 1,193,182 Hz, so 2000 gives 596.6 Hz and 3000 gives 397.7 Hz.
    pc::Out(0x43, 0xB6);
    pc::Out(0x42, 2000 & 0xFF);
    pc::Out(0x42, 2000 >> 8);
    pc::Out(0x61, pc::In(0x61) | 1);  // gate alone: silent
    pc::Delay(10);
    // The speaker sounds when both bit 0, the timer gate, and bit 1, the speaker data, are set.
    pc::Out(0x61, pc::In(0x61) | 3);
    pc::Delay(110);
    // The pitch changes without a new control word while the tone sounds. Exactly three entries
    // are expected, so the half-written divisor must not show up as a tone of its own.
    pc::Out(0x42, 3000 & 0xFF);
    pc::Out(0x42, 3000 >> 8);
    pc::Delay(50);
    pc::Out(0x61, pc::In(0x61) & ~3);
    const std::vector<pc::testing::Tone> tones = pc::testing::Tones();
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_EQ(tones[0].ms, 10u);
    EXPECT_NEAR(tones[0].hz, 596.6, 0.1);
    EXPECT_EQ(tones[1].ms, 120u);
    EXPECT_NEAR(tones[1].hz, 397.7, 0.1);
    // Silence is recorded as a tone of 0 Hz at the time the speaker bits are cleared, after 10 +
    // 110 + 50 ms.
    EXPECT_EQ(tones[2].ms, 170u);
    EXPECT_EQ(tones[2].hz, 0);
}

}  // namespace
