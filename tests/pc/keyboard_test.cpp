// The key words the BIOS gives for scripted keys, through every service the programs read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pc/backends/backend.h"
#include "pc/pc.h"
#include "pc/testing.h"

namespace {

// As the editor's and the demo's GetCh read a key: ASCII, or 128 + the scan code after a 0.
int EditorCode() {
    // Up shows the two-step case: the first call gives 0, the second 0x48, and the result is 128 +
    // 72 = 200. The second call belongs only after a 0; made after a plain character it would take
    // the next key.
    const int c = pc::con::GetCh();
    return c != 0 ? c : 128 + pc::con::GetCh();
}

// As the text engine's GetKey reads one from the standard service: ASCII, else 0x100 + scan.
int EngineCode() {
    // One word holds both halves, ASCII below and scan code above, so a single read is enough. Up
    // arrives as 0x4800, its low byte is 0, and the result is 0x148; Enter arrives as 0x1C0D and
    // gives 0x0D.
    const uint16_t w = pc::bios::ReadKey();
    return (w & 0xFF) ? (w & 0xFF) : 0x100 + (w >> 8);
}

// One key and what each of the three services must answer for it. The two words can differ for the
// same key: Up is 0x4800 from the standard service and 0x48E0 from the enhanced one.
struct KeyCase {
    const char* token;
    // Can exceed a byte: Ctrl-Del has scan code 0x93, so it reads as 128 + 147 = 275.
    int editor;                        // through con::GetCh
    std::optional<uint16_t> standard;  // AH=0; none when that service drops the key
    uint16_t enhanced;                 // AH=0x10
};

class KeyCodes : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodes, EveryServiceGivesItsCode) {
    const KeyCase& c = GetParam();
    // The machine is set up again before each service is tried, because a read takes the key out
    // and would leave nothing for the next service.
    pc::testing::Reset(c.token);
    EXPECT_EQ(EditorCode(), c.editor);

    // A key the standard service drops lets the next one through: Esc follows as a marker.
    pc::testing::Reset((std::string(c.token) + " Esc").c_str());
    // 0x011B is the word of Esc. For a dropped key such as Ctrl-Del the first word to arrive must
    // be the marker's; for any other key its own word comes first and the marker stays unread.
    EXPECT_EQ(pc::bios::ReadKey(), c.standard.value_or(0x011B));

    pc::testing::Reset(c.token);
    EXPECT_EQ(pc::bios::ReadKeyEx(), c.enhanced);
}

// The editor's key table, and the neighbours that share its rows.
INSTANTIATE_TEST_SUITE_P(
    EditorTable, KeyCodes,
    testing::Values(KeyCase{"Ctrl-A", 1, 0x1E01, 0x1E01}, KeyCase{"Ctrl-C", 3, 0x2E03, 0x2E03},
                    KeyCase{"Ctrl-G", 7, 0x2207, 0x2207}, KeyCase{"Ctrl-H", 8, 0x2308, 0x2308},
                    KeyCase{"Backspace", 8, 0x0E08, 0x0E08}, KeyCase{"Tab", 9, 0x0F09, 0x0F09},
                    KeyCase{"Enter", 13, 0x1C0D, 0x1C0D}, KeyCase{"Ctrl-N", 14, 0x310E, 0x310E},
                    KeyCase{"Ctrl-O", 15, 0x180F, 0x180F}, KeyCase{"Ctrl-V", 22, 0x2F16, 0x2F16},
                    KeyCase{"Ctrl-W", 23, 0x1117, 0x1117}, KeyCase{"Ctrl-X", 24, 0x2D18, 0x2D18},
                    KeyCase{"Esc", 27, 0x011B, 0x011B}, KeyCase{"Space", 32, 0x3920, 0x3920},
                    KeyCase{"Up", 200, 0x4800, 0x48E0}, KeyCase{"PgUp", 201, 0x4900, 0x49E0},
                    KeyCase{"Left", 203, 0x4B00, 0x4BE0}, KeyCase{"Right", 205, 0x4D00, 0x4DE0},
                    KeyCase{"Down", 208, 0x5000, 0x50E0}, KeyCase{"PgDn", 209, 0x5100, 0x51E0},
                    KeyCase{"Ins", 210, 0x5200, 0x52E0}, KeyCase{"Del", 211, 0x5300, 0x53E0},
                    KeyCase{"Ctrl-PgDn", 246, 0x7600, 0x76E0}, KeyCase{"Ctrl-PgUp", 260, 0x8400, 0x84E0},
                    KeyCase{"Ctrl-Del", 275, std::nullopt, 0x93E0}, KeyCase{"Alt-Left", 283, std::nullopt, 0x9B00},
                    KeyCase{"Alt-Right", 285, std::nullopt, 0x9D00}, KeyCase{"Alt-X", 173, 0x2D00, 0x2D00},
                    KeyCase{"F1", 187, 0x3B00, 0x3B00}, KeyCase{"F2", 188, 0x3C00, 0x3C00}));

// Every Shift/Ctrl/Alt row of the function keys, the keys only the enhanced keyboard has, and
// the printable characters as typed on a US keyboard.
INSTANTIATE_TEST_SUITE_P(
    Combinations, KeyCodes,
    testing::Values(
        KeyCase{"Shift-F1", 128 + 0x54, 0x5400, 0x5400}, KeyCase{"Ctrl-F1", 128 + 0x5E, 0x5E00, 0x5E00},
        KeyCase{"Alt-F1", 128 + 0x68, 0x6800, 0x6800}, KeyCase{"F10", 128 + 0x44, 0x4400, 0x4400},
        KeyCase{"Alt-F10", 128 + 0x71, 0x7100, 0x7100}, KeyCase{"F11", 128 + 0x85, std::nullopt, 0x8500},
        KeyCase{"Shift-F12", 128 + 0x88, std::nullopt, 0x8800}, KeyCase{"Ctrl-F12", 128 + 0x8A, std::nullopt, 0x8A00},
        KeyCase{"Alt-F12", 128 + 0x8C, std::nullopt, 0x8C00}, KeyCase{"Shift-Tab", 128 + 0x0F, 0x0F00, 0x0F00},
        KeyCase{"Ctrl-Tab", 128 + 0x94, std::nullopt, 0x9400}, KeyCase{"Alt-Esc", 128 + 0x01, std::nullopt, 0x0100},
        KeyCase{"Alt-Backspace", 128 + 0x0E, std::nullopt, 0x0E00},
        KeyCase{"Alt-Enter", 128 + 0x1C, std::nullopt, 0x1C00}, KeyCase{"Ctrl-Enter", 10, 0x1C0A, 0x1C0A},
        KeyCase{"Ctrl-Backspace", 127, 0x0E7F, 0x0E7F}, KeyCase{"Alt-[", 128 + 0x1A, std::nullopt, 0x1A00},
        KeyCase{"Alt-1", 128 + 0x78, 0x7800, 0x7800}, KeyCase{"Alt-0", 128 + 0x81, 0x8100, 0x8100},
        KeyCase{"Alt-=", 128 + 0x83, 0x8300, 0x8300}, KeyCase{"Alt-a", 128 + 0x1E, 0x1E00, 0x1E00},
        KeyCase{"Ctrl-Z", 26, 0x2C1A, 0x2C1A}, KeyCase{"Ctrl-2", 128 + 0x03, 0x0300, 0x0300},
        KeyCase{"Ctrl-6", 30, 0x071E, 0x071E}, KeyCase{"Ctrl-[", 27, 0x1A1B, 0x1A1B},
        KeyCase{"Home", 128 + 0x47, 0x4700, 0x47E0}, KeyCase{"End", 128 + 0x4F, 0x4F00, 0x4FE0},
        KeyCase{"Ctrl-Home", 128 + 0x77, 0x7700, 0x77E0}, KeyCase{"Ctrl-Left", 128 + 0x73, 0x7300, 0x73E0},
        KeyCase{"Ctrl-Right", 128 + 0x74, 0x7400, 0x74E0}, KeyCase{"Ctrl-Up", 128 + 0x8D, std::nullopt, 0x8DE0},
        KeyCase{"Alt-Up", 128 + 0x98, std::nullopt, 0x9800}, KeyCase{"Alt-Del", 128 + 0xA3, std::nullopt, 0xA300},
        KeyCase{"Shift-Up", 200, 0x4800, 0x48E0}, KeyCase{"Hangul", 128 + 0xF2, pc::kHangulKey, pc::kHangulKey},
        KeyCase{"a", 'a', 0x1E61, 0x1E61}, KeyCase{"A", 'A', 0x1E41, 0x1E41}, KeyCase{"!", '!', 0x0221, 0x0221},
        KeyCase{"+", '+', 0x0D2B, 0x0D2B}, KeyCase{"*", '*', 0x092A, 0x092A}, KeyCase{"-", '-', 0x0C2D, 0x0C2D},
        KeyCase{"\"", '"', 0x2822, 0x2822}, KeyCase{"~", '~', 0x297E, 0x297E}, KeyCase{"?", '?', 0x353F, 0x353F},
        KeyCase{"Ctrl--", 31, 0x0C1F, 0x0C1F}, KeyCase{"LShift-Space", ' ', 0x3920, 0x3920}));

// The text engine's codes (ASCII, else 0x100 + scan) come from the standard service.
struct EngineCase {
    const char* token;
    // The added 0x100 keeps keys without a character apart from ASCII: Home is 0x147, while the
    // letter G is 0x47.
    int code;
};
class EngineCodes : public testing::TestWithParam<EngineCase> {};
TEST_P(EngineCodes, StandardServiceGivesThem) {
    pc::testing::Reset(GetParam().token);
    EXPECT_EQ(EngineCode(), GetParam().code);
}
// Only keys that the standard service passes on can stand in this table. The script holds a single
// key, so a dropped one would leave the read with nothing to return.
INSTANTIATE_TEST_SUITE_P(Table, EngineCodes,
                         testing::Values(EngineCase{"Home", 0x147}, EngineCase{"Up", 0x148}, EngineCase{"Left", 0x14B},
                                         EngineCase{"Right", 0x14D}, EngineCase{"End", 0x14F},
                                         EngineCase{"Down", 0x150}, EngineCase{"Ins", 0x152}, EngineCase{"Del", 0x153},
                                         EngineCase{"F2", 0x13C}, EngineCase{"Hangul", 0x1F2}, EngineCase{"r", 'r'},
                                         EngineCase{"Enter", 0x0D}));

// The flag byte shows the modifiers of the scripted key while it is read, and the Shift that a
// capital or shifted character needs; at the next wait they are let go.
struct FlagCase {
    const char* token;
    // The whole flag byte is compared, so a modifier too many fails the test just as a missing one
    // does.
    uint8_t flags;
};
class HeldFlags : public testing::TestWithParam<FlagCase> {};
TEST_P(HeldFlags, WhileTheKeyIsRead) {
    // The plain x gives the second read something to wait for. It needs no modifier itself, so
    // flags left over from the first key would show.
    pc::testing::Reset((std::string(GetParam().token) + " x").c_str());
    pc::bios::ReadKeyEx();
    // The service and the byte at 0x40:0x17 must agree. Both are looked at before the next
    // keyboard read, which lets the modifiers go.
    EXPECT_EQ(pc::bios::ShiftFlags(), GetParam().flags);
    EXPECT_EQ(pc::PeekB(0x40, 0x17), GetParam().flags);
    pc::bios::ReadKeyEx();
    EXPECT_EQ(pc::bios::ShiftFlags(), 0);
}
// A alone brings a left Shift that the token does not name, but RShift-A shows the right one only:
// a Shift already named serves for the capital.
INSTANTIATE_TEST_SUITE_P(Modifiers, HeldFlags,
                         testing::Values(FlagCase{"LShift-Space", pc::kLeftShift}, FlagCase{"Shift-Up", pc::kLeftShift},
                                         FlagCase{"RShift-Space", pc::kRightShift}, FlagCase{"Ctrl-PgUp", pc::kCtrl},
                                         FlagCase{"Alt-X", pc::kAlt}, FlagCase{"A", pc::kLeftShift},
                                         FlagCase{"RShift-A", pc::kRightShift}, FlagCase{"a", 0},
                                         FlagCase{"Ctrl-Alt-Del", pc::kCtrl | pc::kAlt}));

TEST(Keyboard, EnhancedFlagsTellLeftFromRight) {
    pc::testing::Reset("x");
    // Both Ctrl keys share scan code 0x1D, and the second member tells the right one from the
    // left. Neither key is released, so both modifiers are still held when the flags are read.
    pc::input::KeyDown({0x1D, true});   // right Ctrl
    pc::input::KeyDown({0x38, false});  // left Alt
    // The high byte names the side, 0x04 for right Ctrl and 0x02 for left Alt; the low byte says
    // only that a Ctrl and an Alt are down.
    EXPECT_EQ(pc::bios::ShiftFlagsEx(), (0x04 | 0x02) << 8 | (pc::kCtrl | pc::kAlt));
}

TEST(Keyboard, LocksChangeLettersAndKeypad) {
    pc::testing::Reset("");
    pc::input::KeyDown({0x3A, false});  // Caps Lock
    pc::input::KeyUp({0x3A, false});
    // With Caps Lock on and Num Lock off, the letter becomes a capital but the keypad key still
    // means Home, which gives 0x1E41 and 0x4700.
    for (uint8_t scan : {0x1E, 0x47}) {  // a, keypad 7
        pc::input::KeyDown({scan, false});
        pc::input::KeyUp({scan, false});
    }
    pc::input::KeyDown({0x45, false});  // Num Lock
    pc::input::KeyUp({0x45, false});
    // The same scan code as before, now under Num Lock: the word becomes 0x4737, the digit 7.
    pc::input::KeyDown({0x47, false});
    pc::input::KeyUp({0x47, false});
    // Both locks stay on after their keys are released. Asking for the flags takes nothing from
    // the buffer, so the three words are still there to be read in order.
    EXPECT_EQ(pc::bios::ShiftFlags(), pc::kCapsLock | pc::kNumLock);
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E41);
    EXPECT_EQ(pc::bios::ReadKey(), 0x4700);
    EXPECT_EQ(pc::bios::ReadKey(), 0x4737);
}

TEST(Keyboard, AltAndKeypadDigitsTypeACode) {
    pc::testing::Reset("");
    // Alt stays down across all the digits; its release below is what delivers the code.
    pc::input::KeyDown({0x38, false});
    for (uint8_t scan : {0x4F, 0x50, 0x49}) {  // keypad 1, 2, 9
        pc::input::KeyDown({scan, false});
        pc::input::KeyUp({scan, false});
    }
    pc::input::KeyUp({0x38, false});
    // The digits add up in decimal, 1 * 100 + 2 * 10 + 9 = 129, and the word carries no scan code.
    // As this is the first word read, the digits left none of their own.
    EXPECT_EQ(pc::bios::ReadKey(), 129);
}

TEST(Keyboard, BufferHoldsFifteenKeys) {
    pc::testing::Reset("");
    for (int i = 0; i < 20; ++i) {
        pc::input::KeyDown({0x1E, false});
        pc::input::KeyUp({0x1E, false});
    }
    int n = 0;
    // The loop ends at the first empty test. A second one in a row would wait for input, and with
    // an empty script that throws Ended.
    while (pc::bios::KeyReady()) {
        pc::bios::ReadKey();
        ++n;
    }
    // The five presses beyond the fifteenth are lost. A BIOS ring of 16 words keeps one slot free,
    // so that full and empty can be told apart.
    EXPECT_EQ(n, 15);
}

TEST(Keyboard, PauseHoldsUntilTheNextKeyWhichItSwallows) {
    pc::testing::Reset("Pause wait:5000 x a");
    // The x ends the hold and is thrown away, so the first word the program gets is that of a.
    EXPECT_EQ(pc::bios::ReadKey(), 0x1E61);
    EXPECT_GE(pc::Millis(), 5000u);
}

TEST(Keyboard, PauseHoldsTheNextKeyboardCall) {
    pc::testing::Reset("");
    pc::input::KeyDown({pc::kScanPause, true});
    pc::input::KeyUp({pc::kScanPause, true});
    // Asking for the flags does not wait by itself, so the exception shows that the hold applies
    // to this call too.
    EXPECT_THROW(pc::bios::ShiftFlags(), pc::testing::Ended);  // held, and no key comes
}

TEST(Keyboard, CtrlPauseIsBreak) {
    pc::testing::Reset("");
    // This key is there to be lost: had Break not emptied the buffer, the first read would give
    // 0x1E61.
    pc::input::KeyDown({0x1E, false});
    pc::input::KeyUp({0x1E, false});
    pc::input::KeyDown({0x1D, false});
    pc::input::KeyDown({pc::kScanPause, true});  // Break empties the buffer and leaves a 0 word
    EXPECT_EQ(pc::bios::ReadKey(), 0x0000);
    EXPECT_FALSE(pc::bios::KeyReady());
}

TEST(Keyboard, TypematicCommandSetsTheRepeat) {
    pc::testing::Reset("");
    // The command and its parameter go to the same port, one after the other; 0xFA is the
    // keyboard's acknowledgement.
    pc::Out(0x60, 0xF3);
    pc::Out(0x60, 0x02);  // 250 ms, 24 keys a second
    EXPECT_EQ(pc::In(0x60), 0xFA);
    pc::input::KeyDown({0x1E, false});
    // At 24 a second repeats are about 41.7 ms apart, so they fall near 250, 292, 333 and 375 ms.
    // The key is let go at 376 ms, well before the next at about 417.
    pc::Delay(250 + 3 * 42);
    pc::input::KeyUp({0x1E, false});
    // A further second after the release must add nothing to the count.
    pc::Delay(1000);
    int n = 0;
    while (pc::bios::KeyReady()) {
        pc::bios::ReadKey();
        ++n;
    }
    EXPECT_EQ(n, 1 + 1 + 3);  // the press, the first repeat after the delay, three more
}

TEST(Keyboard, DefaultRepeatIsSlower) {
    pc::testing::Reset("");
    pc::input::KeyDown({0x1E, false});
    // At the 250 ms delay set in the test above, several repeats would have come by now; here
    // there must be just the press.
    pc::Delay(499);
    pc::input::KeyUp({0x1E, false});
    EXPECT_TRUE(pc::bios::KeyReady());
    pc::bios::ReadKey();
    EXPECT_FALSE(pc::bios::KeyReady());
}

TEST(Keyboard, WindowCloseGivesTheQuitKey) {
    pc::testing::Options options;
    // The word that Alt-X gives, so closing the window reads to the program like a typed key.
    options.quitKey = 0x2D00;
    pc::testing::Reset("", options);
    pc::input::CloseRequested();
    EXPECT_EQ(pc::bios::ReadKey(), 0x2D00);
}

TEST(Keyboard, ConsoleKeepsTheScanCodeForItsSecondRead) {
    pc::testing::Reset("F1");
    // A scripted key enters at the second empty test, hence false and then true.
    EXPECT_FALSE(pc::con::KbHit());
    EXPECT_TRUE(pc::con::KbHit());
    EXPECT_EQ(pc::con::GetCh(), 0);
    // The key's word has left the buffer, but its scan code is still owed, and that counts as a
    // key waiting.
    EXPECT_TRUE(pc::con::KbHit());
    EXPECT_EQ(pc::con::GetCh(), 0x3B);
    pc::con::FlushKeys();
    EXPECT_FALSE(pc::con::KbHit());
}

}  // namespace
