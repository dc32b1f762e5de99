// The special functions in real time, headless: a help box opened and closed, a switch of the
// colour arrangement with its redraw of the whole screen (both against a frame of 16.7 ms), and
// the animation preview's play loop: how far the time from one frame to the next strays from the
// interval, and how much of a core the loop uses, its pauses included.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/pc.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Three 100 x 100 pictures in their boxes, the largest frames the preview plays.
void ShowPictures() {
    using namespace zq2;
    F.X = F.Y = 100;
    F.Start = 0;
    E.Gap = 3;
    StepCheck();
    E.Shown = 3;
    for (int i = 0; i < 3; ++i) {
        int x, y;
        EditPosition(&x, &y, i);
        bgi::setfillstyle(bgi::SOLID_FILL, i + 1);
        bgi::bar(x, y, x + 99, y + 99);
    }
}

// Each box takes one key of the script to close.
constexpr int kHelpBoxes = 50;

void BM_HelpBox(benchmark::State& state) {
    for (auto _ : state) {
        zq2::PushWinState();
        zq2::HelpMesg(2);
        zq2::PopWinState();
    }
}

void BM_ChangePalette(benchmark::State& state) {
    std::strcpy(zq2::F.Name, "NOFILE.ZQ2");
    int mode = 0;
    for (auto _ : state) zq2::ChangePalette(mode ^= 1);
    zq2::ChangePalette(0);
    zq2::F.Name[0] = 0;
    ShowPictures();
}

void BM_FrameTiming(benchmark::State& state) {
    const int interval = int(state.range(0));
    std::vector<uint8_t> frame(bgi::imagesize(0, 0, 99, 99));
    double total = 0, worst = 0;
    long frames = 0;
    const double cpuStart = CpuSeconds();
    const Clock::time_point wallStart = Clock::now();
    Clock::time_point last = wallStart;
    for (auto _ : state) {
        zq2::PlayFrame(int(frames % 3), 229, 134, frame.data());
        const Clock::time_point shown = Clock::now();
        if (frames > 0) {
            const double error = std::abs(std::chrono::duration<double, std::milli>(shown - last).count() - interval);
            total += error;
            worst = std::max(worst, error);
        }
        last = shown;
        ++frames;
        zq2::AnimationPause(interval, true);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    state.counters["mean_error_ms"] = total / double(frames - 1);
    state.counters["max_error_ms"] = worst;
    state.counters["cpu_percent"] = 100 * (CpuSeconds() - cpuStart) / wall;
}

BENCHMARK(BM_HelpBox)->Iterations(kHelpBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangePalette)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTiming)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTiming)->Arg(5)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTiming)->Arg(50)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTiming)->Arg(200)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless in real time; a key for each help box, then none for a day: the play loop only
    // ever finds the buffer empty.
    std::string keys;
    for (int i = 0; i < kHelpBoxes; ++i) keys += "x ";
    keys += "wait:86400000";
    setenv("PC_DISPLAY", "headless", 1);
    setenv("PC_TIME", "real", 1);
    setenv("PC_KEYS", keys.c_str(), 1);
    unsetenv("PC_KEYS_FILE");
    pc::Boot(1, argv, {"animation_bench", 0});
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    int driver = bgi::VGA, mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, "");
    InitHan();
    ShowPictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
