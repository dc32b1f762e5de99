// The window on an X server of the test's own (Xvfb): what it shows, at which scale, and what
// host input becomes in the machine's keyboard and mouse.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/backends/backend.h"
#include "pc/hardware/machine.h"
#include "pc/hardware/vga.h"
#include "pc/pc.h"
#include "pc/testing.h"
#include "test_screen.h"
#include "tests/support/screen.h"
#include "tests/support/workdir.h"
#include "x11_grab.h"
#include "xvfb.h"

namespace {

namespace fs = std::filesystem;
using sdltest::FindInPath;
using sdltest::Grab;
using sdltest::GrabWindow;
using sdltest::PaintedIndex;
using sdltest::Rgb;
using sdltest::ScribbleOnWindow;
using sdltest::ShownColour;
using sdltest::Xvfb;

// The backend's window; the tests have one open at a time.
SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

// Counts the window pixels that differ from the painted screen seen at `scale` from (left, top).
int WrongPixels(const Grab& grab, int left, int top, int scale) {
    int wrong = 0;
    for (int y = 0; y < 480 * scale; ++y)
        for (int x = 0; x < 640 * scale; ++x)
            if (!(grab.At(left + x, top + y) == ShownColour(PaintedIndex(x / scale, y / scale)))) ++wrong;
    return wrong;
}

// The pixels the backend drew into a window surface, as a grab of the X server's would give them.
Grab GrabSurface(SDL_Surface* surface) {
    Grab grab;
    if (!surface || SDL_LockSurface(surface) != 0) return grab;
    grab.width = surface->w;
    grab.height = surface->h;
    const int bytes = surface->format->BytesPerPixel;
    for (int y = 0; y < grab.height; ++y)
        for (int x = 0; x < grab.width; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes, bytes);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, surface->format, &r, &g, &b);
            grab.pixels.push_back(uint32_t{r} << 16 | uint32_t{g} << 8 | b);
        }
    SDL_UnlockSurface(surface);
    return grab;
}

using Words = std::vector<uint16_t>;

// The key words waiting in the machine's buffer, in the enhanced keyboard's codes.
Words Buffer() {
    Words words;
    for (const pc::BufferedKey& k : pc::TheMachine().keyboard.Contents()) words.push_back(k.word);
    return words;
}

struct MouseSeen {
    int x, y, buttons;
    friend bool operator==(const MouseSeen&, const MouseSeen&) = default;
    friend std::ostream& operator<<(std::ostream& o, const MouseSeen& m) {
        return o << m.x << "," << m.y << " buttons " << m.buttons;
    }
};

MouseSeen Mouse() {
    const pc::MouseState& m = pc::TheMachine().mouse;
    return {m.x, m.y, m.buttons};
}

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void PushKey(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(TheWindow());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    Push(e);
}

void PushTap(SDL_Scancode code) {
    PushKey(code, true);
    PushKey(code, false);
}

void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(TheWindow());
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
}

void PushButton(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(TheWindow());
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(TheWindow());
    e.window.event = static_cast<Uint8>(what);
    Push(e);
}

constexpr uint16_t kAltX = 0x2D00;

class SdlWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        program_ = FindInPath("Xvfb");
        if (program_.empty()) return;
        server_ = Xvfb::Start(program_);
        if (!server_) return;
        setenv("DISPLAY", server_->Display().c_str(), 1);
        // Out of every window's way before the first one opens: a pointer that a new window
        // appears under is input, which ends the backend's first wait before its first frame.
        sdltest::ParkPointer(1279, 1023);
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (program_.empty()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_) << "Xvfb did not start";
        unsetenv("SDL_VIDEODRIVER");
        pc::testing::Reset("", {.quitKey = kAltX});
        sdltest::PaintTestScreen();
    }

    // A backend whose window shows the graphics screen and has shown its first frame.
    std::unique_ptr<pc::Backend> Open(pc::WindowSettings settings = {.scale = 2}) {
        std::unique_ptr<pc::Backend> backend = pc::MakeWindowBackend(settings);
        if (!backend) return nullptr;
        backend->ModeChanged(true);
        backend->Wait(50);
        pc::TheMachine().keyboard.Flush();
        pc::TheMachine().mouse = {};
        return backend;
    }

    static std::string program_;
    static std::unique_ptr<Xvfb> server_;
};

std::string SdlWindowTest::program_;
std::unique_ptr<Xvfb> SdlWindowTest::server_;

TEST_F(SdlWindowTest, ShowsTheScreenAtAWholeScaleWithSharpPixels) {
    struct Case {
        int requested, expected;
    };
    // Xvfb's screen is 1280x1024: the largest whole factor that fits is 2.
    for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE("scale " + std::to_string(c.requested));
        auto backend = Open({.scale = c.requested});
        ASSERT_TRUE(backend);
        const Grab grab = GrabWindow(TheWindow());
        ASSERT_EQ(grab.width, 640 * c.expected);
        ASSERT_EQ(grab.height, 480 * c.expected);
        EXPECT_EQ(WrongPixels(grab, 0, 0, c.expected), 0);
    }
}

TEST_F(SdlWindowTest, APictureLargerThanTheWindowIsCentredAndMouseFollows) {
    auto backend = Open({.scale = 1});
    ASSERT_TRUE(backend);
    // All on the X screen, where the server can read it back.
    SDL_SetWindowPosition(TheWindow(), 0, 0);
    SDL_SetWindowSize(TheWindow(), 1000, 1000);
    backend->Wait(100);
    const Grab grab = GrabWindow(TheWindow());
    ASSERT_EQ(grab.width, 1000);
    ASSERT_EQ(grab.height, 1000);
    // (1000 - 640) / 2, (1000 - 480) / 2; black around.
    EXPECT_EQ(WrongPixels(grab, 180, 260, 1), 0);
    EXPECT_EQ(grab.At(179, 500), (Rgb{0, 0, 0}));
    EXPECT_EQ(grab.At(500, 259), (Rgb{0, 0, 0}));
    EXPECT_EQ(grab.At(820, 500), (Rgb{0, 0, 0}));

    struct Case {
        int windowX, windowY;
        MouseSeen seen;
    };
    for (const Case c :
         {Case{180 + 100, 260 + 50, {100, 50, 0}}, Case{5, 5, {0, 0, 0}}, Case{999, 999, {639, 479, 0}}}) {
        PushMotion(c.windowX, c.windowY);
        backend->Wait(0);
        EXPECT_EQ(Mouse(), c.seen) << "at " << c.windowX << "," << c.windowY;
    }
}

// Each step paints the window white behind the backend's back first: whatever is not white
// afterwards is what the backend sent since.
TEST_F(SdlWindowTest, SendsTheWindowOnlyWhatChanged) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    // A diamond of four pixels: one band of three rows, as wide as its middle row.
    const std::array<std::array<int, 2>, 4> diamond{{{330, 111}, {325, 112}, {335, 112}, {330, 113}}};
    const auto shownIndex = [&](int x, int y) {
        const bool drawn = std::find(diamond.begin(), diamond.end(), std::array{x, y}) != diamond.end();
        return drawn ? 3 : PaintedIndex(x, y);
    };
    struct Box {
        int left, top, right, bottom;  // screen pixels, shown at scale 2
    };
    // The window pixels outside the box that are not white, and those inside that are not the
    // picture's.
    const auto sent = [&](const Box& box) {
        const Grab grab = GrabWindow(TheWindow());
        std::array<int, 2> wrong{0, 0};
        for (int y = 0; y < grab.height; ++y)
            for (int x = 0; x < grab.width; ++x) {
                const int sx = x / 2, sy = y / 2;
                if (sx < box.left || sx >= box.right || sy < box.top || sy >= box.bottom)
                    wrong[0] += !(grab.At(x, y) == Rgb{255, 255, 255});
                else
                    wrong[1] += !(grab.At(x, y) == ShownColour(shownIndex(sx, sy)));
            }
        return wrong;
    };
    const std::array<int, 2> none{0, 0};

    // The X server exposes a new window when it gets round to it, and an exposure rightly sends
    // the whole window: on a busy machine that can come after the window opened, so a step
    // counts only once no exposure is left to come.
    std::array<int, 2> unchanged{};
    for (int attempt = 0; attempt < 20 && (attempt == 0 || unchanged != none); ++attempt) {
        ScribbleOnWindow(TheWindow());
        pc::TheVga().Touch();  // a new version of the same picture
        backend->Wait(50);
        unchanged = sent({0, 0, 0, 0});
    }
    EXPECT_EQ(unchanged, none);

    ScribbleOnWindow(TheWindow());
    for (const auto& [x, y] : diamond) sdltest::PaintPixel(x, y, 3);
    pc::TheVga().Touch();
    backend->Wait(50);
    EXPECT_EQ(sent({325, 111, 336, 114}), none);

    // The pointer: its own box when it comes, the picture under it back when it goes.
    const Box pointer{500, 100, 512, 119};
    ScribbleOnWindow(TheWindow());
    backend->SetPointer(true, pointer.left, pointer.top);
    backend->Wait(50);
    EXPECT_EQ(sent(pointer)[0], 0);
    ScribbleOnWindow(TheWindow());
    backend->SetPointer(false, 0, 0);
    backend->Wait(50);
    EXPECT_EQ(sent(pointer), none);

    // Uncovered by another window, or resized: the whole window anew.
    for (const SDL_WindowEventID event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        ScribbleOnWindow(TheWindow());
        PushWindowEvent(event);
        backend->Wait(50);
        EXPECT_EQ(sent({0, 0, 640, 480}), none) << "event " << event;
    }
}

TEST_F(SdlWindowTest, ShowsTheChangeThatCameRightAfterAFrame) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    pc::TheVga().SetDacRgb(15, 63, 0, 0);
    backend->Refresh();
    // Within the same 60th of a second: this frame may wait, but the next wait must show it.
    pc::TheVga().SetDacRgb(15, 0, 0, 63);
    backend->Refresh();
    backend->Wait(100);
    EXPECT_EQ(GrabWindow(TheWindow()).At(2 * sdltest::kDotX, 2 * sdltest::kDotY), (Rgb{0, 0, 255}));
}

TEST_F(SdlWindowTest, PointerIsDrawnOverThePictureNotIntoIt) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    const int x = 100, y = 100;  // in bar 2
    backend->SetPointer(true, x, y);
    backend->Wait(50);
    Grab grab = GrabWindow(TheWindow());
    EXPECT_EQ(grab.At(2 * x, 2 * y), (Rgb{0, 0, 0}));                        // the tip's outline
    EXPECT_EQ(grab.At(2 * (x + 1) + 1, 2 * (y + 3)), (Rgb{255, 255, 255}));  // its body
    EXPECT_EQ(grab.At(2 * (x + 15), 2 * y), ShownColour(2));
    EXPECT_EQ(pc::TheVga().PixelIndex(x + 1, y + 3), 2);

    backend->SetPointer(true, x + 200, y);
    backend->Wait(50);
    grab = GrabWindow(TheWindow());
    EXPECT_EQ(grab.At(2 * (x + 1), 2 * (y + 3)), ShownColour(2));
    EXPECT_EQ(grab.At(2 * (x + 201), 2 * (y + 3)), (Rgb{255, 255, 255}));

    backend->SetPointer(false, 0, 0);
    backend->Wait(50);
    EXPECT_EQ(WrongPixels(GrabWindow(TheWindow()), 0, 0, 2), 0);
}

TEST_F(SdlWindowTest, TextModeHidesTheWindow) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    EXPECT_FALSE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_HIDDEN);
    backend->ModeChanged(false);
    EXPECT_TRUE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_HIDDEN);
    backend->ModeChanged(true);
    backend->Wait(50);
    EXPECT_FALSE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_HIDDEN);
    EXPECT_EQ(WrongPixels(GrabWindow(TheWindow()), 0, 0, 2), 0);
}

TEST_F(SdlWindowTest, KeysArriveAsThePcKeyboardsKeys) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_A, true, true);  // the host's auto-repeat: pc/ repeats keys itself
    PushKey(SDL_SCANCODE_A, false);
    PushTap(SDL_SCANCODE_UP);
    PushTap(SDL_SCANCODE_KP_8);
    PushTap(SDL_SCANCODE_RETURN);
    PushTap(SDL_SCANCODE_KP_ENTER);
    PushTap(SDL_SCANCODE_LANG1);
    PushTap(SDL_SCANCODE_LGUI);
    PushKey(SDL_SCANCODE_RALT, true);
    PushTap(SDL_SCANCODE_X);
    backend->Wait(0);
    EXPECT_EQ(Buffer(), (Words{0x1E61, 0x48E0, 0x4800, 0x1C0D, 0xE00D, pc::kHangulKey, kAltX}));
    EXPECT_EQ(pc::TheMachine().keyboard.FlagsEx() & 0x08FF, 0x0800 | pc::kAlt) << "right Alt held";
    PushKey(SDL_SCANCODE_RALT, false);
    PushTap(SDL_SCANCODE_PAUSE);
    backend->Wait(0);
    EXPECT_EQ(pc::TheMachine().keyboard.Flags() & pc::kAlt, 0);
    EXPECT_TRUE(pc::TheMachine().keyboard.Paused());
}

TEST_F(SdlWindowTest, RightAltCanBeTheHanEngKey) {
    auto backend = Open({.scale = 1, .rightAltIsHangul = true});
    ASSERT_TRUE(backend);
    PushKey(SDL_SCANCODE_RALT, true);
    backend->Wait(0);
    EXPECT_EQ(pc::TheMachine().keyboard.Flags() & pc::kAlt, 0);
    PushTap(SDL_SCANCODE_RETURN);  // not Alt+Enter: that Alt is Han/Eng now
    PushKey(SDL_SCANCODE_RALT, false);
    backend->Wait(0);
    EXPECT_EQ(Buffer(), (Words{pc::kHangulKey, 0x1C0D}));
    EXPECT_FALSE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(SdlWindowTest, FullScreenKeysStayWithTheWindow) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    PushTap(SDL_SCANCODE_F11);
    backend->Wait(0);
    EXPECT_TRUE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN);
    backend->Wait(50);
    // Xvfb has no window manager to make the X window as large as the screen, so the test reads
    // the pixels the backend drew for it: the screen's 1280x1024, the picture centred at scale 2.
    const Grab full = GrabSurface(SDL_GetWindowSurface(TheWindow()));
    ASSERT_EQ(full.width, 1280);
    ASSERT_EQ(full.height, 1024);
    EXPECT_EQ(WrongPixels(full, 0, 32, 2), 0);
    EXPECT_EQ(full.At(640, 31), (Rgb{0, 0, 0}));
    EXPECT_EQ(full.At(640, 992), (Rgb{0, 0, 0}));
    PushKey(SDL_SCANCODE_LALT, true);
    PushTap(SDL_SCANCODE_RETURN);
    PushKey(SDL_SCANCODE_LALT, false);
    backend->Wait(0);
    EXPECT_FALSE(SDL_GetWindowFlags(TheWindow()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(Buffer().empty());
    PushTap(SDL_SCANCODE_RETURN);
    backend->Wait(0);
    EXPECT_EQ(Buffer(), (Words{0x1C0D}));
}

TEST_F(SdlWindowTest, PrintScreenWritesAScreenshotWithoutThePointer) {
    const zqtest::WorkDir dir;
    const fs::path before = fs::current_path();
    fs::current_path(dir.Path());
    {
        auto backend = Open();
        ASSERT_TRUE(backend);
        backend->SetPointer(true, 0, 0);
        PushTap(SDL_SCANCODE_PRINTSCREEN);
        PushTap(SDL_SCANCODE_PRINTSCREEN);
        ::testing::internal::CaptureStderr();
        backend->Wait(0);
        ::testing::internal::GetCapturedStderr();
    }
    fs::current_path(before);
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(dir.Path())) shots.push_back(entry.path());
    EXPECT_TRUE(Buffer().empty());
    ASSERT_EQ(shots.size(), 2u) << "one file per press, the second beside the first";
    for (const fs::path& shot : shots) {
        EXPECT_EQ(shot.filename().string().rfind(program_invocation_short_name + std::string("-"), 0), 0u) << shot;
        EXPECT_EQ(shot.extension(), ".png");
        const zqtest::Screen png(shot);
        ASSERT_FALSE(png.Empty());
        EXPECT_EQ(png.At(0, 0), ShownColour(0));
        EXPECT_EQ(png.At(1, 2), ShownColour(0));
        EXPECT_EQ(png.At(sdltest::kDotX, sdltest::kDotY), ShownColour(15));
    }
}

TEST_F(SdlWindowTest, MouseAtTheScaleOfTheWindow) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    struct Step {
        Uint8 button;  // 0: a move
        bool down;
        int windowX, windowY;
        MouseSeen seen;
    };
    const Step steps[] = {
        {0, false, 201, 101, {100, 50, 0}},
        {SDL_BUTTON_LEFT, true, 202, 103, {101, 51, 1}},
        {SDL_BUTTON_RIGHT, true, 202, 103, {101, 51, 3}},
        {SDL_BUTTON_LEFT, false, 202, 103, {101, 51, 2}},
        {SDL_BUTTON_MIDDLE, true, 1279, 959, {639, 479, 6}},
        {SDL_BUTTON_MIDDLE, false, 1279, 959, {639, 479, 2}},
        {SDL_BUTTON_RIGHT, false, 0, 0, {0, 0, 0}},
    };
    for (const Step& s : steps) {
        if (s.button)
            PushButton(s.button, s.down, s.windowX, s.windowY);
        else
            PushMotion(s.windowX, s.windowY);
        backend->Wait(0);
        EXPECT_EQ(Mouse(), s.seen) << "at " << s.windowX << "," << s.windowY;
    }
}

TEST_F(SdlWindowTest, LosingFocusReleasesWhatIsHeld) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_RCTRL, true);
    PushButton(SDL_BUTTON_LEFT, true, 0, 0);
    backend->Wait(0);
    ASSERT_EQ(pc::TheMachine().keyboard.Flags() & (pc::kLeftShift | pc::kCtrl), pc::kLeftShift | pc::kCtrl);
    ASSERT_EQ(Mouse().buttons, 1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey(SDL_SCANCODE_LSHIFT, false);  // comes back after the focus: already released
    PushTap(SDL_SCANCODE_A);
    backend->Wait(0);
    EXPECT_EQ(pc::TheMachine().keyboard.Flags() & (pc::kLeftShift | pc::kCtrl), 0);
    EXPECT_EQ(Mouse().buttons, 0);
    EXPECT_EQ(Buffer(), (Words{0x1E61}));
}

TEST_F(SdlWindowTest, CloseButtonIsTheProgramsQuitKey) {
    auto backend = Open();
    ASSERT_TRUE(backend);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    backend->Wait(1000);
    EXPECT_EQ(Buffer(), (Words{kAltX}));
}

// No X server: one line that says so and how to run without a window. Where no display is named
// there is no backend; a named one that cannot be reached ends the program when it first goes to
// graphics, as a display that went away does.
TEST(SdlNoDisplay, SaysSoInOneLine) {
    struct Case {
        const char* display;  // nullptr: not set
        bool backend;
    };
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    for (const Case c : {Case{nullptr, false}, Case{":999", true}}) {
        SCOPED_TRACE(c.display ? c.display : "no DISPLAY");
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        pc::testing::Reset();
        ::testing::internal::CaptureStderr();
        std::unique_ptr<pc::Backend> backend = pc::MakeWindowBackend({});
        std::optional<int> ended;
        if (backend) {
            try {
                backend->ModeChanged(true);
            } catch (const pc::testing::Ended& e) {
                ended = e.status;
            }
        }
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(backend != nullptr, c.backend);
        EXPECT_EQ(ended, c.backend ? std::optional<int>(1) : std::nullopt);
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_EQ(message.back(), '\n');
        EXPECT_NE(message.find("display"), std::string::npos) << message;
        EXPECT_NE(message.find("PC_DISPLAY=headless"), std::string::npos) << message;
    }
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace
