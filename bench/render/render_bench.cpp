// Render() must cost no more than twice a memcpy of the frame it produces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "pc/hardware/vga.h"
#include "pc/hardware/vga_render.h"

namespace {

constexpr size_t kFramePixels = size_t{pc::Vga::kWidth} * pc::Vga::kHeight;

std::unique_ptr<pc::Vga> BusyScreen() {
    auto vga = std::make_unique<pc::Vga>();
    vga->SetMode(0x12);
    for (int p = 0; p < 4; ++p)
        for (size_t i = 0; i < pc::Vga::kPlaneSize; ++i) vga->Plane(p)[i] = static_cast<uint8_t>(i * 131 + p * 71);
    return vga;
}

void BM_Render(benchmark::State& state) {
    const auto vga = BusyScreen();
    // Allocated and zeroed before the loop, so that the first touch of its memory is not timed.
    std::vector<uint32_t> frame(kFramePixels);
    for (auto _ : state) {
        vga->Render(frame.data(), pc::Vga::kWidth);
        // These two make the compiler treat the pixels as read, so it cannot drop the writes.
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFramePixels * sizeof(uint32_t)));
}
BENCHMARK(BM_Render);

// The converter used where the processor lacks the vector instructions.
void BM_RenderPortable(benchmark::State& state) {
    const auto vga = BusyScreen();
    // Portable is called directly rather than through Render, so it is measured on any processor.
    const pc::render::Planes planes = {vga->Plane(0), vga->Plane(1), vga->Plane(2), vga->Plane(3)};
    std::vector<uint32_t> frame(kFramePixels);
    for (auto _ : state) {
        pc::render::Portable(planes, vga->Colours(), frame.data(), pc::Vga::kWidth, pc::Vga::kHeight);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    // Bytes of the finished frame, counted alike in all three benchmarks, so that their rates
    // compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFramePixels * sizeof(uint32_t)));
}
BENCHMARK(BM_RenderPortable);

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint32_t> source(kFramePixels, 0xFF102030u), frame(kFramePixels);
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), kFramePixels * sizeof(uint32_t));
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFramePixels * sizeof(uint32_t)));
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
