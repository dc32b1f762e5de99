// Composition of every modern syllable, and a full screen of text against filling the same
// screen with bar: the drawing cost of text as a ratio to the plainest fill. A key typed into
// the line input: the automaton alone, and with the syllable drawn at the cursor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bgi/graphics.h"
#include "hangul/han_engine.h"
#include "hangul/orra_compose.h"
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
    constexpr unsigned kMedials[] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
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
struct ScreenOfText {
    std::string lines[30];
    ScreenOfText() {
        const std::vector<unsigned> codes = AllSyllables();
        for (int row = 0; row < 30; ++row) {
            for (int k = 0; k < 40; ++k) {
                const unsigned code = codes[(row * 40 + k) * 7 % codes.size()];
                lines[row] += static_cast<char>(code >> 8);
                lines[row] += static_cast<char>(code & 0xFF);
            }
        }
    }
    void Draw() const {
        for (int row = 0; row < 30; ++row) HputsXY(0, row * 16, lines[row].c_str());
    }
};

void FillScreen(int colour) {
    bgi::setfillstyle(bgi::SOLID_FILL, colour & 15);
    bgi::bar(0, 0, 639, 479);
}

void BM_DrawScreenOfText(benchmark::State& state) {
    OpenGraphics();
    const ScreenOfText text;
    for (auto _ : state) text.Draw();
    state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(BM_DrawScreenOfText);

void BM_FillScreenWithBar(benchmark::State& state) {
    OpenGraphics();
    int colour = 0;
    for (auto _ : state) FillScreen(++colour);
}
BENCHMARK(BM_FillScreenWithBar);

// Both in turn in one loop, so that the ratio does not depend on the processor's mood of the
// moment: the counter `text_per_bar` is the figure.
void BM_TextScreenPerBar(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    OpenGraphics();
    const ScreenOfText text;
    Clock::duration textTime{}, barTime{};
    int colour = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        text.Draw();
        const Clock::time_point middle = Clock::now();
        FillScreen(++colour);
        barTime += Clock::now() - middle;
        textTime += middle - start;
    }
    state.counters["text_per_bar"] = static_cast<double>(textTime.count()) / static_cast<double>(barTime.count());
}
BENCHMARK(BM_TextScreenPerBar);

// The keys of 안녕하세요 on the two-set layout, again and again.
const char kKeys[] = "dkssudgktpdy";

template <bool kEcho>
void BM_TypeKey(benchmark::State& state) {
    OpenGraphics();
    uint16_t composing = kEmptySyllable;
    int column = 0;
    size_t k = 0;
    for (auto _ : state) {
        const ComposeStep step = Compose(composing, LetterJamo(static_cast<unsigned char>(kKeys[k]), false));
        k = (k + 1) % (sizeof kKeys - 1);
        if (step.starts) column = (column + 2) % 78;
        composing = step.composing;
        if (kEcho) HputchXY(column, 200, composing);
        benchmark::DoNotOptimize(composing);
    }
}
BENCHMARK(BM_TypeKey<false>)->Name("BM_TypeKeyAutomaton");
BENCHMARK(BM_TypeKey<true>)->Name("BM_TypeKeyWithEcho");

}  // namespace

BENCHMARK_MAIN();
