// The I/O ports the programs use: the VGA's registers, the timer's channel 2 with the speaker
// gate, and the keyboard controller's data port.
#include "pc/machine.h"
#include "pc/vga.h"

namespace pc {
namespace {

bool IsVga(uint16_t port) {
    return (port >= vga::kAttributeController && port <= vga::kGraphicsData) || port == vga::kInputStatus;
}

}  // namespace

uint8_t In(uint16_t port) {
    Machine& m = TheMachine();
    if (IsVga(port)) return TheVga().In(port);
    if (port == 0x60) return m.keyboard.PortRead();
    if (port == 0x42 || port == 0x61) return m.speaker.In(port);
    return 0xFF;
}

void Out(uint16_t port, uint8_t value) {
    Machine& m = TheMachine();
    if (IsVga(port))
        TheVga().Out(port, value);
    else if (port == 0x42 || port == 0x43 || port == 0x61)
        m.SpeakerOut(port, value);
    else if (port == 0x60)
        m.keyboard.PortWrite(value);
}

void OutW(uint16_t port, uint16_t value) {
    Out(port, static_cast<uint8_t>(value));
    Out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace pc
