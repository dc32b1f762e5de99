// How long a program takes from its start to its first window on the screen (mapped), on the X
// display in $DISPLAY, against another program taken in turn with it: A B A B ..., the ratio
// taken pair by pair, so that a machine whose speed drifts does not move it.
//
//   first_window [-n RUNS] [--vs 'COMMAND B'] -- COMMAND [ARG ...]
//
// Each program starts in a session of its own with nothing on its standard streams; once its
// window is mapped it gets SIGTERM and is waited for (not timed). The display needs no window
// manager: a top-level window's map is heard on the root window.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRunLimit = std::chrono::seconds(20);

constexpr char kUsage[] = "usage: first_window [-n RUNS] [--vs 'COMMAND B'] -- COMMAND [ARG ...]\n";

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

pid_t Start(const std::vector<std::string>& command) {
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Waits for the next top-level window to be mapped; false when none came in time.
bool WaitForMap(Display* display, Clock::time_point deadline) {
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect) return true;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

// Milliseconds from the start to the window, or nothing when the program showed none.
std::optional<double> TimeToWindow(Display* display, const std::vector<std::string>& command) {
    XSync(display, True);  // what earlier runs left is not this run's
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(command);
    if (pid < 0) return std::nullopt;
    const bool mapped = WaitForMap(display, start + kRunLimit);
    const Clock::time_point shown = Clock::now();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!mapped) return std::nullopt;
    return std::chrono::duration<double, std::milli>(shown - start).count();
}

struct Spread {
    double min, median, max;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

void Report(const char* what, const char* unit, const std::vector<double>& values) {
    const Spread s = SpreadOf(values);
    std::printf("%-40s median %7.2f%s  min %7.2f  max %7.2f\n", what, s.median, unit, s.min, s.max);
}

struct Options {
    int runs = 21;
    std::vector<std::string> a, b;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            options.runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--vs") == 0 && i + 1 < argc)
            options.b = Words(argv[++i]);
        else
            return std::nullopt;
    }
    options.a.assign(argv + std::min(i + 1, argc), argv + argc);
    if (options.a.empty() || options.runs < 1) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("first_window: cannot open the display in $DISPLAY\n", stderr);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<std::vector<std::string>> commands{options->a};
    if (!options->b.empty()) commands.push_back(options->b);
    std::vector<std::vector<double>> times(commands.size());
    // One run of each, not counted, brings the programs' files into the cache.
    for (int run = -1; run < options->runs; ++run)
        for (size_t c = 0; c < commands.size(); ++c) {
            const std::optional<double> ms = TimeToWindow(display, commands[c]);
            if (!ms) {
                std::fprintf(stderr, "first_window: %s showed no window\n", Joined(commands[c]).c_str());
                return 1;
            }
            if (run >= 0) times[c].push_back(*ms);
        }
    XCloseDisplay(display);

    std::printf("start to window mapped, %d runs\n", options->runs);
    for (size_t c = 0; c < commands.size(); ++c) Report(Joined(commands[c]).c_str(), " ms", times[c]);
    if (commands.size() == 2) {
        std::vector<double> ratios;
        for (size_t i = 0; i < times[0].size(); ++i) ratios.push_back(times[0][i] / times[1][i]);
        Report("ratio, pair by pair", "x ", ratios);
    }
    return 0;
}
