// Hooks for unit tests of code that runs on the machine (text engines, programs' modules).
//
//   pc::testing::Reset("Enter Alt-X");   // a fresh machine: headless, virtual time from 0, this
//                                        // key script, a fresh VGA in text mode
//   ... call the code under test ...
//   EXPECT_THROW(..., pc::testing::Ended);  // the script ran out, or the code called pc::Exit
//
// After Reset the machine behaves as in a headless run, except that the end of the script (the
// next keyboard call that waits with no step left) and pc::Exit throw testing::Ended instead of
// ending the process, and that the speaker's tones are recorded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/host/config.h"

namespace pc::testing {

struct Ended {
    int status;  // 124 when the script ran out, else the status given to pc::Exit
};

struct Options {
    Adapter adapter = Adapter::kVga;  // as PC_ADAPTER
    bool mouse = true;                // as PC_MOUSE
    uint8_t videoMode = 3;            // as PC_VIDEO_MODE
    uint16_t quitKey = 0;             // the program's quit key, given when the window is closed
};

// A bad script throws std::invalid_argument with the message a program would print.
void Reset(const char* script = "", const Options& options = {});

struct Tone {
    uint64_t ms;  // when the speaker changed, in milliseconds since Reset
    double hz;    // the tone from then on, 0 for silence
};
std::vector<Tone> Tones();

// The script's steps not yet taken (a "text" token counts one step per character).
size_t StepsLeft();

}  // namespace pc::testing
