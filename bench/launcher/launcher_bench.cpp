// The launcher's speed: a dialog's screen save and restore, the kernel's idle polling, and the
// cycle from a command's end back to the kernel's first frame.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bgi/graphics.h"
#include "launcher/kernel/screen.h"
#include "pc/testing.h"
#include "tests/launcher/program_runner.h"

namespace {

// Every dialog opens and closes with these: the four planes out and back through the VGA.
void BM_DialogScreenSaveAndRestore(benchmark::State& state) {
    pc::testing::Reset();
    int driver = bgi::VGA, mode = bgi::VGAHI;
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    bgi::initgraph(&driver, &mode, "");
    AllocScreenBuffers();
    for (auto _ : state) {
        SaveScreen();
        RestoreScreen();
    }
    FreeScreenBuffers();
    bgi::closegraph();
}
BENCHMARK(BM_DialogScreenSaveAndRestore)->Unit(benchmark::kMicrosecond);

// The kernel polls its mouse and keyboard for two seconds of real time; the CPU it uses beyond
// a run that quits at once is its idle cost.
void BM_KernelIdle(benchmark::State& state) {
    launcher_test::Drive drive;
    const std::map<std::string, std::string> real = {{"PC_TIME", "real"}};
    for (auto _ : state) {
        launcher_test::Ran quick = drive.Tlv("Space F9", real);
        launcher_test::Ran idle = drive.Tlv("Space wait:2000 F9", real);
        state.counters["idle_cpu_percent"] = (idle.cpuSeconds - quick.cpuSeconds) / 2.0 * 100;
    }
}
BENCHMARK(BM_KernelIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// Running an entry (four empty command lines) adds one round: the shell, the kernel's start,
// its fonts, data and first frame, and its exit.
void BM_CommandToKernelFrame(benchmark::State& state) {
    launcher_test::Drive drive;
    drive.Tlv("Space F9");
    double total = 0;
    for (auto _ : state) {
        launcher_test::Ran once = drive.Tlv("Space F9");
        launcher_test::Ran twice = drive.Tlv("Space Enter F9");
        total += twice.wallSeconds - once.wallSeconds;
    }
    state.counters["cycle_ms"] = total * 1000 / double(state.iterations());
}
BENCHMARK(BM_CommandToKernelFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
