// Interrupt 0x10's mode and adapter services, answering for the adapter PC_ADAPTER names.
#include "pc/hardware/machine.h"
#include "pc/hardware/vga.h"

namespace pc::bios {

uint8_t VideoMode() { return TheMachine().videoMode; }

void SetVideoMode(uint8_t mode) {
    Machine& m = TheMachine();
    m.videoMode = mode;
    TheVga().SetMode(mode);
    m.ModeChanged(TheVga().Graphics());
}

// A VGA answers with code 8 (analog colour display), a monochrome VGA with 7; an EGA and older
// adapters do not know the function and leave AL as it was.
uint8_t DisplayCombination(uint8_t* activeCode) {
    const Adapter adapter = TheMachine().config.adapter;
    if (adapter != Adapter::kVga && adapter != Adapter::kMono) return 0x00;
    if (activeCode) *activeCode = adapter == Adapter::kVga ? 8 : 7;
    return 0x1A;
}

// BH comes back 0 for a colour and 1 for a monochrome display; without an EGA it stays as given.
uint8_t EgaInfo(uint8_t bh) {
    switch (TheMachine().config.adapter) {
    case Adapter::kNone: return bh;
    case Adapter::kMono: return 1;
    default: return 0;
    }
}

}  // namespace pc::bios
