// The I/O ports the programs use beside the VGA's: the timer's channel 2 with the speaker gate,
// and the keyboard controller's data port.
#include "pc/machine.h"

namespace pc::detail {

uint8_t InMachine(uint16_t port) {
    Machine& m = TheMachine();
    if (port == 0x60) return m.keyboard.PortRead();
    if (port == 0x42 || port == 0x61) return m.speaker.In(port);
    return 0xFF;
}

void OutMachine(uint16_t port, uint8_t value) {
    Machine& m = TheMachine();
    if (port == 0x42 || port == 0x43 || port == 0x61)
        m.SpeakerOut(port, value);
    else if (port == 0x60)
        m.keyboard.PortWrite(value);
}

}  // namespace pc::detail
