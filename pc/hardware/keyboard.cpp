/*
 * Turns physical key presses and releases into BIOS key words and keeps them in a first-in,
 * first-out buffer. A press first updates the modifier and lock state, then may end or start a
 * pause or add a digit to an Alt code; what is left goes through Translate, which picks a column
 * from one of two tables, and the word is pushed. The enhanced and standard readers take from the
 * same buffer, so a word read by one is gone for the other. Nothing here reads a clock: callers
 * pass the time in, and NextRepeatUs tells them when Repeat is next due.
 */
#include "pc/hardware/keyboard.h"

#include <array>

#include "pc/hardware/ports.h"
#include "pc/pc.h"

namespace pc {
namespace {

// A table entry: the key word, E for the words only the enhanced services give, 0 for none.
constexpr uint32_t E = 0x10000;

// The columns are 32 bits wide so that the E mark at bit 16 fits above the 16-bit key word.
// Translate picks one column and strips the mark.
struct Codes {
    uint32_t normal = 0, shift = 0, ctrl = 0, alt = 0;
};

// Works on ASCII offsets, so `lower` must be 'a' to 'z'. Letter(0x1E, 'a') gives 0x1E61, 0x1E41
// for 'A', 0x1E01 for Ctrl-A, and 0x1E00 for Alt, where only the scan code is left.
constexpr Codes Letter(uint8_t scan, char lower) {
    const auto s = static_cast<uint32_t>(scan) << 8;
    return {s | static_cast<uint8_t>(lower), s | static_cast<uint8_t>(lower - 0x20),
            s | static_cast<uint8_t>(lower - 0x60), s};
}
// `n` counts from 0: FKey(0) gives 0x3B00, 0x5400, 0x5E00 and 0x6800, and FKey(9) gives 0x4400,
// 0x5D00, 0x6700 and 0x7100.
constexpr Codes FKey(int n) {  // F1..F10
    return {static_cast<uint32_t>(0x3B + n) << 8, static_cast<uint32_t>(0x54 + n) << 8,
            static_cast<uint32_t>(0x5E + n) << 8, static_cast<uint32_t>(0x68 + n) << 8};
}

// The keys without the E0 prefix, by scan code. On the keypad (0x47-0x53) `shift` is the digit
// that NumLock or Shift selects.
constexpr std::array<Codes, 0x59> kMain = [] {
    // Entries not filled in below stay all zero, which Translate reports as no key.
    std::array<Codes, 0x59> t{};
    t[0x01] = {0x011B, 0x011B, 0x011B, E | 0x0100};
    t[0x02] = {0x0231, 0x0221, 0, 0x7800};
    // The Ctrl word 0x0300 has ASCII 0 but is not 0 as a whole, so it still counts as a key.
    t[0x03] = {0x0332, 0x0340, 0x0300, 0x7900};
    t[0x04] = {0x0433, 0x0423, 0, 0x7A00};
    t[0x05] = {0x0534, 0x0524, 0, 0x7B00};
    t[0x06] = {0x0635, 0x0625, 0, 0x7C00};
    t[0x07] = {0x0736, 0x075E, 0x071E, 0x7D00};
    t[0x08] = {0x0837, 0x0826, 0, 0x7E00};
    t[0x09] = {0x0938, 0x092A, 0, 0x7F00};
    t[0x0A] = {0x0A39, 0x0A28, 0, 0x8000};
    t[0x0B] = {0x0B30, 0x0B29, 0, 0x8100};
    t[0x0C] = {0x0C2D, 0x0C5F, 0x0C1F, 0x8200};
    t[0x0D] = {0x0D3D, 0x0D2B, 0, 0x8300};
    t[0x0E] = {0x0E08, 0x0E08, 0x0E7F, E | 0x0E00};
    t[0x0F] = {0x0F09, 0x0F00, E | 0x9400, E | 0xA500};
    const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const uint8_t firstScan[] = {0x10, 0x1E, 0x2C};
    // The letters of a row have consecutive scan codes, so the first one is enough: 'q' is 0x10
    // and 'p', nine further on, is 0x19.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            t[firstScan[r] + i] = Letter(static_cast<uint8_t>(firstScan[r] + i), rows[r][i]);
    t[0x1A] = {0x1A5B, 0x1A7B, 0x1A1B, E | 0x1A00};
    t[0x1B] = {0x1B5D, 0x1B7D, 0x1B1D, E | 0x1B00};
    t[0x1C] = {0x1C0D, 0x1C0D, 0x1C0A, E | 0x1C00};
    t[0x27] = {0x273B, 0x273A, 0, E | 0x2700};
    t[0x28] = {0x2827, 0x2822, 0, E | 0x2800};
    t[0x29] = {0x2960, 0x297E, 0, E | 0x2900};
    t[0x2B] = {0x2B5C, 0x2B7C, 0x2B1C, E | 0x2B00};
    t[0x33] = {0x332C, 0x333C, 0, E | 0x3300};
    t[0x34] = {0x342E, 0x343E, 0, E | 0x3400};
    t[0x35] = {0x352F, 0x353F, 0, E | 0x3500};
    t[0x37] = {0x372A, 0x372A, E | 0x9600, E | 0x3700};
    t[0x39] = {0x3920, 0x3920, 0x3920, 0x3920};
    for (int n = 0; n < 10; ++n) t[0x3B + n] = FKey(n);
    t[0x47] = {0x4700, 0x4737, 0x7700, 0};
    t[0x48] = {0x4800, 0x4838, E | 0x8D00, 0};
    t[0x49] = {0x4900, 0x4939, 0x8400, 0};
    t[0x4A] = {0x4A2D, 0x4A2D, E | 0x8E00, E | 0x4A00};
    t[0x4B] = {0x4B00, 0x4B34, 0x7300, 0};
    t[0x4C] = {E | 0x4C00, 0x4C35, E | 0x8F00, 0};
    t[0x4D] = {0x4D00, 0x4D36, 0x7400, 0};
    t[0x4E] = {0x4E2B, 0x4E2B, E | 0x9000, E | 0x4E00};
    t[0x4F] = {0x4F00, 0x4F31, 0x7500, 0};
    t[0x50] = {0x5000, 0x5032, E | 0x9100, 0};
    t[0x51] = {0x5100, 0x5133, 0x7600, 0};
    t[0x52] = {0x5200, 0x5230, E | 0x9200, 0};
    t[0x53] = {0x5300, 0x532E, E | 0x9300, 0};
    t[0x56] = {0x565C, 0x567C, 0, 0};
    t[0x57] = {E | 0x8500, E | 0x8700, E | 0x8900, E | 0x8B00};
    t[0x58] = {E | 0x8600, E | 0x8800, E | 0x8A00, E | 0x8C00};
    return t;
}();

struct GrayKey {
    uint8_t scan;
    Codes codes;
};
// The keys with the E0 prefix: the gray cursor block and the keypad's Enter and '/'.
constexpr std::array kGray{
    GrayKey{0x1C, {0xE00D, 0xE00D, 0xE00A, E | 0xA600}},
    GrayKey{0x35, {0xE02F, 0xE02F, E | 0x9500, E | 0xA400}},
    GrayKey{0x47, {0x47E0, 0x47E0, 0x77E0, E | 0x9700}},
    GrayKey{0x48, {0x48E0, 0x48E0, E | 0x8DE0, E | 0x9800}},
    GrayKey{0x49, {0x49E0, 0x49E0, 0x84E0, E | 0x9900}},
    GrayKey{0x4B, {0x4BE0, 0x4BE0, 0x73E0, E | 0x9B00}},
    GrayKey{0x4D, {0x4DE0, 0x4DE0, 0x74E0, E | 0x9D00}},
    GrayKey{0x4F, {0x4FE0, 0x4FE0, 0x75E0, E | 0x9F00}},
    GrayKey{0x50, {0x50E0, 0x50E0, E | 0x91E0, E | 0xA000}},
    GrayKey{0x51, {0x51E0, 0x51E0, 0x76E0, E | 0xA100}},
    GrayKey{0x52, {0x52E0, 0x52E0, E | 0x92E0, E | 0xA200}},
    GrayKey{0x53, {0x53E0, 0x53E0, E | 0x93E0, E | 0xA300}},
    GrayKey{kScanHangul, {kHangulKey, kHangulKey, kHangulKey, kHangulKey}},
};

constexpr uint8_t kScanCapsLock = 0x3A, kScanNumLock = 0x45, kScanScrollLock = 0x46, kScanInsert = 0x52;

// The gray cursor keys share these scan codes, so the prefix must be tested too; otherwise NumLock
// would turn them into digits.
bool IsKeypad(PhysKey key) { return !key.extended && key.scan >= 0x47 && key.scan <= 0x53; }
bool IsLetter(uint32_t code) {
    const auto ascii = static_cast<uint8_t>(code);
    return ascii >= 'a' && ascii <= 'z';
}
bool Same(PhysKey a, PhysKey b) { return a.scan == b.scan && a.extended == b.extended; }
// Left and right Ctrl share scan code 0x1D, and both Alts 0x38, so for these the prefix does not
// matter.
bool IsModifier(PhysKey key) {
    return Same(key, kLeftShiftKey) || Same(key, kRightShiftKey) || key.scan == 0x1D || key.scan == 0x38;
}
bool IsLock(PhysKey key) {
    return !key.extended && (key.scan == kScanCapsLock || key.scan == kScanNumLock || key.scan == kScanScrollLock);
}
bool IsPause(PhysKey key) { return key.extended && key.scan == kScanPause; }

// The keypad digit of a key, for Alt and the keypad digits.
std::optional<int> KeypadDigit(PhysKey key) {
    static constexpr std::array<int8_t, 13> kDigit{7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0, -1};
    // The range test must come first, as it keeps the index within the 13 entries. Scan 0x4B gives
    // index 4, the digit 4; the keypad's '-', '+' and '.' hold -1 and give no digit.
    if (!IsKeypad(key) || kDigit[key.scan - 0x47] < 0) return std::nullopt;
    return kDigit[key.scan - 0x47];
}

const Codes* CodesOf(PhysKey key) {
    if (!key.extended) return key.scan < kMain.size() ? &kMain[key.scan] : nullptr;
    // Gray entries carry no prefix flag of their own; that is enough because only extended keys
    // get this far.
    for (const GrayKey& g : kGray)
        if (g.scan == key.scan) return &g.codes;
    return nullptr;
}

}  // namespace

std::optional<BufferedKey> Translate(PhysKey key, uint8_t flags) {
    const Codes* codes = CodesOf(key);
    if (!codes) return std::nullopt;
    const bool shift = (flags & (kLeftShift | kRightShift)) != 0;
    uint32_t code;
    // Alt wins over Ctrl, and both win over Shift and the locks, so Ctrl-Alt with a key gives its
    // Alt word.
    if (flags & kAlt) {
        code = codes->alt;
    } else if (flags & kCtrl) {
        code = codes->ctrl;
    } else if (IsKeypad(key)) {
        // Shift and NumLock cancel each other. For scan 0x47, either one alone gives 0x4737, the
        // digit 7; both or neither give 0x4700, Home.
        code = (shift != ((flags & kNumLock) != 0)) ? codes->shift : codes->normal;
    } else if (IsLetter(codes->normal)) {
        // CapsLock affects letters only, and Shift reverses it: with both on, 'a' comes out in
        // lower case.
        code = (shift != ((flags & kCapsLock) != 0)) ? codes->shift : codes->normal;
    } else {
        code = shift ? codes->shift : codes->normal;
    }
    if (code == 0) return std::nullopt;
    // The cast drops the E mark, so the test for it below has to look at `code`, not at `word`.
    const auto word = static_cast<uint16_t>(code);
    // Scan codes past 0x84 were unknown to the standard keyboard; the Hangul key reaches every service.
    const bool enhancedOnly = word != kHangulKey && ((code & E) != 0 || (word >> 8) > 0x84);
    return BufferedKey{word, enhancedOnly};
}

uint16_t StandardWord(uint16_t word) {
    const uint8_t scan = word >> 8, ascii = word & 0xFF;
    if (scan == 0xE0) return static_cast<uint16_t>((ascii == '/' ? 0x35 : 0x1C) << 8 | ascii);
    // The word 0x48E0 becomes 0x4800. The test for scan 0 spares 0x00E0, which is character 224
    // typed with Alt and the keypad.
    if (ascii == 0xE0 && scan != 0) return static_cast<uint16_t>(scan << 8);
    return word;
}

std::optional<TypedKey> KeyForCharacter(char c) {
    // The keypad's '*', '-' and '+' come after the main keys that type them.
    for (uint8_t scan = 0x02; scan <= 0x39; ++scan) {
        // Only the low byte, the ASCII code, is compared. 'A' fails against 0x1E61 and matches
        // 0x1E41, giving scan 0x1E with Shift.
        if (static_cast<uint8_t>(kMain[scan].normal) == static_cast<uint8_t>(c)) return TypedKey{{scan, false}, false};
        if (static_cast<uint8_t>(kMain[scan].shift) == static_cast<uint8_t>(c)) return TypedKey{{scan, false}, true};
    }
    return std::nullopt;
}

void Keyboard::KeyDown(PhysKey key, int64_t nowUs) {
    port_ = key.scan;
    if (Same(key, kLeftShiftKey)) leftShift_ = true;
    if (Same(key, kRightShiftKey)) rightShift_ = true;
    if (Same(key, kLeftCtrlKey)) leftCtrl_ = true;
    if (Same(key, kRightCtrlKey)) rightCtrl_ = true;
    if (Same(key, kLeftAltKey) || Same(key, kRightAltKey)) {
        (key.extended ? rightAlt_ : leftAlt_) = true;
        // Pressing either Alt starts a new number, so digits from an earlier entry never run into
        // it.
        altNumber_.reset();
    }
    // Modifiers leave before the pause and repeat steps: they do not end a pause, and a key
    // already repeating goes on under the new modifier state. Lock keys return early below for the
    // same effect.
    if (IsModifier(key)) return;

    if (IsLock(key)) {
        static constexpr std::array<std::pair<uint8_t, uint8_t>, 3> kLocks{
            {{kScanCapsLock, kCapsLock}, {kScanNumLock, kNumLock}, {kScanScrollLock, kScrollLock}}};
        for (auto [scan, bit] : kLocks)
            if (key.scan == scan) Toggle(bit);
        (key.scan == kScanCapsLock ? capsHeld_ : key.scan == kScanNumLock ? numHeld_ : scrollHeld_) = true;
        return;
    }
    // The key that ends a pause does nothing else.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (IsPause(key)) {
        if (Flags() & kCtrl) {  // Ctrl-Break
            // Emptying the buffer first puts the break word at the front and makes sure there is
            // room for it.
            Flush();
            Push({0x0000, false});
        } else {
            paused_ = true;
        }
        return;
    }
    // Another press of the same key without a release keeps the running deadline. A different key
    // takes the repeat over, even one that gives no word.
    if (!repeatKey_ || !Same(*repeatKey_, key)) {
        repeatKey_ = key;
        nextRepeatUs_ = nowUs + RepeatDelayUs();
    }
    if (Flags() & kAlt) {
        if (const std::optional<int> digit = KeypadDigit(key)) {
            // The remainder keeps the last three digits: 1, 2, 3, 4 gives 1234 % 1000 = 234. A
            // digit held down adds nothing more, because the repeat goes through Translate, where
            // its Alt column is 0.
            altNumber_ = (altNumber_.value_or(0) * 10 + *digit) % 1000;
            return;
        }
    }
    const std::optional<BufferedKey> word = Translate(key, Flags());
    if (!word) return;
    // Insert gives 0x5200 or 0x52E0 and flips the insert state; 0x5230 is the keypad's 0 and does
    // not. Ctrl and Alt words have other high bytes and leave the state alone. Key repeat does not
    // pass here, so holding Insert flips it once.
    if (word->word >> 8 == kScanInsert && (word->word & 0xFF) != '0') {
        Toggle(kInsert);
        insertHeld_ = true;
    }
    Push(*word);
}

void Keyboard::KeyUp(PhysKey key) {
    // Bit 7 marks a release: scan 0x1E reads back as 0x9E.
    port_ = static_cast<uint8_t>(key.scan | 0x80);
    if (repeatKey_ && Same(*repeatKey_, key)) repeatKey_.reset();
    if (Same(key, kLeftShiftKey)) leftShift_ = false;
    if (Same(key, kRightShiftKey)) rightShift_ = false;
    if (Same(key, kLeftCtrlKey)) leftCtrl_ = false;
    if (Same(key, kRightCtrlKey)) rightCtrl_ = false;
    if (Same(key, kLeftAltKey) || Same(key, kRightAltKey)) {
        (key.extended ? rightAlt_ : leftAlt_) = false;
        // The code is pushed when the last Alt goes up, with scan byte 0: 65 becomes 0x0041. Only
        // the low byte counts, so 300 becomes 44.
        if (altNumber_ && !leftAlt_ && !rightAlt_) Push({static_cast<uint16_t>(*altNumber_ & 0xFF), false});
        if (!leftAlt_ && !rightAlt_) altNumber_.reset();
    }
    if (IsLock(key))
        (key.scan == kScanCapsLock ? capsHeld_ : key.scan == kScanNumLock ? numHeld_ : scrollHeld_) = false;
    if (key.scan == kScanInsert) insertHeld_ = false;
}

// Clears the fields directly instead of calling KeyUp, which would push a half-typed Alt code. The
// buffer, the port byte and a pause stay as they are.
void Keyboard::ReleaseAll() {
    leftShift_ = rightShift_ = leftCtrl_ = rightCtrl_ = leftAlt_ = rightAlt_ = false;
    capsHeld_ = numHeld_ = scrollHeld_ = insertHeld_ = false;
    altNumber_.reset();  // a code half typed is no key
    repeatKey_.reset();
}

void Keyboard::Push(BufferedKey key) {
    if (buffer_.size() < kCapacity) buffer_.push_back(key);
}

std::optional<uint16_t> Keyboard::PeekEnhanced() const {
    if (buffer_.empty()) return std::nullopt;
    return buffer_.front().word;
}

std::optional<uint16_t> Keyboard::ReadEnhanced() {
    const std::optional<uint16_t> word = PeekEnhanced();
    if (word) buffer_.erase(buffer_.begin());
    return word;
}

// Not const, because looking already throws words away: those dropped here are lost to the
// enhanced calls as well.
std::optional<uint16_t> Keyboard::PeekStandard() {
    while (!buffer_.empty() && buffer_.front().enhancedOnly) buffer_.erase(buffer_.begin());
    if (buffer_.empty()) return std::nullopt;
    return StandardWord(buffer_.front().word);
}

std::optional<uint16_t> Keyboard::ReadStandard() {
    const std::optional<uint16_t> word = PeekStandard();
    // PeekStandard has just cleared the front, so the first word is the one it returned.
    if (word) buffer_.erase(buffer_.begin());
    return word;
}

uint8_t Keyboard::Flags() const {
    uint8_t f = toggles_;
    if (rightShift_) f |= kRightShift;
    if (leftShift_) f |= kLeftShift;
    if (leftCtrl_ || rightCtrl_) f |= kCtrl;
    if (leftAlt_ || rightAlt_) f |= kAlt;
    return f;
}

// Only the left Ctrl and Alt show here; the right ones are told apart in FlagsEx.
uint8_t Keyboard::HeldFlags() const {
    return static_cast<uint8_t>((leftCtrl_ ? 0x01 : 0) | (leftAlt_ ? 0x02 : 0) | (paused_ ? 0x08 : 0) |
                                (scrollHeld_ ? 0x10 : 0) | (numHeld_ ? 0x20 : 0) | (capsHeld_ ? 0x40 : 0) |
                                (insertHeld_ ? 0x80 : 0));
}

uint16_t Keyboard::FlagsEx() const {
    const uint8_t high = static_cast<uint8_t>((leftCtrl_ ? 0x01 : 0) | (leftAlt_ ? 0x02 : 0) | (rightCtrl_ ? 0x04 : 0) |
                                              (rightAlt_ ? 0x08 : 0) | (scrollHeld_ ? 0x10 : 0) |
                                              (numHeld_ ? 0x20 : 0) | (capsHeld_ ? 0x40 : 0));
    return static_cast<uint16_t>(high << 8 | Flags());
}

// Flags() merges `toggles_` with the held keys, so a Shift, Ctrl or Alt bit let in here would look
// held with no release to clear it.
void Keyboard::SetFlags(uint8_t value) { toggles_ = value & (kScrollLock | kNumLock | kCapsLock | kInsert); }

// A byte after a command is taken as its data whatever its value. Every write, even an unknown
// command, leaves the acknowledge byte in the port in place of the last scan code.
void Keyboard::PortWrite(uint8_t value) {
    if (typematicData_) {
        typematic_ = value & 0x7F;
        typematicData_ = false;
    } else if (commandData_) {
        commandData_ = false;  // the LEDs: nothing to show
    } else if (value == keyboard::kSetTypematic) {
        typematicData_ = true;
    } else if (value == keyboard::kSetLeds) {
        commandData_ = true;
    }
    port_ = keyboard::kAcknowledge;
}

// Bits 5 and 6 give 250 ms to 1 s; the initial 0x2B has 1 there, so 500 ms.
int64_t Keyboard::RepeatDelayUs() const { return ((typematic_ >> 5 & 3) + 1) * 250'000; }

// The rate field: (8 + A) * 2^B * 1/240 s between repeats, 30 to 2 keys a second.
int64_t Keyboard::RepeatPeriodUs() const {
    // For 0x2B, A is 3 and B is 1: 11 * 2 / 240 s, or 91,666 microseconds. Multiplying before
    // dividing keeps the fraction from being lost early.
    return (8 + (typematic_ & 7)) * (int64_t{1} << (typematic_ >> 3 & 3)) * 1'000'000 / 240;
}

// The time returned may already have passed, so a caller that waits for it must allow for that.
std::optional<int64_t> Keyboard::NextRepeatUs() const {
    if (!repeatKey_) return std::nullopt;
    return nextRepeatUs_;
}

void Keyboard::Repeat(int64_t nowUs) {
    if (!repeatKey_ || nowUs < nextRepeatUs_) return;
    // A repeat that came late stays one key: the BIOS never catches up with a burst.
    nextRepeatUs_ = nowUs + RepeatPeriodUs();
    // Translates afresh with the present flags, so pressing Shift during a repeat changes the
    // characters that follow.
    if (const std::optional<BufferedKey> word = Translate(*repeatKey_, Flags())) Push(*word);
}

}  // namespace pc
