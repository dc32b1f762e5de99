// A program that waits for Esc in one of the ways the programs wait.
//   read    a blocking BIOS read
//   poll    a loop of key tests
//   blink   the editor's focus-rectangle loop: 100 key tests, then a drawing step
//   ticks   a loop of key tests that also watches the tick count, as HAN's cursor does
//   mouse   the launcher's main loop: a mouse read and a key test
#include <cstring>

#include "pc/pc.h"

int main(int argc, char** argv) {
    pc::Boot(argc, argv, {"idle_waiter", 0x011B});
    const char* how = argc > 1 ? argv[1] : "read";
    pc::bios::SetVideoMode(0x12);
    if (std::strcmp(how, "read") == 0) {
        pc::bios::ReadKey();
    } else if (std::strcmp(how, "poll") == 0) {
        while (!pc::bios::KeyReady()) {}
    } else if (std::strcmp(how, "blink") == 0) {
        for (uint8_t phase = 0;; phase ^= 0xFF) {
            int polls = 0;
            while (polls < 100 && !pc::bios::KeyReady()) ++polls;
            if (polls < 100) break;
            pc::PokeB(0xA000, 0, phase);
        }
    } else if (std::strcmp(how, "ticks") == 0) {
        uint32_t last = pc::Ticks();
        while (!pc::bios::KeyReady())
            if (pc::Ticks() - last >= 7) last = pc::Ticks();
    } else if (std::strcmp(how, "mouse") == 0) {
        pc::mouse::Reset();
        int x, y;
        while (pc::mouse::Read(&x, &y) == 0 && !pc::bios::KeyReady()) {}
    }
    return 0;
}
