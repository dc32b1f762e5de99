// A slide frame of the logo scene must be drawn well within one frame of the window (16.7 ms);
// a wait phase in real time must leave the processor idle (CPU time under 1% of real time).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bgi/graphics.h"
#include "bgi/testing.h"
#include "demo/mell_utl.h"
#include "demo/zq2demo.h"
#include "hangul/mell_han.h"
#include "pc/pc.h"
#include "pc/testing.h"
#include "tools/picture/picture.h"

namespace {

void OpenGraphics() {
    bgi::testing::Reset();
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    int driver = bgi::VGA, mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, "");
    InitHan();
    zq2demo::SetDemoWindow();
}

std::vector<uint8_t> Logo() {
    picture::Picture p{200, 100, std::vector<uint8_t>(200 * 100)};
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint8_t(i * 7 % 16);
    return picture::Encode(p);
}

// One step of the slide: the logo moved on and the progress bar grown, in virtual time so that
// the bar's 20 ms pause takes none.
void BM_SlideFrame(benchmark::State& state) {
    pc::testing::Reset("wait:100000000 a");
    OpenGraphics();
    const std::vector<uint8_t> logo = Logo();
    int s = 0;
    zq2demo::Proceed(0, 208, 0);
    for (auto _ : state) {
        bgi::putimage(220 + 4 * (s % 52), 280, logo.data(), bgi::COPY_PUT);
        zq2demo::Proceed(1, 208, s % 208);
        ++s;
    }
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMicrosecond);

// A whole 100-step wait in real time, headless: the CPU column against the real one.
void BM_WaitPhaseRealTime(benchmark::State& state) {
    setenv("PC_DISPLAY", "headless", 1);
    setenv("PC_TIME", "real", 1);
    setenv("PC_KEYS", "wait:100000000 a", 1);
    char name[] = "zq2demo_bench";
    char* argv[] = {name, nullptr};
    pc::Boot(1, argv, {"zq2demo_bench", 0x011B});
    OpenGraphics();
    for (auto _ : state) zq2demo::WaitPhase();
}
BENCHMARK(BM_WaitPhaseRealTime)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
