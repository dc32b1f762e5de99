// The window: the VGA's picture scaled by a whole factor, the keyboard as a PC keyboard, the
// mouse, the speaker. Frames are drawn only when the picture (or the pointer) changed, at most
// 60 a second, and never wait for the display's refresh, so the program is never held up.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/pc.h"
#include "pc/sdl_keymap.h"
#include "pc/sdl_speaker.h"
#include "pc/vga.h"

namespace pc {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameInterval = std::chrono::microseconds(1'000'000 / 60);
constexpr int kWidth = Vga::kWidth, kHeight = Vga::kHeight;

// The mouse pointer: 'X' its black outline, '.' its white body, the hot spot at the top left.
constexpr std::array<const char*, 19> kPointerPicture{
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.........X",
    "X......XXXXX",
    "X...X..X",
    "X..XX..X",
    "X.X  X..X",
    "XX   X..X",
    "X     X..X",
    "      X..X",
    "       XX",
};

void DrawPointer(uint32_t* pixels, size_t pitch, int x, int y) {
    for (int row = 0; row < static_cast<int>(kPointerPicture.size()); ++row) {
        const int py = y + row;
        if (py < 0 || py >= kHeight) continue;
        const char* line = kPointerPicture[row];
        for (int col = 0; line[col] != '\0'; ++col) {
            const int px = x + col;
            if (px < 0 || px >= kWidth || line[col] == ' ') continue;
            pixels[py * pitch + px] = line[col] == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}

struct Pointer {
    bool shown = false;
    int x = 0, y = 0;
};

bool SamePointer(const Pointer& a, const Pointer& b) {
    return a.shown == b.shown && (!a.shown || (a.x == b.x && a.y == b.y));
}

const char* ProgramName() { return program_invocation_short_name; }

// "zq2-20240131-235959.png" in the current directory, never over an earlier shot.
std::string ScreenshotName() {
    std::string prefix = ProgramName();
    prefix = prefix.substr(0, prefix.find('.'));
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = prefix + "-" + stamp;
    std::string name = base + ".png";
    for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n) + ".png";
    return name;
}

bool NoDisplay(const std::string& why) {
    std::fprintf(stderr, "%s: no display for the window (%s); PC_DISPLAY=headless runs without a window\n",
                 ProgramName(), why.c_str());
    return false;
}

// The largest whole factor at which the window fits the desktop's usable area.
int FittingScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / kWidth, usable.h / kHeight));
}

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Holds SDL for as long as the backend lives; SDL_Quit when it goes.
struct SdlLibrary {
    bool used = false;
    ~SdlLibrary() {
        if (used) SDL_Quit();
    }
};

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(const SdlSettings& settings) : settings_(settings), speaker_(settings.volume) {}

    bool Open();

    void Wait(int timeoutMs) override;
    void Refresh() override;
    void SetPointer(bool shown, int x, int y) override;
    void Tone(double hz) override { speaker_.Tone(hz); }
    void ModeChanged(bool graphics) override;

private:
    bool FramePending() const;
    void DrawFrame();
    void Present();
    SDL_Rect PictureRect() const;
    std::optional<std::array<int, 2>> ScreenPoint(int windowX, int windowY) const;

    bool Handle(const SDL_Event& e);
    bool OnKey(const SDL_KeyboardEvent& k);
    bool WindowKey(SDL_Scancode code);
    bool AltHeld() const;
    bool OnMouseAt(int windowX, int windowY);
    bool OnWindowEvent(const SDL_WindowEvent& w);
    bool ReleaseAll();

    SdlSettings settings_;
    SdlLibrary library_;  // first, so that it goes last
    SdlSpeaker speaker_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter> texture_;

    bool visible_ = false;
    std::optional<uint64_t> shownVersion_;  // the VGA's version in the texture; none: draw anew
    Clock::time_point lastFrame_{};
    Pointer pointer_, shownPointer_;

    std::vector<PhysKey> held_;  // delivered as down and not yet up
    int buttons_ = 0;
    std::array<int, 2> mouse_{-1, -1};
};

bool SdlBackend::Open() {
    // Only a desktop's display that is named: never a console framebuffer, an invisible driver
    // of SDL's own, or a display library that complains on its own lines.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        std::string drivers;
        if (std::getenv("DISPLAY")) drivers = "x11";
        if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        if (drivers.empty()) return NoDisplay("DISPLAY is not set");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    library_.used = true;  // SDL_Quit tidies up from here on, after a failed start too
    // The program's own signals, and the host's screen saver, stay as they were.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());

    const int scale = settings_.scale > 0 ? settings_.scale : FittingScale();
    window_.reset(SDL_CreateWindow(ProgramName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kWidth * scale, kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
    if (!window_) return NoDisplay(SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), kWidth, kHeight);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) return NoDisplay(SDL_GetError());
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     kWidth, kHeight));
    if (!texture_) return NoDisplay(SDL_GetError());
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    // The programs compose Hangul from the keys themselves: the host's input method stays out.
    SDL_StopTextInput();
    ModeChanged(TheVga().Graphics());
    return true;
}

void SdlBackend::Wait(int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        Refresh();
        // A frame held back by the 60 Hz limit is drawn when it falls due, within this wait.
        Clock::time_point wake = deadline;
        if (FramePending()) wake = std::min(wake, lastFrame_ + kFrameInterval);
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
        SDL_Event e;
        const bool got = ms > 0 ? SDL_WaitEventTimeout(&e, static_cast<int>(ms)) != 0 : SDL_PollEvent(&e) != 0;
        if (got) {
            bool input = Handle(e);
            while (SDL_PollEvent(&e)) input |= Handle(e);
            if (input) return;
        }
        if (Clock::now() >= deadline) return;
    }
}

bool SdlBackend::FramePending() const {
    return visible_ && (shownVersion_ != TheVga().Version() || !SamePointer(pointer_, shownPointer_));
}

void SdlBackend::Refresh() {
    if (!FramePending()) return;
    const Clock::time_point now = Clock::now();
    if (now - lastFrame_ < kFrameInterval) return;
    lastFrame_ = now;
    DrawFrame();
}

void SdlBackend::DrawFrame() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) return;
    auto* out = static_cast<uint32_t*>(pixels);
    const size_t stride = static_cast<size_t>(pitch) / sizeof(uint32_t);
    TheVga().Render(out, stride);
    if (pointer_.shown) DrawPointer(out, stride, pointer_.x, pointer_.y);
    SDL_UnlockTexture(texture_.get());
    shownVersion_ = TheVga().Version();
    shownPointer_ = pointer_;
    Present();
}

void SdlBackend::Present() {
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect dst = PictureRect();
    SDL_RenderCopy(r, texture_.get(), nullptr, &dst);
    SDL_RenderPresent(r);
}

// The picture at the largest whole factor that fits the window, centred (letterboxed in full
// screen), in the renderer's output pixels.
SDL_Rect SdlBackend::PictureRect() const {
    int w = kWidth, h = kHeight;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const int scale = std::max(1, std::min(w / kWidth, h / kHeight));
    return {(w - kWidth * scale) / 2, (h - kHeight * scale) / 2, kWidth * scale, kHeight * scale};
}

std::optional<std::array<int, 2>> SdlBackend::ScreenPoint(int windowX, int windowY) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    if (ww <= 0 || wh <= 0) return std::nullopt;
    const SDL_Rect pic = PictureRect();
    const int x = (static_cast<long>(windowX) * ow / ww - pic.x) * kWidth / pic.w;
    const int y = (static_cast<long>(windowY) * oh / wh - pic.y) * kHeight / pic.h;
    return std::array{std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1)};
}

void SdlBackend::SetPointer(bool shown, int x, int y) {
    // Over the window the program's own pointer stands in for the host's.
    if (shown != pointer_.shown) SDL_ShowCursor(shown ? SDL_DISABLE : SDL_ENABLE);
    pointer_ = {shown, x, y};
}

void SdlBackend::ModeChanged(bool graphics) {
    if (graphics == visible_) return;
    visible_ = graphics;
    if (graphics) {
        shownVersion_.reset();
        SDL_ShowWindow(window_.get());
        SDL_RaiseWindow(window_.get());
    } else {
        ReleaseAll();
        SDL_HideWindow(window_.get());
    }
}

// True when something reached the program.
bool SdlBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return OnKey(e.key);
    case SDL_MOUSEMOTION:
        return OnMouseAt(e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        static constexpr std::array<int, 4> kBit{0, 1, 4, 2};  // SDL's left, middle, right
        if (e.button.button >= kBit.size()) return false;
        OnMouseAt(e.button.x, e.button.y);
        const int bit = kBit[e.button.button];
        buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
        input::MouseButtons(buttons_);
        return true;
    }
    case SDL_QUIT:
        input::CloseRequested();
        return true;
    case SDL_WINDOWEVENT:
        return OnWindowEvent(e.window);
    default:
        return false;
    }
}

bool SdlBackend::OnKey(const SDL_KeyboardEvent& k) {
    if (k.repeat) return false;
    const bool down = k.type == SDL_KEYDOWN;
    if (down && WindowKey(k.keysym.scancode)) return false;
    const std::optional<PhysKey> key = PhysKeyFromScancode(k.keysym.scancode, settings_.rightAltIsHangul);
    if (!key) return false;
    const auto same = [&](const PhysKey& h) { return h.scan == key->scan && h.extended == key->extended; };
    const auto it = std::find_if(held_.begin(), held_.end(), same);
    if (down) {
        if (it != held_.end()) return false;
        held_.push_back(*key);
        input::KeyDown(*key);
    } else {
        // The up of a key the window kept for itself does not reach the program either.
        if (it == held_.end()) return false;
        held_.erase(it);
        input::KeyUp(*key);
    }
    return true;
}

// The window's own keys: full screen, screenshot.
bool SdlBackend::WindowKey(SDL_Scancode code) {
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code == SDL_SCANCODE_F11 || (enter && AltHeld())) {
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        Present();
        return true;
    }
    if (code == SDL_SCANCODE_PRINTSCREEN) {
        const std::string name = ScreenshotName();
        if (Screenshot(name.c_str()))
            std::fprintf(stderr, "%s: screenshot %s\n", ProgramName(), name.c_str());
        else
            std::fprintf(stderr, "%s: cannot write the screenshot %s\n", ProgramName(), name.c_str());
        return true;
    }
    return false;
}

bool SdlBackend::AltHeld() const {
    return std::any_of(held_.begin(), held_.end(), [](const PhysKey& k) { return k.scan == 0x38; });
}

bool SdlBackend::OnMouseAt(int windowX, int windowY) {
    const std::optional<std::array<int, 2>> p = ScreenPoint(windowX, windowY);
    if (!p || *p == mouse_) return false;
    mouse_ = *p;
    input::MouseMove(mouse_[0], mouse_[1]);
    return true;
}

bool SdlBackend::OnWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return ReleaseAll();
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (visible_ && shownVersion_) Present();
        return false;
    default:
        return false;
    }
}

// Away from the window no key may stay held down in the program.
bool SdlBackend::ReleaseAll() {
    const bool any = !held_.empty() || buttons_ != 0;
    while (!held_.empty()) {
        const PhysKey key = held_.back();
        held_.pop_back();
        input::KeyUp(key);
    }
    if (buttons_ != 0) {
        buttons_ = 0;
        input::MouseButtons(0);
    }
    return any;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const SdlSettings& settings) {
    auto backend = std::make_unique<SdlBackend>(settings);
    if (!backend->Open()) return nullptr;
    return backend;
}

}  // namespace pc
