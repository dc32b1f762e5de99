// The BIOS tick count, milliseconds, delays and the wait for input.
#include "pc/hardware/machine.h"

namespace pc {

uint32_t Ticks() { return TheMachine().TickRead(); }
uint64_t Millis() { return static_cast<uint64_t>(TheMachine().NowUs() / 1000); }
void Delay(unsigned ms) { TheMachine().Delay(int64_t{ms} * 1000); }
bool WaitInput(unsigned timeoutMs) { return TheMachine().WaitInput(int64_t{timeoutMs} * 1000); }

}  // namespace pc
