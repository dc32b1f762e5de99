// The editor opening a picture file of many 100x100 pictures and showing its first page, run as
// a user starts it, against cat reading the same bytes: the time of the load (the run less a run
// that only starts and quits), how many times cat's that is, and the editor's peak memory. A file
// of four sizes is split into the store, a copy of its bytes: there cat makes a copy too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/workdir.h"
#include "tools/picture/picture.h"

namespace {

// A directory with the resource file and BIG.ZQ2 of `pictures` pictures of 100x100, or of that
// many in four sizes from 100x100 down, one after the other.
struct LoadFixture {
    zqtest::WorkDir dir{ZQ2_RESOURCES};
    size_t bytes = 0;

    LoadFixture(int pictures, int sizes) {
        std::string file;
        for (int s = 0; s < sizes; ++s) {
            picture::Picture p;
            p.width = p.height = 100 - 10 * s;
            p.pixels.resize(size_t(p.width * p.height));
            for (int i = 0; i < pictures / sizes; ++i) {
                for (size_t k = 0; k < p.pixels.size(); ++k) p.pixels[k] = uint8_t((k / 7 + size_t(i)) % 16);
                const std::vector<uint8_t> record = picture::Encode(p);
                file.append(record.begin(), record.end());
            }
        }
        bytes = file.size();
        dir.Write("BIG.ZQ2", file);
    }

    zqtest::Ran Editor(const std::string& keys) const {
        return zqtest::RunProgram({.path = ZQ2_PROGRAM, .keys = keys, .cwd = dir.Path(), .shot = false});
    }
    zqtest::Ran Cat(const char* to) const {
        return zqtest::RunProgram(
            {.path = "/bin/sh", .args = {"-c", std::string("cat BIG.ZQ2 >") + to}, .cwd = dir.Path(), .shot = false});
    }
};

// range(0) pictures in range(1) sizes.
void BM_EditorLoad(benchmark::State& state) {
    const int sizes = int(state.range(1));
    const LoadFixture fixture(int(state.range(0)), sizes);
    double loadSeconds = 0, catSeconds = 0, peak = 0;
    for (auto _ : state) {
        const zqtest::Ran load = fixture.Editor("Enter \"BIG.ZQ2\" Enter Alt-X");
        const zqtest::Ran quit = fixture.Editor("Alt-X");
        const zqtest::Ran cat = fixture.Cat(sizes > 1 ? "COPY.ZQ2" : "/dev/null");
        if (load.status != 0 || quit.status != 0 || cat.status != 0) state.SkipWithError("a run failed");
        loadSeconds += load.wallSeconds - quit.wallSeconds;
        catSeconds += cat.wallSeconds;
        peak = std::max(peak, load.peakMiB);
    }
    const double n = double(state.iterations());
    state.counters["load_ms"] = loadSeconds / n * 1000;
    state.counters["cat_ms"] = catSeconds / n * 1000;
    state.counters["load_per_cat"] = loadSeconds / catSeconds;
    state.counters["peak_MiB"] = peak;
    state.counters["file_MB"] = double(fixture.bytes) / 1e6;
}
BENCHMARK(BM_EditorLoad)
    ->Args({100, 1})
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
