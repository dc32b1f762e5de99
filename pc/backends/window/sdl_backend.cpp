// The window: the VGA's picture scaled by a whole factor, the keyboard as a PC keyboard, the
// mouse, the speaker. The window opens when the program first goes to graphics: a program that
// stays on the text screen (the launcher's loader) never talks to the display at all. Frames are
// made only when the picture (or the pointer) changed, at most 60 a second, and never wait for
// the display's refresh, so the program is never held up. A frame sends the window only the rows
// that differ from the one before: a blinking cursor costs the few rows it covers, not a whole
// screen.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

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
#include <string_view>
#include <utility>
#include <vector>

#include "pc/backends/backend.h"
#include "pc/backends/frame_pacer.h"
#include "pc/backends/held_keys.h"
#include "pc/backends/window/sdl_keymap.h"
#include "pc/backends/window/sdl_speaker.h"
#include "pc/backends/window/sdl_start.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"

namespace pc {
namespace {

using Clock = FramePacer::Clock;
constexpr int kWidth = Vga::kWidth, kHeight = Vga::kHeight;

// The mouse pointer: 'X' its black outline, '.' its white body, the hot spot at the top left.
constexpr std::array<const char*, 19> kPointerPicture{
    "X",         "XX",        "X.X",        "X..X",        "X...X",        "X....X",   "X.....X",
    "X......X",  "X.......X", "X........X", "X.........X", "X......XXXXX", "X...X..X", "X..XX..X",
    "X.X  X..X", "XX   X..X", "X     X..X", "      X..X",  "       XX",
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

// The display SDL is to open, as its video driver hint: only a desktop's display that is named,
// never a console framebuffer, an invisible driver of SDL's own, or a display library that
// complains on its own lines. Empty: SDL_VIDEODRIVER chose. Nothing: no display is named.
std::optional<std::string> NamedDisplays() {
    if (std::getenv("SDL_VIDEODRIVER")) return "";
    std::string drivers;
    if (std::getenv("DISPLAY")) drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) return std::nullopt;
    return drivers;
}

// The window icon in _NET_WM_ICON's form at every size in `scales`: width, height, then the ARGB
// pixels, one to a long. The picture record holds width - 1 and height - 1, then per pixel row
// the rows of planes 3 to 0, leftmost pixel in bit 7; its colours are those of the power-on VGA.
std::vector<unsigned long> IconProperty(const unsigned char* record, std::initializer_list<int> scales) {
    const int width = (record[0] | record[1] << 8) + 1, height = (record[2] | record[3] << 8) + 1;
    const int planeRow = (width + 7) / 8;
    const std::array<uint32_t, 16> colours = std::make_unique<Vga>()->Colours();
    std::vector<unsigned long> property;
    for (const int scale : scales) {
        property.push_back(static_cast<unsigned long>(width * scale));
        property.push_back(static_cast<unsigned long>(height * scale));
        for (int y = 0; y < height * scale; ++y)
            for (int x = 0; x < width * scale; ++x) {
                const unsigned char* row = record + 4 + static_cast<size_t>(y / scale) * 4 * planeRow;
                const int byte = x / scale / 8, bit = 7 - x / scale % 8;
                int index = 0;
                for (int plane = 0; plane < 4; ++plane)
                    index |= ((row[(3 - plane) * planeRow + byte] >> bit) & 1) << plane;
                property.push_back(colours[index]);
            }
    }
    return property;
}

// Tells an X desktop whose window it is before the window is first shown: the class that the
// program's menu entry names, so that docks and window lists put the window with the entry, and
// the program's picture as its icon, in whole blocks at the sizes they draw.
void NameWindow(SDL_Window* window, const WindowIdentity& identity) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    if (identity.windowClass) {
        std::string name = identity.windowClass;
        XClassHint hint{name.data(), name.data()};
        XSetClassHint(display, xwindow, &hint);
    }
    if (identity.icon) {
        const std::vector<unsigned long> icon = IconProperty(identity.icon, {1, 2, 3, 4});
        XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
    }
}

// The largest whole factor at which the window fits the desktop's usable area.
int FittingScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / kWidth, usable.h / kHeight));
}

// The bands of rows in which `after` differs from `before`, each as wide as its changes reach.
std::vector<SDL_Rect> ChangedBands(const uint32_t* before, const uint32_t* after) {
    std::vector<SDL_Rect> bands;
    for (int y = 0; y < kHeight; ++y) {
        const uint32_t* was = before + static_cast<size_t>(y) * kWidth;
        const uint32_t* is = after + static_cast<size_t>(y) * kWidth;
        if (std::equal(was, was + kWidth, is)) continue;
        int left = 0, right = kWidth;
        while (was[left] == is[left]) ++left;
        while (was[right - 1] == is[right - 1]) --right;
        SDL_Rect* last = bands.empty() ? nullptr : &bands.back();
        if (last && last->y + last->h == y) {
            const int lastRight = last->x + last->w;
            last->x = std::min(last->x, left);
            last->w = std::max(lastRight, right) - last->x;
            ++last->h;
        } else {
            bands.push_back({left, y, right - left, 1});
        }
    }
    return bands;
}

// The picture at the largest whole factor that fits a window of w x h pixels, centred
// (letterboxed in full screen).
SDL_Rect PictureRect(int w, int h) {
    const int scale = std::max(1, std::min(w / kWidth, h / kHeight));
    return {(w - kWidth * scale) / 2, (h - kHeight * scale) / 2, kWidth * scale, kHeight * scale};
}

// Keys the X server holds down when the window gets the keyboard were pressed for another window,
// or their release went elsewhere: xdotool sends a key to a window by XTest while the window has
// the keyboard and by XSendEvent once it has not, which leaves the key held in the server when the
// window lost the keyboard in between (as it does for a DOS shell started by that key). Such keys
// do not type here until they are pressed again. SDL would report each as a new press whenever the
// window gets the keyboard, and again at each of the server's repeats of it. The X events come,
// each before the events SDL makes from it, and say which of SDL's presses are of such keys.
class KeysHeldElsewhere {
public:
    void See(const XEvent& e) {
        // After these SDL makes up presses of the keys the server holds.
        madeUp_ = e.type == FocusIn || e.type == KeymapNotify;
        pressOfHeld_ = e.type == KeyPress && Held(e.xkey.keycode);
        if (e.type == KeymapNotify) std::copy(std::begin(e.xkeymap.key_vector), std::end(e.xkeymap.key_vector), held_);
        if (e.type == KeyRelease && e.xkey.keycode < 256) held_[e.xkey.keycode / 8] &= ~(1 << (e.xkey.keycode % 8));
    }
    // The window got the keyboard: so do SDL's made-up presses that follow.
    void FocusGained() { madeUp_ = true; }
    // SDL makes up its presses in the same round as the event they follow: once the events of a
    // round are read, no more of them come.
    void RoundRead() { madeUp_ = pressOfHeld_ = false; }
    // Whether the press SDL reports now is of a key held from before the window had the keyboard.
    bool FromElsewhere() const { return madeUp_ || pressOfHeld_; }

private:
    bool Held(unsigned code) const { return code < 256 && ((held_[code / 8] >> (code % 8)) & 1) != 0; }

    char held_[32] = {};  // by X key code, as the server's key map has them
    bool madeUp_ = false, pressOfHeld_ = false;
};

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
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
    SdlBackend(const WindowSettings& settings, std::string drivers)
        : settings_(settings), drivers_(std::move(drivers)), speaker_(settings.volume) {}

    void Wait(int timeoutMs) override;
    void Refresh() override;
    void SetPointer(bool shown, int x, int y) override;
    void Tone(double hz) override { speaker_.Tone(hz); }
    void ModeChanged(bool graphics) override;
    void ForgetHeld() override;
    void ProcessEnds() override { letGo_ = true; }
    void WatchDisplay() override;

    // The X server went away: SDL's window is never touched again, not even to close it, since
    // every call on the dead connection waits for an answer that never comes.
    void Lost();
    ~SdlBackend() override;

private:
    bool Open();
    bool FramePending() const;
    void DrawFrame();
    std::optional<std::array<int, 2>> ScreenPoint(int windowX, int windowY) const;

    bool Handle(const SDL_Event& e);
    bool OnKey(const SDL_KeyboardEvent& k);
    bool WindowKey(SDL_Scancode code);
    bool AltHeld() const;
    bool OnMouseAt(int windowX, int windowY);
    bool OnWindowEvent(const SDL_WindowEvent& w);
    bool ReleaseAll();

    WindowSettings settings_;
    std::string drivers_;  // SDL's video driver hint; empty: SDL_VIDEODRIVER's choice
    SdlLibrary library_;   // first of SDL's, so that it goes last
    SdlSpeaker speaker_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;  // none until the program first goes to graphics

    // Frames at 640x480, picture and pointer: the one the window shows, and the next one, which
    // `frame_` lends to SDL's scaling blit.
    std::vector<uint32_t> shown_ = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight);
    std::vector<uint32_t> next_ = shown_;
    std::unique_ptr<SDL_Surface, SdlDeleter> frame_;

    bool visible_ = false;
    // SDL's window is left to the end of the process from now on: the display is gone, or the
    // process ends and its end closes the connection anyway.
    bool letGo_ = false;
    bool wholeWindow_ = true;    // what the window holds is unknown (new, shown, resized, exposed)
    uint64_t shownVersion_ = 0;  // the VGA's version in shown_
    FramePacer pacer_;
    Pointer pointer_, shownPointer_;

    HeldKeys held_;
    bool onX11_ = false;
    KeysHeldElsewhere heldElsewhere_;  // on X only
    int buttons_ = 0;
    std::array<int, 2> mouse_{-1, -1};
    // A connection of its own to the display a child's window was on, with no window: a program
    // that shows none (the launcher's loader) hears through it that the display went away.
    Display* watched_ = nullptr;
};

SdlBackend* gWindowBackend = nullptr;  // the backend on X, for the connection's end
bool gDisplayGone = false;             // no call may wait on the connection any more

// Xlib's word that the connection to the X server broke, from inside the SDL call that found
// out. Xlib's own handler would end the process right there, and the end-of-process work would
// then call SDL on the dead connection and spin for ever. Instead SDL is left alone from now on
// and the program ends as one whose session ended: its rescue runs first.
int OnConnectionLost(Display*) {
    gDisplayGone = true;
    if (gWindowBackend) gWindowBackend->Lost();
    input::DisplayLost();
}

// Xlib's own handler ends the process at any request the server refused, such as one for a
// window another program closed meanwhile; the request just has no effect.
int OnRequestRefused(Display*, XErrorEvent*) { return 0; }

// Closing SDL's video at the end of the process would only wait on the server, and make it
// report, under Xlib's own handler again, a request refused on SDL's second connection.
SdlBackend::~SdlBackend() {
    if (gWindowBackend == this) gWindowBackend = nullptr;
    if (watched_ && !gDisplayGone) XCloseDisplay(watched_);
    if (!letGo_) return;
    (void)window_.release();
    library_.used = false;
}

void SdlBackend::Lost() {
    // A program that ends anyway has nothing to add.
    if (!letGo_) std::fprintf(stderr, "%s: the display is gone; the program ends\n", ProgramName());
    letGo_ = true;
}

bool SdlBackend::Open() {
    if (!drivers_.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers_.c_str());
    library_.used = true;  // SDL_Quit tidies up from here on, after a failed start too
    // The program's own signals, and the host's screen saver, stay as they were.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The programs know nothing of the window's focus: a click that gives it is a click too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (StartSdl(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());
    // On X the window's pixels go straight to the server, only the rectangles that changed. SDL
    // would otherwise put a texture in between and send the whole window through the graphics
    // driver (a software one on many machines) at every change. Other systems keep SDL's choice.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        onX11_ = true;
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        gWindowBackend = this;
        XSetIOErrorHandler(OnConnectionLost);
        XSetErrorHandler(OnRequestRefused);
        // A write to a server that went away would end the program by SIGPIPE before Xlib can
        // say so, and the program's rescue would never run.
        signal(SIGPIPE, SIG_IGN);
    }

    const int scale = settings_.scale > 0 ? settings_.scale : FittingScale();
    const char* title = settings_.identity.title ? settings_.identity.title : ProgramName();
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                                   kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
    if (!window_) return NoDisplay(SDL_GetError());
    NameWindow(window_.get(), settings_.identity);
    SDL_SetWindowMinimumSize(window_.get(), kWidth, kHeight);
    if (!SDL_GetWindowSurface(window_.get())) return NoDisplay(SDL_GetError());
    frame_.reset(SDL_CreateRGBSurfaceWithFormatFrom(next_.data(), kWidth, kHeight, 32, kWidth * sizeof(uint32_t),
                                                    SDL_PIXELFORMAT_ARGB8888));
    if (!frame_) return NoDisplay(SDL_GetError());
    SDL_SetSurfaceBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    // The programs compose Hangul from the keys themselves: the host's input method stays out.
    SDL_StopTextInput();
    SDL_ShowCursor(pointer_.shown ? SDL_DISABLE : SDL_ENABLE);
    return true;
}

void SdlBackend::WatchDisplay() {
    if (window_ || watched_ || letGo_) return;
    watched_ = XOpenDisplay(nullptr);
    if (!watched_) return;
    XSetIOErrorHandler(OnConnectionLost);
    signal(SIGPIPE, SIG_IGN);
}

void SdlBackend::Wait(int timeoutMs) {
    if (!window_ || letGo_) {
        // No window yet, or only the program's rescue still waits: there is no input to come.
        // The watched connection says nothing until the server closes it, and Xlib's reading of
        // that end calls OnConnectionLost.
        if (watched_ && !letGo_) {
            pollfd connection{ConnectionNumber(watched_), POLLIN, 0};
            if (poll(&connection, 1, std::max(timeoutMs, 0)) > 0) XPending(watched_);
            return;
        }
        const timespec span{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1'000'000};
        if (timeoutMs > 0) nanosleep(&span, nullptr);
        return;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        Refresh();
        // A frame held back by the 60 Hz limit is drawn when it falls due, within this wait.
        const int ms = pacer_.SleepMs(deadline, FramePending());
        SDL_Event e;
        const bool got = ms > 0 ? SDL_WaitEventTimeout(&e, ms) != 0 : SDL_PollEvent(&e) != 0;
        if (got) {
            bool input = Handle(e);
            while (SDL_PollEvent(&e)) input |= Handle(e);
            heldElsewhere_.RoundRead();
            if (input) return;
        }
        // SDL counts whole milliseconds and may end a wait up to one early; waking once more
        // for that rest would cost as much as the wait itself.
        if (deadline - Clock::now() < std::chrono::milliseconds(1)) return;
    }
}

bool SdlBackend::FramePending() const {
    return visible_ && !letGo_ &&
           (wholeWindow_ || shownVersion_ != TheVga().Version() || !SamePointer(pointer_, shownPointer_));
}

void SdlBackend::Refresh() {
    if (FramePending() && pacer_.Due()) DrawFrame();
}

void SdlBackend::DrawFrame() {
    SDL_Surface* window = SDL_GetWindowSurface(window_.get());
    if (!window) return;  // the frame stays due
    TheVga().Render(next_.data(), kWidth);
    if (pointer_.shown) DrawPointer(next_.data(), kWidth, pointer_.x, pointer_.y);
    shownVersion_ = TheVga().Version();
    shownPointer_ = pointer_;
    const bool whole = wholeWindow_;
    wholeWindow_ = false;
    if (whole) SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    const std::vector<SDL_Rect> bands =
        whole ? std::vector<SDL_Rect>{{0, 0, kWidth, kHeight}} : ChangedBands(shown_.data(), next_.data());
    const SDL_Rect picture = PictureRect(window->w, window->h);
    const int scale = picture.w / kWidth;
    std::vector<SDL_Rect> sent;
    for (const SDL_Rect& band : bands) {
        SDL_Rect to{picture.x + band.x * scale, picture.y + band.y * scale, band.w * scale, band.h * scale};
        sent.push_back(to);
        SDL_BlitScaled(frame_.get(), &band, window, &to);
        const size_t first = static_cast<size_t>(band.y) * kWidth;
        std::copy_n(next_.begin() + first, static_cast<size_t>(band.h) * kWidth, shown_.begin() + first);
    }
    if (whole) sent = {{0, 0, window->w, window->h}};  // with the bars around the picture
    if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), sent.data(), static_cast<int>(sent.size()));
}

std::optional<std::array<int, 2>> SdlBackend::ScreenPoint(int windowX, int windowY) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetWindowSizeInPixels(window_.get(), &ow, &oh);
    if (ww <= 0 || wh <= 0) return std::nullopt;
    const SDL_Rect pic = PictureRect(ow, oh);
    const int x = (static_cast<long>(windowX) * ow / ww - pic.x) * kWidth / pic.w;
    const int y = (static_cast<long>(windowY) * oh / wh - pic.y) * kHeight / pic.h;
    return std::array{std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1)};
}

void SdlBackend::SetPointer(bool shown, int x, int y) {
    // Over the window the program's own pointer stands in for the host's.
    if (shown != pointer_.shown && window_ && !letGo_) SDL_ShowCursor(shown ? SDL_DISABLE : SDL_ENABLE);
    pointer_ = {shown, x, y};
}

void SdlBackend::ModeChanged(bool graphics) {
    if (graphics == visible_ || letGo_) return;
    // A display that cannot be opened ends the program as one that went away.
    if (graphics && !window_ && !Open()) input::DisplayLost();
    visible_ = graphics;
    if (graphics) {
        wholeWindow_ = true;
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
    case SDL_KEYUP: return OnKey(e.key);
    case SDL_MOUSEMOTION: return OnMouseAt(e.motion.x, e.motion.y);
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
    case SDL_QUIT: input::CloseRequested(); return true;
    case SDL_WINDOWEVENT: return OnWindowEvent(e.window);
    case SDL_SYSWMEVENT:
        if (e.syswm.msg->subsystem == SDL_SYSWM_X11) heldElsewhere_.See(e.syswm.msg->msg.x11.event);
        return false;
    default: return false;
    }
}

bool SdlBackend::OnKey(const SDL_KeyboardEvent& k) {
    const bool down = k.type == SDL_KEYDOWN;
    if (k.repeat || (down && heldElsewhere_.FromElsewhere())) return false;
    if (down && WindowKey(k.keysym.scancode)) return false;
    const std::optional<PhysKey> key = PhysKeyFromScancode(k.keysym.scancode, settings_.rightAltIsHangul);
    if (!key) return false;
    // The up of a key the window kept for itself does not reach the program either.
    return held_.Deliver(*key, down);
}

// The window's own keys: full screen, screenshot.
bool SdlBackend::WindowKey(SDL_Scancode code) {
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code == SDL_SCANCODE_F11 || (enter && AltHeld())) {
        const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        wholeWindow_ = true;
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

bool SdlBackend::AltHeld() const { return held_.Holds(0x38); }

bool SdlBackend::OnMouseAt(int windowX, int windowY) {
    const std::optional<std::array<int, 2>> p = ScreenPoint(windowX, windowY);
    if (!p || *p == mouse_) return false;
    mouse_ = *p;
    input::MouseMove(mouse_[0], mouse_[1]);
    return true;
}

bool SdlBackend::OnWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (onX11_) heldElsewhere_.FocusGained();
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST: return ReleaseAll();
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: wholeWindow_ = true; return false;
    default: return false;
    }
}

// Away from the window no key may stay held down in the program.
bool SdlBackend::ReleaseAll() {
    const bool any = !held_.Empty() || buttons_ != 0;
    ForgetHeld();
    input::ReleaseHeld();
    return any;
}

void SdlBackend::ForgetHeld() {
    held_.Forget();
    buttons_ = 0;
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const WindowSettings& settings) {
    std::optional<std::string> drivers = NamedDisplays();
    if (!drivers) {
        NoDisplay("DISPLAY is not set");
        return nullptr;
    }
    return std::make_unique<SdlBackend>(settings, std::move(*drivers));
}

}  // namespace pc
