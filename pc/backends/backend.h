// Between the machine (keyboard, time, mouse, speaker state) and the backend that shows the
// screen and brings the host's input: the window (SDL's, or the page's canvas in a browser) or
// the headless runner.
#pragma once
#include <cstdint>
#include <memory>

#include "pc/pc.h"

namespace pc {

// A physical key of the PC keyboard: its set-1 scan code, with `extended` for the keys that
// send an E0 prefix (gray arrows, Insert/Delete/Home/End/PgUp/PgDn block, right Ctrl/Alt,
// keypad Enter and /). Pause and the Han/Eng key have codes of their own here.
struct PhysKey {
    uint8_t scan = 0;
    bool extended = false;
};
inline constexpr uint8_t kScanPause = 0x45;   // with extended = true
inline constexpr uint8_t kScanHangul = 0xF2;  // with extended = true (LANG1)

// What a backend delivers into the machine.
namespace input {
void KeyDown(PhysKey key);  // the host's own auto-repeat is not delivered: pc/ repeats keys
void KeyUp(PhysKey key);
void MouseMove(int x, int y);    // screen pixels 0..639, 0..479
void MouseButtons(int buttons);  // bit 0 left, bit 1 right, bit 2 middle
void CloseRequested();           // the window's close button: the program's quit key
void ReleaseHeld();              // the window lost the keyboard and mouse: nothing stays held
// The display went away under the window: the program ends as a session that ended (status 1).
[[noreturn]] void DisplayLost();
}  // namespace input

class Backend {
public:
    virtual ~Backend() = default;
    // Waits up to timeoutMs (0: only looks) for host input and delivers it through input::.
    // Returns early when input came.
    virtual void Wait(int timeoutMs) = 0;
    // Whether a wait goes on through the process's signals (a hang-up, SIGTERM): then the
    // machine asks for short waits only, so that it hears a signal soon.
    virtual bool WaitsThroughSignals() const { return true; }
    // Shows the VGA's picture when it changed since the last frame, at most 60 frames a second
    // (a frame due later is shown by a later call).
    virtual void Refresh() = 0;
    // The mouse pointer, drawn over the picture (never into video memory).
    virtual void SetPointer(bool shown, int x, int y) = 0;
    // The speaker: a square wave of `hz`, or silence for 0.
    virtual void Tone(double hz) = 0;
    // The video mode changed: graphics (show the window) or text (the terminal is the screen).
    virtual void ModeChanged(bool graphics) = 0;
    // The machine let go of every key and button (another program takes the keyboard): what
    // was delivered as held down is up now, and its release, if it ever comes, is nothing new.
    virtual void ForgetHeld() = 0;
    // The process ends: what the backend holds of the host is left for the end to close.
    virtual void ProcessEnds() = 0;
    // A program this one started showed its window on the display this one has shown none on:
    // from now on the display's going away ends this program too (input::DisplayLost), while its
    // children run. Only the window backend has a display to watch.
    virtual void WatchDisplay() {}
};

struct WindowSettings {
    int scale = 0;                  // PC_SCALE; 0 picks the largest whole factor that fits
    int volume = 50;                // PC_VOLUME, 0..100
    bool rightAltIsHangul = false;  // PC_HANGUL_KEY=ralt, for keyboards that send Right Alt
    WindowIdentity identity = {};   // the program's
};
// The window backend of the platform: SDL's window, or the page's canvas in a browser; nullptr
// (after one clear line on stderr) when no display is named. SDL's window opens when the program
// first goes to graphics; a display that cannot be opened then ends the program as one that went
// away (input::DisplayLost).
std::unique_ptr<Backend> MakeWindowBackend(const WindowSettings& settings);

}  // namespace pc
