// The edit field's whole-picture work on the largest picture, 100x100: each must finish within
// a frame of the window (16.7 ms).
#include <benchmark/benchmark.h>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/shell.h"
#include "hangul/orra.h"
#include "pc/testing.h"

namespace zq2 {
namespace {

void OpenField(int size = 100) {
    pc::testing::Reset();
    int driver = bgi::VGA, mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, "");
    InitHan();
    F.X = F.Y = int16_t(size);
    E.Grid = 2;
    BarField(0);
}

void Paint(int colour) {
    bgi::setfillstyle(bgi::SOLID_FILL, colour);
    bgi::bar(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1);
}

void BM_FillOpenArea(benchmark::State& state) {
    OpenField();
    int colour = 0;
    Paint(colour);
    for (auto _ : state) {
        E.OldCol = int16_t(colour);
        colour = colour == 0 ? 9 : 0;
        E.FillCol = int16_t(colour);
        PutPoint(50, 50, colour);
        InitFill(50, 50);
    }
}
BENCHMARK(BM_FillOpenArea)->Unit(benchmark::kMillisecond);

// Every cell of the magnified grid drawn again from the working copy, as after each transform:
// a cell is a few bytes of video memory painted under the bit mask.
void BM_FieldRedraw(benchmark::State& state) {
    const int size = int(state.range(0));
    OpenField(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) bgi::putpixel(E.WorkX + x, E.WorkY + y, (x + 5 * y) % 16);
    for (auto _ : state) FieldReset();
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(BM_FieldRedraw)->Arg(16)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

template <void (*Op)()>
void BM_Transform(benchmark::State& state) {
    OpenField();
    for (int y = 0; y < F.Y; ++y)
        for (int x = 0; x < F.X; ++x) bgi::putpixel(E.WorkX + x, E.WorkY + y, (x * 3 + y) % 16);
    FieldReset();
    for (auto _ : state) Op();
}
void Insert() { HorizInsert(0); }
void Delete() { VertDelete(0); }
void Change() {
    ColorChange(3, 12);
    ColorChange(12, 3);
}  // there and back: two passes
BENCHMARK(BM_Transform<FieldReset>)->Name("FieldReset")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<ShiftUp>)->Name("ShiftUp")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<ShiftLeft>)->Name("ShiftLeft")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<Insert>)->Name("HorizInsert")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<Delete>)->Name("VertDelete")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<VertConvert>)->Name("VertConvert")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<HorizConvert>)->Name("HorizConvert")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<Rotation>)->Name("Rotation")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<ReverseField>)->Name("ReverseField")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<Change>)->Name("ColorChange")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<TcToWinColor>)->Name("TcToWinColor")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zq2

BENCHMARK_MAIN();
