// Interrupt 0x16 and the console input of DOS, over the machine's keyboard.
#include "pc/hardware/machine.h"

namespace pc {

namespace {
// A key test repeated until it finds a key or `ms` have passed; in between, the wait for input
// sleeps in the host until something comes or the time is up.
bool KeyWithin(unsigned ms, bool (*keyWaiting)()) {
    const uint64_t end = Millis() + ms;
    while (!keyWaiting()) {
        const uint64_t now = Millis();
        if (now >= end) return false;
        WaitInput(static_cast<unsigned>(end - now));
    }
    return true;
}
}  // namespace

namespace bios {
uint16_t ReadKey() { return TheMachine().ReadKey(Machine::Service::kStandard); }
uint16_t ReadKeyEx() { return TheMachine().ReadKey(Machine::Service::kEnhanced); }

bool KeyReady(uint16_t* key) {
    const std::optional<uint16_t> word = TheMachine().TestKey(Machine::Service::kStandard);
    if (word && key) *key = *word;
    return word.has_value();
}

bool KeyReadyWithin(unsigned ms) {
    return KeyWithin(ms, [] { return KeyReady(); });
}

uint8_t ShiftFlags() {
    Machine& m = TheMachine();
    m.BeginKeyboardCall();
    return m.keyboard.Flags();
}

uint16_t ShiftFlagsEx() {
    Machine& m = TheMachine();
    m.BeginKeyboardCall();
    return m.keyboard.FlagsEx();
}
}  // namespace bios

namespace con {
// DOS reads the enhanced keyboard, and shows the gray keys like the keypad's: 0, then the scan code.
int GetCh() {
    Machine& m = TheMachine();
    if (m.conPending) {
        const uint8_t scan = *m.conPending;
        m.conPending.reset();
        return scan;
    }
    const uint16_t word = m.ReadKey(Machine::Service::kEnhanced);
    const uint8_t scan = word >> 8, ascii = word & 0xFF;
    if (ascii != 0 && !(ascii == 0xE0 && scan != 0)) return ascii;
    m.conPending = scan;
    return 0;
}

bool KbHit() {
    Machine& m = TheMachine();
    return m.conPending || m.TestKey(Machine::Service::kEnhanced).has_value();
}

bool KbHitWithin(unsigned ms) { return KeyWithin(ms, KbHit); }

void FlushKeys() {
    Machine& m = TheMachine();
    m.keyboard.Flush();
    m.conPending.reset();
}
}  // namespace con

}  // namespace pc
