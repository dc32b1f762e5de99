// The I/O ports the programs use beside the VGA's: the timer's channel 2 with the speaker gate,
// and the keyboard controller's data port.
#include "pc/hardware/ports.h"

#include "pc/hardware/machine.h"

namespace pc::detail {

uint8_t InMachine(uint16_t port) {
    Machine& m = TheMachine();
    if (port == keyboard::kData) return m.keyboard.PortRead();
    if (port == timer::kChannel2 || port == speaker::kControl) return m.speaker.In(port);
    return 0xFF;
}

void OutMachine(uint16_t port, uint8_t value) {
    Machine& m = TheMachine();
    if (port == timer::kChannel2 || port == timer::kCommand || port == speaker::kControl)
        m.SpeakerOut(port, value);
    else if (port == keyboard::kData)
        m.keyboard.PortWrite(value);
}

}  // namespace pc::detail
