// Composition of every modern syllable, and a full screen of text against filling the same
// screen with bar: the drawing cost of text as a ratio to the plainest fill.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bgi/graphics.h"
#include "hangul/han_engine.h"
#include "pc/testing.h"

namespace {

void OpenGraphics() {
    pc::testing::Reset("");
    bgi::registerbgidriver(bgi::EGAVGA_driver);
    int driver = bgi::VGA, mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, "");
    InitHan();
}

// The 11,172 modern syllables in Johab.
std::vector<unsigned> AllSyllables() {
    constexpr unsigned kMedials[] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15,
                                     18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    std::vector<unsigned> codes;
    for (unsigned i = 2; i <= 20; ++i)
        for (unsigned m : kMedials)
            for (unsigned f = 1; f <= 29; ++f)
                if (f != 18) codes.push_back(0x8000 | i << 10 | m << 5 | f);
    return codes;
}

void BM_ComposeAllSyllables(benchmark::State& state) {
    OpenGraphics();
    const std::vector<unsigned> codes = AllSyllables();
    for (auto _ : state) {
        for (unsigned code : codes) benchmark::DoNotOptimize(MakeGlyph(code));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(codes.size()));
}
BENCHMARK(BM_ComposeAllSyllables);

// 30 lines of 40 syllables: every pixel of the screen.
void BM_DrawScreenOfText(benchmark::State& state) {
    OpenGraphics();
    const std::vector<unsigned> codes = AllSyllables();
    std::string lines[30];
    for (int row = 0; row < 30; ++row) {
        for (int k = 0; k < 40; ++k) {
            const unsigned code = codes[(row * 40 + k) * 7 % codes.size()];
            lines[row] += static_cast<char>(code >> 8);
            lines[row] += static_cast<char>(code & 0xFF);
        }
    }
    for (auto _ : state) {
        for (int row = 0; row < 30; ++row) HputsXY(0, row * 16, lines[row].c_str());
    }
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(BM_DrawScreenOfText);

void BM_FillScreenWithBar(benchmark::State& state) {
    OpenGraphics();
    int colour = 0;
    for (auto _ : state) {
        bgi::setfillstyle(bgi::SOLID_FILL, colour = (colour + 1) & 15);
        bgi::bar(0, 0, 639, 479);
    }
}
BENCHMARK(BM_FillScreenWithBar);

}  // namespace

BENCHMARK_MAIN();
