// Splitting a file of several sizes into the store and rebuilding it should cost little more
// than copying its bytes twice (a copy as cat makes it, once each way); zq2tool should export a
// file of 10,000 pictures to PNG, and import it back, within a second each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/file.h"
#include "editor/shell.h"
#include "pc/services/dos.h"
#include "tools/picture/picture.h"

namespace {

namespace fs = std::filesystem;

// A directory as drive C: and the current directory, with a file of four sizes of `pictures`
// pictures each.
struct Bench {
    fs::path dir;
    size_t bytes = 0;

    // The constructor changes the current directory and PC_DRIVE_C for the whole process, so only
    // one Bench may live at a time.
    explicit Bench(int pictures) {
        std::string name = (fs::temp_directory_path() / "zq2bench.XXXXXX").string();
        dir = mkdtemp(name.data());
        std::ofstream out(dir / "ICON.ZQ2", std::ios::binary);
        for (const int size : {16, 32, 40, 64}) {
            picture::Picture p;
            p.width = p.height = size;
            p.pixels.resize(size_t(size) * size_t(size));
            // 7 and 16 share no factor, so every 16 pixels in a row hold all 16 colours: 0, 7, 14,
            // 5 and so on.
            for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = uint8_t(i * 7 % 16);
            const std::vector<uint8_t> record = picture::Encode(p);
            for (int i = 0; i < pictures; ++i)
                out.write(reinterpret_cast<const char*>(record.data()), long(record.size()));
            bytes += record.size() * size_t(pictures);
        }
        // Closed by hand because the stream's destructor would flush the last bytes only after the
        // constructor's remaining steps.
        out.close();
        fs::current_path(dir);
        setenv("PC_DRIVE_C", dir.c_str(), 1);
        pc::dos::Reset();
    }
    ~Bench() {
        // Step out first, so that the process is not left in a directory that no longer exists.
        fs::current_path("/");
        fs::remove_all(dir);
        unsetenv("PC_DRIVE_C");
        pc::dos::Reset();
    }
};

// What cat does: read and write in large blocks.
void Copy(const char* from, const char* to) {
    const int in = open(from, O_RDONLY), out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    // The 128 KiB block is static, so only the first copy pays for allocating it.
    static std::vector<char> block(1 << 17);
    for (ssize_t n; (n = read(in, block.data(), block.size())) > 0;)
        if (write(out, block.data(), size_t(n)) != n) break;
    close(in);
    close(out);
}

void BM_CopyLikeCat(benchmark::State& state) {
    Bench b(int(state.range(0)));
    for (auto _ : state) Copy("ICON.ZQ2", "COPY.ZQ2");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.bytes));
}
BENCHMARK(BM_CopyLikeCat)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);

// The time includes starting a shell and cat. Both are child processes, which the CPU column
// leaves out, so the real time is the one to compare.
void BM_Cat(benchmark::State& state) {
    Bench b(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(std::system("cat ICON.ZQ2 > COPY.ZQ2"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.bytes));
}
BENCHMARK(BM_Cat)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);

void BM_SplitAndRebuild(benchmark::State& state) {
    Bench b(int(state.range(0)));
    for (auto _ : state) {
        std::strcpy(zq2::F.Name, "ICON.ZQ2");
        // The conditions run in order: the rebuild starts only after the split has returned 0 and
        // left ConMax at 3. That number goes with the four sizes Bench writes, so change them
        // together.
        if (zq2::SetLoadData() != 0 || zq2::ConMax != 3 || zq2::ConFileCat() != 0) state.SkipWithError("store failed");
    }
    // Counted once per round, as in the two copies above, so that the rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(b.bytes));
}
BENCHMARK(BM_SplitAndRebuild)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);

// zq2tool on 10,000 pictures of 32x32.
struct ToolBench {
    fs::path dir;
    explicit ToolBench() {
        std::string name = (fs::temp_directory_path() / "zq2bench.XXXXXX").string();
        dir = mkdtemp(name.data());
        picture::Picture p;
        p.width = p.height = 32;
        p.pixels.resize(1024);
        std::ofstream out(dir / "MANY.ZQ2", std::ios::binary);
        for (int i = 0; i < 10000; ++i) {
            // Picture i is the first one's pattern moved on by i pixels, so neighbours differ. The
            // pattern comes round after 112 pictures, as 112 * 5 / 7 = 80 is a multiple of 16.
            for (size_t k = 0; k < p.pixels.size(); ++k) p.pixels[k] = uint8_t((k + size_t(i)) * 5 / 7 % 16);
            const std::vector<uint8_t> record = picture::Encode(p);
            out.write(reinterpret_cast<const char*>(record.data()), long(record.size()));
        }
    }
    ~ToolBench() { fs::remove_all(dir); }
    // The cd happens in the child shell, so this process stays where it is, and ZQ2TOOL must be
    // found from the new directory. The result is 0 only if both the cd and the tool succeeded.
    int Run(const std::string& args) const {
        return std::system(("cd " + dir.string() + " && " ZQ2TOOL " " + args).c_str());
    }
};

void BM_ToolExport(benchmark::State& state) {
    ToolBench t;
    for (auto _ : state)
        if (t.Run("export MANY.ZQ2 MANY.PNG") != 0) state.SkipWithError("export failed");
}
BENCHMARK(BM_ToolExport)->Unit(benchmark::kMillisecond);

void BM_ToolImport(benchmark::State& state) {
    ToolBench t;
    // Made once before the loop, so that the export is not part of the import's time.
    t.Run("export MANY.ZQ2 MANY.PNG");
    for (auto _ : state)
        if (t.Run("import MANY.PNG BACK.ZQ2 --size 32x32") != 0) state.SkipWithError("import failed");
}
BENCHMARK(BM_ToolImport)->Unit(benchmark::kMillisecond);

void BM_ToolGif(benchmark::State& state) {
    ToolBench t;
    for (auto _ : state)
        if (t.Run("gif MANY.ZQ2 MANY.GIF") != 0) state.SkipWithError("gif failed");
}
BENCHMARK(BM_ToolGif)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
