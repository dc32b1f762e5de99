// Render() must cost no more than twice a memcpy of the frame it produces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "pc/vga.h"

namespace {

constexpr size_t kFramePixels = size_t{pc::Vga::kWidth} * pc::Vga::kHeight;

void BM_Render(benchmark::State& state) {
    auto vga = std::make_unique<pc::Vga>();
    vga->SetMode(0x12);
    for (int p = 0; p < 4; ++p)
        for (size_t i = 0; i < pc::Vga::kPlaneSize; ++i) vga->Plane(p)[i] = static_cast<uint8_t>(i * 131 + p * 71);
    std::vector<uint32_t> frame(kFramePixels);
    for (auto _ : state) {
        vga->Render(frame.data(), pc::Vga::kWidth);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFramePixels * sizeof(uint32_t)));
}
BENCHMARK(BM_Render);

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
