// The page in a browser: the VGA's picture on the page's canvas, the keyboard by physical key
// position, the mouse over the canvas, the speaker through Web Audio. The page's script
// (web/site/) holds the canvas, the audio and a queue of input events; this side asks it
// through the small calls below.
//
// A browser runs the program on its one thread between its own events, so every wait here
// gives the thread back (Asyncify keeps the program's stack meanwhile): a program waiting for a
// key sleeps until an event or its own deadline wakes it, and uses next to nothing while it
// waits. A frame renders and sends the canvas only the part of the screen that changed.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "pc/backends/backend.h"
#include "pc/backends/frame_pacer.h"
#include "pc/backends/held_keys.h"
#include "pc/backends/web/web_keymap.h"
#include "pc/hardware/vga.h"
#include "web_events.h"

namespace {

// Sleeps until `ms` have passed or an input event came; 0 only lets the browser run its tasks.
EM_ASYNC_JS(void, web_sleep, (int ms), { await Module.zqPage.sleep(ms); });
// The next input event, or 0 when there is none: its kind, with the key code written into
// `code` (room for `size` bytes) and its numbers into values[0], values[1].
EM_JS(int, web_next_event, (char* code, int size, int* values), {
    const e = Module.zqPage.nextEvent();
    if (!e) return 0;
    stringToUTF8(e.code || "", code, size);
    HEAP32[values >> 2] = e.a || 0;
    HEAP32[(values >> 2) + 1] = e.b || 0;
    return e.kind;
});
// Rows y .. y + rows - 1 of the screen as RGBA bytes, of which columns x .. x + w - 1 changed.
EM_JS(void, web_present, (const uint8_t* rgba, int y, int rows, int x, int w),
      { Module.zqPage.present(HEAPU8.subarray(rgba, rgba + rows * 640 * 4), y, rows, x, w); });
EM_JS(void, web_tone, (double hz), { Module.zqPage.tone(hz); });
EM_JS(void, web_mode, (int graphics), { Module.zqPage.mode(graphics); });

}  // namespace

namespace pc {
namespace {

using Clock = FramePacer::Clock;
// A program that computes for longer than this without waiting gives the browser a turn, so
// the page still answers (scripted runs in virtual time never wait for real).
constexpr auto kLongestBusy = std::chrono::milliseconds(25);
constexpr int kWidth = Vga::kWidth, kHeight = Vga::kHeight, kBytesPerRow = Vga::kBytesPerRow;
constexpr size_t kScreenBytes = static_cast<size_t>(kBytesPerRow) * kHeight;

// 0xAARRGGBB as the canvas takes it: R, G, B, A in memory.
uint32_t CanvasPixel(uint32_t argb) { return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16); }

// The bytes from .. to - 1 of a row of a plane are those that differ from what was shown (from ==
// to when none do).
std::pair<int, int> ChangedBytes(const uint8_t* is, const uint8_t* was) {
    int from = 0, to = kBytesPerRow;
    while (from < to && is[from] == was[from]) ++from;
    while (to > from && is[to - 1] == was[to - 1]) --to;
    return {from, to};
}

class WebBackend final : public Backend {
public:
    explicit WebBackend(const WindowSettings& settings) : settings_(settings) {}
    // The program has ended: the page keeps its last picture, as a screenshot at the end would.
    ~WebBackend() override {
        if (visible_ && shownVersion_ != TheVga().Version()) DrawFrame();
        web_tone(0);
    }

    void Wait(int timeoutMs) override;
    // Nothing signals a page: its waits last until their deadline or input.
    bool WaitsThroughSignals() const override { return false; }
    void Refresh() override;
    // The page's own mouse pointer stands over the canvas for the program's.
    void SetPointer(bool, int, int) override {}
    void Tone(double hz) override { web_tone(hz); }
    void ModeChanged(bool graphics) override;
    void ForgetHeld() override {
        held_.Forget();
        buttons_ = 0;
    }
    // The page, not the program, owns the canvas: nothing to let go of.
    void ProcessEnds() override {}

private:
    bool FramePending() const { return visible_ && shownVersion_ != TheVga().Version(); }
    void DrawFrame();
    void Sleep(int ms);
    bool Deliver();
    bool OnKey(const char* code, bool down);
    bool ReleaseAll();

    WindowSettings settings_;
    // What the canvas shows, as the planes and colours it was drawn from: a frame compares the
    // VGA's with these (an eighth of the bytes of the pixels) and renders only the rows that
    // differ.
    std::array<std::array<uint8_t, kScreenBytes>, 4> shownPlanes_{};
    std::array<uint32_t, 16> shownColours_{};
    bool wholeDue_ = true;
    std::vector<uint32_t> band_;  // the rows of a frame, as the canvas takes them
    bool visible_ = false;
    uint64_t shownVersion_ = 0;
    FramePacer pacer_;
    Clock::time_point lastYield_ = Clock::now();
    HeldKeys held_;
    int buttons_ = 0;
};

void WebBackend::Wait(int timeoutMs) {
    if (Deliver()) return;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    if (timeoutMs <= 0) {
        if (Clock::now() - lastYield_ >= kLongestBusy) Sleep(0);
        Deliver();
        return;
    }
    for (;;) {
        Refresh();
        // A frame held back by the 60 Hz limit is drawn when it falls due, within this wait.
        const int ms = pacer_.SleepMs(deadline, FramePending());
        Sleep(std::max(ms, 0));
        if (Deliver()) return;
        if (Clock::now() >= deadline) return;
    }
}

void WebBackend::Sleep(int ms) {
    web_sleep(ms);
    lastYield_ = Clock::now();
}

void WebBackend::Refresh() {
    if (FramePending() && pacer_.Due()) DrawFrame();
}

// Only the rows that changed are rendered, and of them only the columns that changed go to the
// canvas.
void WebBackend::DrawFrame() {
    const Vga& vga = TheVga();
    shownVersion_ = vga.Version();
    const std::array<uint32_t, 16> colours = vga.Colours();
    const bool whole = std::exchange(wholeDue_, false) || colours != shownColours_;
    shownColours_ = colours;
    int top = kHeight, bottom = 0, left = kBytesPerRow, right = 0;
    for (int p = 0; p < 4; ++p) {
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* is = vga.Plane(p) + static_cast<size_t>(y) * kBytesPerRow;
            uint8_t* was = shownPlanes_[p].data() + static_cast<size_t>(y) * kBytesPerRow;
            const auto [from, to] = whole ? std::pair{0, kBytesPerRow} : ChangedBytes(is, was);
            if (from == to) continue;
            std::copy(is + from, is + to, was + from);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
            left = std::min(left, from);
            right = std::max(right, to);
        }
    }
    if (top >= bottom) return;
    band_.resize(static_cast<size_t>(bottom - top) * kWidth);
    vga.Render(band_.data(), kWidth, top, bottom - top);
    std::transform(band_.begin(), band_.end(), band_.begin(), CanvasPixel);
    web_present(reinterpret_cast<const uint8_t*>(band_.data()), top, bottom - top, left * 8, (right - left) * 8);
}

void WebBackend::ModeChanged(bool graphics) {
    if (graphics == visible_) return;
    visible_ = graphics;
    // A new graphics screen is drawn whole, whatever the canvas showed before.
    if (graphics) wholeDue_ = true;
    if (!graphics) ReleaseAll();
    web_mode(graphics ? 1 : 0);
}

// Hands the page's queued events to the machine; true when something reached the program.
bool WebBackend::Deliver() {
    bool input = false;
    std::array<char, 32> code{};
    std::array<int, 2> values{};
    for (int kind; (kind = web_next_event(code.data(), static_cast<int>(code.size()), values.data())) != kNone;) {
        switch (kind) {
        case kKeyDown:
        case kKeyUp: input |= OnKey(code.data(), kind == kKeyDown); break;
        case kMouseMove:
            input::MouseMove(values[0], values[1]);
            input = true;
            break;
        case kMouseButtons:
            buttons_ = values[0];
            input::MouseButtons(buttons_);
            input = true;
            break;
        case kFocusLost: input |= ReleaseAll(); break;
        default: break;
        }
    }
    return input;
}

// The page leaves out the browser's own repeats; a key is down once until it is up.
bool WebBackend::OnKey(const char* code, bool down) {
    const std::optional<PhysKey> key = PhysKeyFromCode(code, settings_.rightAltIsHangul);
    if (!key) return false;
    return held_.Deliver(*key, down);
}

// Away from the page no key may stay held down in the program.
bool WebBackend::ReleaseAll() {
    const bool any = !held_.Empty() || buttons_ != 0;
    ForgetHeld();
    input::ReleaseHeld();
    return any;
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const WindowSettings& settings) {
    return std::make_unique<WebBackend>(settings);
}

}  // namespace pc
