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
    zqtest::Ran Cat(const char* to) const { return Shell(std::string("cat BIG.ZQ2 >") + to); }
};

// The counters of a command against the one it is measured by, over the iterations.
void Report(benchmark::State& state, const char* what, double seconds, const char* by, double bySeconds, double peak,
            size_t bytes) {
    const double n = double(state.iterations());
    state.counters[std::string(what) + "_ms"] = seconds / n * 1000;
    state.counters[std::string(by) + "_ms"] = bySeconds / n * 1000;
    state.counters[std::string(what) + "_per_" + by] = seconds / bySeconds;
    state.counters["peak_MiB"] = peak;
    state.counters["file_MB"] = double(bytes) / 1e6;
}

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
    Report(state, "load", loadSeconds, "cat", catSeconds, peak, fixture.bytes);
}
BENCHMARK(BM_EditorLoad)
    ->Args({100, 1})
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// range(0) pictures in range(1) sizes.
void BM_EditorSave(benchmark::State& state) {
    const LoadFixture fixture(int(state.range(0)), int(state.range(1)));
    const std::string change = "Enter \"BIG.ZQ2\" Enter Right Enter c Esc ";
    double saveSeconds = 0, ddSeconds = 0, peak = 0;
    for (auto _ : state) {
        const zqtest::Ran save = fixture.Editor(change + "Right Enter Alt-X");
        const zqtest::Ran given = fixture.Editor(change + "Alt-X n");
        const zqtest::Ran dd = fixture.Shell("dd if=BIG.ZQ2 of=COPY.ZQ2 bs=1M conv=fsync 2>/dev/null");
        if (save.status != 0 || given.status != 0 || dd.status != 0) state.SkipWithError("a run failed");
        saveSeconds += save.wallSeconds - given.wallSeconds;
        ddSeconds += dd.wallSeconds;
        peak = std::max(peak, save.peakMiB);
    }
    Report(state, "save", saveSeconds, "dd", ddSeconds, peak, fixture.bytes);
}
BENCHMARK(BM_EditorSave)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({10000, 4})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
