// The one machine of this process: its settings, backend, keyboard, script, clock, speaker,
// mouse and memory, and the ways a program waits on it.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/backends/backend.h"
#include "pc/backends/keyscript.h"
#include "pc/hardware/keyboard.h"
#include "pc/hardware/memory.h"
#include "pc/hardware/speaker.h"
#include "pc/host/config.h"
#include "pc/host/memfile.h"
#include "pc/host/wav.h"
#include "pc/pc.h"

namespace pc {

// The environment entries that carry the state file's name and the shared blocks to a child.
inline constexpr const char* kStateVariable = "PC_STATE";
inline constexpr const char* kBlocksVariable = "PC_BLOCKS";

struct MouseState {
    bool present = true;
    bool active = false;  // the program has reset the driver, so it follows the mouse
    int x = 320, y = 240, buttons = 0;
    int shown = -1;        // the driver's show counter: the pointer shows at 0
    bool changed = false;  // moved or clicked since the program last read it
    int pressed = 0;       // buttons pressed since the program last read them: a press and its
                           // release that came together are still a click
    bool polled = false;   // the last read took no script step, so the next one may
};

// The key script: its tokens as given (the programs this one starts get them), its steps and how
// far it has come.
struct Script {
    std::vector<std::string> tokens;
    std::vector<ScriptStep> steps;
    size_t position = 0;   // the next step
    int64_t resumeUs = 0;  // a wait step holds the script until then
};

// What passes between this process and the pc programs it was started by or starts.
struct Handover {
    std::string baseDir;     // relative file names of the run are taken from here
    MemFile stateFile;       // the script position shared with parent and children
    bool childOfPc = false;  // started by a pc program that gave us its state
    int64_t wavSamples = 0;  // how far the WAV file that the parent began has come
    // The display went away under this program or under a child: a parent that never opened a
    // window hears of it from the child alone.
    bool displayLost = false;
    // This program or a child showed a window: the display is the session's, to be watched.
    bool displayUsed = false;
};

struct ToneChange {
    int64_t us;
    double hz;
};

class Machine {
public:
    Machine(const Config& config, std::unique_ptr<Backend> backend);

    // ---- time ----
    int64_t NowUs() const;
    void SetNowUs(int64_t us);
    uint32_t TickCount() const;
    // The tick count as a program watching it sees it: a read that finds the count unchanged
    // since the last read lets a millisecond pass, so a loop waiting for the next tick neither
    // spins nor (in virtual time) waits for ever.
    uint32_t TickRead();
    // One wait of the host until `untilUs` (virtual time: the clock jumps there), or less when
    // host input comes or, in real time on a host whose wait goes on through signals, after a
    // tenth of a second at most; pumps the backend's events, repeats a held key, refreshes the
    // window, hears signals.
    void WaitUntil(int64_t untilUs);
    // The short idle of a poll that found nothing: 1 ms (in real time slept a few at a time, or
    // not at all when the program waits in between).
    void IdlePoll();
    void Delay(int64_t us);

    // ---- keyboard calls ----
    // Every keyboard service starts here: the watchdog hears the program, a pause holds it.
    void BeginKeyboardCall();
    // The program waits for a key and the buffer has none for it: the script's next step, or
    // the host's input.
    void WaitForKey();
    // Runs the script where the program waits for a key (kKey) or polls the mouse (kMouse).
    // True when a key or a mouse step was delivered.
    enum class Point { kKey, kMouse };
    bool Feed(Point point);

    // The keyboard services: a blocking read, and a test that looks without taking.
    enum class Service { kStandard, kEnhanced };
    uint16_t ReadKey(Service service);
    std::optional<uint16_t> TestKey(Service service);
    // Waits up to `us` for a key or a change of the mouse.
    bool WaitInput(int64_t us);
    // The mouse driver's read (service 3): a poll that may take a mouse step of the script.
    int MouseRead(int* x, int* y);

    // ---- input from the backend or the script ----
    void KeyDown(PhysKey key) { keyboard.KeyDown(key, NowUs()); }
    void KeyUp(PhysKey key) { keyboard.KeyUp(key); }
    void MouseTo(int x, int y);
    void MouseButtons(int buttons);
    void UpdatePointer();
    // The host will not tell of the releases: every key and button is let go, without repeat.
    void ReleaseHeld();

    // ---- screen ----
    // The video mode changed to graphics or text: the backend shows the window or the terminal.
    void ModeChanged(bool graphics);

    // ---- speaker ----
    void SpeakerOut(uint16_t port, uint8_t value);

    // ---- process ----
    // Around a child started through the DOS layer: it goes on with the script, the clock, the
    // buffer and the WAV file where this program stands, and this one goes on after it.
    std::vector<std::string> ChildEnvironment();
    void SuspendForChild();
    void ResumeAfterChild();
    // While the child runs: see process::WhileChildRuns.
    int WhileChildRuns();
    // A hang-up, SIGTERM or Ctrl-C came: SessionLost(that signal).
    void CheckSignals();
    // The session ended under the program, by `signal` or (0) as the display went away. The
    // program's children hear of it first and have a second to end while the program's rescue
    // runs; then what is left of them is killed, and the program ends with 128 + signal (1 when
    // the display went away).
    [[noreturn]] void SessionLost(int signal);
    [[noreturn]] void End(int status);
    // The end-of-process work: PC_SHOT, the WAV file, the script position for the parent.
    void Finish();
    bool Finished() const { return finished_; }
    std::string Resolve(const std::string& path) const;  // relative to where the run started
    void Screenshot(const std::string& file) const;

    Config config;
    Program program{"pc", 0};
    std::unique_ptr<Backend> backend;
    Keyboard keyboard;
    Speaker speaker;
    WavWriter wav;
    Memory memory;
    MouseState mouse;
    uint8_t videoMode = 3;
    std::optional<uint8_t> conPending;  // the scan code getch gives after an extended key's 0
    bool testing = false;               // ends throw testing::Ended instead of ending the process
    std::vector<ToneChange> tones;      // kept while testing

    Script script;
    Handover handover;

private:
    void PressScriptKey(const ScriptStep& step);
    void ReleaseScriptModifiers();
    void CheckWatchdog();
    void WaitInKeyboardCall(int64_t untilUs);

    int64_t virtualUs_ = 0;
    std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();
    int64_t realBaseUs_ = 0;
    uint32_t lastTickRead_ = 0xFFFFFFFF;
    int64_t lastKeyboardCallUs_ = 0;
    bool lastTestEmpty_ = false;  // the last key test found the buffer empty
    int64_t idleDebtUs_ = 0;      // real time: polls' idles not yet slept
    uint8_t scriptModifiers_ = 0;
    double hz_ = 0;
    bool wavSuspended_ = false;
    bool finished_ = false;
};

// The state a program hands to the programs it starts, and they back to it, as text: the
// clock, the script's tokens and position, the keyboard buffer, how far the WAV file has come.
std::string SaveState(const Machine& m);
// Takes over the clock, position and buffer (the tokens are read at start with StateTokens).
void LoadState(const std::string& text, Machine* m);
std::vector<std::string> StateTokens(const std::string& text);

// The machine; without Boot a headless one in virtual time with an empty script.
Machine& TheMachine();
// Puts a new machine in place of the old one.
Machine& InstallMachine(const Config& config, std::unique_ptr<Backend> backend);

}  // namespace pc
