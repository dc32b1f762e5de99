// The editor opening a picture file of many 100x100 pictures and showing its first page, run as
// a user starts it, against cat reading the same bytes: the time of the load (the run less a run
// that only starts and quits), how many times cat's that is, and the editor's peak memory. A file
// of four sizes is split into the store, a copy of its bytes: there cat makes a copy too.
//
// And the editor saving such a file with its first picture changed, against dd copying it with
// its blocks flushed (bs=1M conv=fsync): the time of the save (the run less the same run that
// gives the change up instead), how many times dd's that is, and the peak memory.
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
    zqtest::Ran Shell(const std::string& command) const {
        return zqtest::RunProgram({.path = "/bin/sh", .args = {"-c", command}, .cwd = dir.Path(), .shot = false});
    }
};

// A step of the editor against a shell command on the same bytes, over the iterations: the run with
// `keys` less the same run with `baseline` instead, the command's time, how many times that the
// step takes, and the editor's peak memory.
void Measure(benchmark::State& state, const LoadFixture& fixture, const std::string& what, const std::string& keys,
             const std::string& baseline, const std::string& by, const std::string& command) {
    double seconds = 0, bySeconds = 0, peak = 0;
    for (auto _ : state) {
        const zqtest::Ran run = fixture.Editor(keys), base = fixture.Editor(baseline), other = fixture.Shell(command);
        if (run.status != 0 || base.status != 0 || other.status != 0) state.SkipWithError("a run failed");
        seconds += run.wallSeconds - base.wallSeconds;
        bySeconds += other.wallSeconds;
        peak = std::max(peak, run.peakMiB);
    }
    const double n = double(state.iterations());
    state.counters[what + "_ms"] = seconds / n * 1000;
    state.counters[by + "_ms"] = bySeconds / n * 1000;
    state.counters[what + "_per_" + by] = seconds / bySeconds;
    state.counters["peak_MiB"] = peak;
    state.counters["file_MB"] = double(fixture.bytes) / 1e6;
}

// range(0) pictures in range(1) sizes.
void BM_EditorLoad(benchmark::State& state) {
    const int sizes = int(state.range(1));
    const LoadFixture fixture(int(state.range(0)), sizes);
    Measure(state, fixture, "load", "Enter \"BIG.ZQ2\" Enter Alt-X", "Alt-X", "cat",
            std::string("cat BIG.ZQ2 >") + (sizes > 1 ? "COPY.ZQ2" : "/dev/null"));
}
BENCHMARK(BM_EditorLoad)
    ->Args({100, 1})
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// range(0) pictures in range(1) sizes; the changed first picture saved, or given up.
void BM_EditorSave(benchmark::State& state) {
    const LoadFixture fixture(int(state.range(0)), int(state.range(1)));
    const std::string change = "Enter \"BIG.ZQ2\" Enter Right Enter c Esc ";
    Measure(state, fixture, "save", change + "Right Enter Alt-X", change + "Alt-X n", "dd",
            "dd if=BIG.ZQ2 of=COPY.ZQ2 bs=1M conv=fsync 2>/dev/null");
}
BENCHMARK(BM_EditorSave)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
