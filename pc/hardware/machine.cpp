#include "pc/hardware/machine.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "pc/backends/headless/headless.h"
#include "pc/hardware/vga.h"
#include "pc/services/dos.h"
#include "pc/services/dos_job.h"
#include "pc/testing.h"

namespace pc {
namespace {

constexpr int64_t kPollUs = 1000;              // how long a poll that found nothing idles
constexpr int64_t kIdleSliceUs = 20000;        // real time: the idles slept in one piece
constexpr int64_t kWatchdogUs = 600'000'000;   // virtual time without a keyboard call
constexpr int64_t kHostInputWaitUs = 100'000;  // virtual time: one wait for the host's input
constexpr int64_t kNoDeadlineUs = std::numeric_limits<int64_t>::max();
// Real time: the longest single wait of a host whose wait goes on through signals, so that a
// hang-up or SIGTERM is heard soon.
constexpr int64_t kLongestWaitUs = 100'000;

// A wait of `us` as the backend takes it: whole milliseconds, rounded up, as far as an int
// counts them.
int WaitMs(int64_t us) {
    if (us <= 0) return 0;
    return static_cast<int>(std::min<int64_t>(us / 1000 + (us % 1000 != 0), std::numeric_limits<int>::max()));
}

// How long the programs this one started have to end after the session ended.
constexpr auto kChildrenGrace = std::chrono::seconds(1);

volatile sig_atomic_t gSignal = 0;

void OnSignal(int sig) { gSignal = sig; }

void (*gRescue)() = nullptr;

std::optional<Machine>& Slot() {
    static std::optional<Machine> slot;
    return slot;
}

std::string gArgv0;

struct ModifierKey {
    uint8_t bit;
    PhysKey key;
};
constexpr ModifierKey kModifierKeys[] = {
    {kLeftShift, kLeftShiftKey}, {kRightShift, kRightShiftKey}, {kCtrl, kLeftCtrlKey}, {kAlt, kLeftAltKey}};

[[noreturn]] void BadSetting(const Program& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
    std::exit(2);
}

}  // namespace

Machine::Machine(const Config& c, std::unique_ptr<Backend> b) : config(c), backend(std::move(b)) {
    mouse.present = config.mouse;
    videoMode = config.videoMode;
    std::error_code error;
    handover.baseDir = std::filesystem::current_path(error).string();
}

Machine& TheMachine() {
    std::optional<Machine>& slot = Slot();
    if (!slot) {
        Config config;
        config.hasScript = true;
        slot.emplace(config, MakeHeadlessBackend(false));
    }
    return *slot;
}

Machine& InstallMachine(const Config& config, std::unique_ptr<Backend> backend) {
    std::optional<Machine>& slot = Slot();
    slot.reset();
    slot.emplace(config, std::move(backend));
    return *slot;
}

// ---- Time -------------------------------------------------------------------------------------

int64_t Machine::NowUs() const {
    if (config.virtualTime) return virtualUs_;
    const auto elapsed = std::chrono::steady_clock::now() - realStart_;
    return realBaseUs_ + std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

void Machine::SetNowUs(int64_t us) {
    if (config.virtualTime)
        virtualUs_ = us;
    else
        realBaseUs_ += us - NowUs();
}

uint32_t Machine::TickCount() const { return static_cast<uint32_t>(NowUs() * 182065 / 10'000'000'000); }

uint32_t Machine::TickRead() {
    uint32_t t = TickCount();
    if (t == lastTickRead_) {
        IdlePoll();
        t = TickCount();
    }
    lastTickRead_ = t;
    return t;
}

void Machine::CheckWatchdog() {
    if (config.virtualTime && virtualUs_ - lastKeyboardCallUs_ >= kWatchdogUs) End(124);
}

void Machine::WaitUntil(int64_t untilUs) {
    CheckSignals();
    // A held key repeats on time within the wait.
    int64_t wake = untilUs;
    if (const std::optional<int64_t> repeat = keyboard.NextRepeatUs())
        wake = std::min(wake, std::max(*repeat, NowUs()));
    if (config.virtualTime) {
        virtualUs_ = std::max(virtualUs_, wake);
        backend->Wait(0);
        CheckWatchdog();
    } else {
        const int64_t longest = backend->WaitsThroughSignals() ? kLongestWaitUs : kNoDeadlineUs;
        const int ms = WaitMs(std::min(wake - NowUs(), longest));
        backend->Wait(ms);
        // Having waited, the program's polls owe no idle time any more.
        if (ms > 0) idleDebtUs_ = 0;
    }
    keyboard.Repeat(NowUs());
    backend->Refresh();
    CheckSignals();
}

// A program waiting in a keyboard call is heard from all the while.
void Machine::WaitInKeyboardCall(int64_t untilUs) {
    lastKeyboardCallUs_ = std::max(lastKeyboardCallUs_, untilUs);
    WaitUntil(untilUs);
}

void Machine::IdlePoll() {
    if (config.virtualTime) {
        WaitUntil(NowUs() + kPollUs);
        return;
    }
    // In real time a run of polls sleeps its idles in slices of a few: the loop keeps its pace
    // with a fraction of the wake-ups. The polls in between do not ask the host: the sleep wakes
    // as soon as input comes, so nothing waits longer for it, and a window's event pump is the
    // dearest part of a poll.
    idleDebtUs_ += kPollUs;
    if (idleDebtUs_ < kIdleSliceUs) {
        CheckSignals();
        keyboard.Repeat(NowUs());
        return;
    }
    const int64_t debt = idleDebtUs_;
    idleDebtUs_ = 0;
    WaitUntil(NowUs() + debt);
}

void Machine::Delay(int64_t us) {
    const int64_t until = NowUs() + us;
    do WaitUntil(until);
    while (NowUs() < until);
}

// ---- Keyboard calls and the script ------------------------------------------------------------

void Machine::BeginKeyboardCall() {
    lastKeyboardCallUs_ = NowUs();
    CheckSignals();
    while (keyboard.Paused()) WaitForKey();
}

void Machine::WaitForKey() {
    if (Feed(Point::kKey)) return;
    const int64_t now = NowUs();
    if (config.hasScript && now < script.resumeUs) {
        WaitInKeyboardCall(script.resumeUs);
    } else if (config.virtualTime) {
        // A window in virtual time: only the host can bring the key, in its own time.
        backend->Wait(static_cast<int>(kHostInputWaitUs / 1000));
        keyboard.Repeat(NowUs());
        CheckSignals();
    } else {
        // Only input ends a blocking read (or a held key's next repeat).
        WaitUntil(kNoDeadlineUs);
    }
    lastKeyboardCallUs_ = NowUs();
}

bool Machine::Feed(Point point) {
    if (!config.hasScript) return false;
    if (point == Point::kKey) ReleaseScriptModifiers();
    for (;;) {
        if (NowUs() < script.resumeUs) return false;
        if (script.position >= script.steps.size()) {
            if (point == Point::kKey) End(124);
            return false;
        }
        const ScriptStep& step = script.steps[script.position];
        switch (step.kind) {
        case ScriptStep::kShot:
            ++script.position;
            Screenshot(step.file);
            break;
        case ScriptStep::kWait:
            ++script.position;
            script.resumeUs = NowUs() + int64_t{step.waitMs} * 1000;
            break;
        case ScriptStep::kMouse:
            ++script.position;
            ReleaseScriptModifiers();
            MouseTo(step.x, step.y);
            MouseButtons(step.buttons);
            // The program has not seen this step yet: its next mouse read must not take another.
            mouse.polled = false;
            return true;
        case ScriptStep::kKey:
            if (point != Point::kKey) return false;
            ++script.position;
            PressScriptKey(step);
            return true;
        }
    }
}

std::optional<uint16_t> Machine::TestKey(Service service) {
    const auto look = [&] { return service == Service::kStandard ? keyboard.PeekStandard() : keyboard.PeekEnhanced(); };
    BeginKeyboardCall();
    std::optional<uint16_t> word = look();
    if (!word) {
        // A second look in a row means the program waits: the script's next key comes now.
        if (lastTestEmpty_)
            Feed(Point::kKey);
        else
            ReleaseScriptModifiers();
        word = look();
        if (!word) {
            IdlePoll();
            word = look();
        }
    }
    lastTestEmpty_ = !word;
    return word;
}

uint16_t Machine::ReadKey(Service service) {
    BeginKeyboardCall();
    for (;;) {
        const std::optional<uint16_t> word =
            service == Service::kStandard ? keyboard.ReadStandard() : keyboard.ReadEnhanced();
        if (word) {
            lastTestEmpty_ = false;
            return *word;
        }
        WaitForKey();
    }
}

bool Machine::WaitInput(int64_t us) {
    BeginKeyboardCall();
    const int64_t deadline = NowUs() + us;
    for (;;) {
        if (!keyboard.Empty() || (mouse.active && mouse.changed)) return true;
        if (Feed(Point::kKey)) continue;
        const int64_t now = NowUs();
        if (now >= deadline) return false;
        const bool scriptWaits = config.hasScript && script.resumeUs > now;
        WaitInKeyboardCall(scriptWaits ? std::min(deadline, script.resumeUs) : deadline);
    }
}

int Machine::MouseRead(int* x, int* y) {
    CheckSignals();
    const bool fed = mouse.polled && Feed(Point::kMouse);
    if (!fed && !mouse.changed) IdlePoll();
    mouse.polled = !fed;
    mouse.changed = false;
    *x = mouse.x;
    *y = mouse.y;
    return mouse.buttons | std::exchange(mouse.pressed, 0);
}

// The modifiers of a scripted key stay held until the program next waits for a key.
void Machine::PressScriptKey(const ScriptStep& step) {
    ReleaseScriptModifiers();
    for (const ModifierKey& m : kModifierKeys)
        if (step.modifiers & m.bit) KeyDown(m.key);
    scriptModifiers_ = step.modifiers;
    KeyDown(step.key);
    KeyUp(step.key);
}

void Machine::ReleaseScriptModifiers() {
    for (const ModifierKey& m : kModifierKeys)
        if (scriptModifiers_ & m.bit) KeyUp(m.key);
    scriptModifiers_ = 0;
}

// ---- Mouse and speaker ------------------------------------------------------------------------

void Machine::MouseTo(int x, int y) {
    x = std::clamp(x, 0, 639);
    y = std::clamp(y, 0, 479);
    if (x == mouse.x && y == mouse.y) return;
    mouse.x = x;
    mouse.y = y;
    mouse.changed = true;
    UpdatePointer();
}

void Machine::MouseButtons(int buttons) {
    if (buttons == mouse.buttons) return;
    mouse.pressed |= buttons & ~mouse.buttons;
    mouse.buttons = buttons;
    mouse.changed = true;
}

void Machine::ReleaseHeld() {
    keyboard.ReleaseAll();
    scriptModifiers_ = 0;
    MouseButtons(0);
    backend->ForgetHeld();
}

void Machine::ModeChanged(bool graphics) {
    if (graphics && config.window) handover.displayUsed = true;
    backend->ModeChanged(graphics);
}

void Machine::UpdatePointer() { backend->SetPointer(mouse.present && mouse.shown >= 0, mouse.x, mouse.y); }

void Machine::SpeakerOut(uint16_t port, uint8_t value) {
    const std::optional<double> hz = speaker.Out(port, value);
    if (!hz) return;
    const int64_t now = NowUs();
    wav.Render(now, hz_);
    hz_ = *hz;
    backend->Tone(hz_);
    if (testing) tones.push_back({now, hz_});
}

// ---- The end ----------------------------------------------------------------------------------

void Machine::CheckSignals() {
    if (gSignal) SessionLost(gSignal);
}

void Machine::SessionLost(int signal) {
    if (signal == 0) handover.displayLost = true;
    const auto childrenEnd = std::chrono::steady_clock::now() + kChildrenGrace;
    dos::job::Tell(signal);
    // A second loss while the rescue runs (another signal) must not start it again.
    if (void (*rescue)() = std::exchange(gRescue, nullptr)) rescue();
    dos::job::End(childrenEnd);
    End(signal != 0 ? 128 + signal : 1);
}

void Machine::End(int status) {
    if (testing) throw testing::Ended{status};
    std::exit(status);
}

std::string Machine::Resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/' || handover.baseDir.empty()) return path;
    return handover.baseDir + "/" + path;
}

void Machine::Screenshot(const std::string& file) const {
    const std::string path = Resolve(file);
    if (!pc::Screenshot(path.c_str()))
        std::fprintf(stderr, "%s: cannot write the screenshot %s\n", program.name, path.c_str());
}

void Machine::Finish() {
    if (finished_) return;
    finished_ = true;
    if (!config.shot.empty()) Screenshot(config.shot);
    wav.Render(NowUs(), hz_);
    wav.Close();
    backend->Tone(0);
    backend->ProcessEnds();
    if (handover.childOfPc) handover.stateFile.Write(SaveState(*this));
}

// ---- Input from the backend -------------------------------------------------------------------

namespace input {
void KeyDown(PhysKey key) { TheMachine().KeyDown(key); }
void KeyUp(PhysKey key) { TheMachine().KeyUp(key); }
void MouseMove(int x, int y) { TheMachine().MouseTo(x, y); }
void MouseButtons(int buttons) { TheMachine().MouseButtons(buttons); }
void CloseRequested() {
    Machine& m = TheMachine();
    if (m.program.quitKey) m.keyboard.Push({m.program.quitKey, false});
}
void ReleaseHeld() { TheMachine().ReleaseHeld(); }
void DisplayLost() {
    Machine& m = TheMachine();
    // Found by the end-of-process work itself: the process is already ending, and may not exit twice.
    if (m.Finished()) std::_Exit(1);
    m.SessionLost(0);
}
}  // namespace input

// ---- Start ------------------------------------------------------------------------------------

void Boot(int argc, char** argv, const Program& program) {
    if (argc > 0 && argv[0]) gArgv0 = argv[0];
    Config config;
    if (auto error = ReadConfig([](const char* name) { return std::getenv(name); }, &config))
        BadSetting(program, *error);

    // A parent pc program hands on its script, clock and buffer through the state file.
    MemFile stateFile;
    std::string state;
    if (const char* name = std::getenv(kStateVariable); name && *name) {
        stateFile = MemFile::Open(name);
        if (stateFile.Valid()) state = stateFile.Read();
    }
    const bool child = !state.empty();
    std::vector<std::string> tokens;
    std::vector<ScriptStep> steps;
    if (child) {
        tokens = StateTokens(state);
        std::vector<ScriptToken> parsed;
        for (const std::string& t : tokens) parsed.push_back({t, 1, static_cast<int>(parsed.size()) + 1});
        if (auto error = ParseScript(parsed, false, &steps)) BadSetting(program, "the parent's script: " + *error);
    } else {
        const std::vector<ScriptToken> parsed = Tokenize(config.script, config.scriptHasComments);
        if (auto error = ParseScript(parsed, config.scriptHasComments, &steps))
            BadSetting(program, config.scriptOrigin + ": " + *error);
        for (const ScriptToken& t : parsed) tokens.push_back(t.text);
    }

    std::unique_ptr<Backend> backend;
    if (config.window) {
        backend = MakeWindowBackend({config.scale, config.volume, config.rightAltIsHangul, program.window});
        if (!backend) std::exit(1);
    } else {
        backend = MakeHeadlessBackend(!config.virtualTime);
    }

    // Made before the end-of-process work is registered, so that it is still there for it.
    Machine& m = InstallMachine(config, std::move(backend));
    m.program = program;
    m.script.tokens = std::move(tokens);
    m.script.steps = std::move(steps);
    m.handover.stateFile = std::move(stateFile);
    m.handover.childOfPc = child;
    if (child) LoadState(state, &m);
    if (const char* blocks = std::getenv(kBlocksVariable)) m.memory.AdoptShared(blocks);
    // What the parent handed on belongs to this process alone; its children get it anew.
    unsetenv(kStateVariable);
    unsetenv(kBlocksVariable);

    if (m.videoMode == 0x12) {
        TheVga().SetMode(0x12);
        m.ModeChanged(true);
    }
    if (!config.window && !config.audioWav.empty() && !m.wav.Open(m.Resolve(config.audioWav), m.handover.wavSamples))
        std::fprintf(stderr, "%s: cannot write %s\n", program.name, config.audioWav.c_str());

    std::atexit([] { TheMachine().Finish(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

void Exit(int status) { TheMachine().End(status); }

void OnSessionLost(void (*rescue)()) { gRescue = rescue; }

const char* ProgramPath() {
    static std::string path;
    if (path.empty()) {
        namespace fs = std::filesystem;
        std::error_code error;
        // Through PATH argv[0] has no directory: then the executable's own name stands in.
        fs::path host = gArgv0.find('/') != std::string::npos ? fs::absolute(gArgv0, error).lexically_normal()
                                                              : fs::read_symlink("/proc/self/exe", error);
        path = dos::DosPath(host.string());
    }
    return path.c_str();
}

}  // namespace pc
