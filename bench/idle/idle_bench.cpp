// The share of one core that idle_waiter uses while it waits 10 s for its key, headless in real
// time: its user and system time over the wall time of the run. Less than 1% is the aim.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_Idle(benchmark::State& state, const char* how) {
    std::vector<std::string> env;
    // Inherited PC_ settings are dropped, so that the three added below are the only ones the
    // child sees.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("PC_", 0) != 0) env.emplace_back(*e);
    for (const char* setting : {"PC_DISPLAY=headless", "PC_TIME=real", "PC_KEYS=wait:10000 Esc"})
        env.emplace_back(setting);
    std::vector<char*> envp;
    // The pointers lead into the strings of env, so they are taken only once env is complete: a
    // later emplace_back could move the strings and leave them dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // argv needs writable char pointers, hence the string copies of the two constants.
    std::string program = IDLE_WAITER, mode = how;
    char* argv[] = {program.data(), mode.data(), nullptr};

    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start idle_waiter");
            return;
        }
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child; RUSAGE_CHILDREN would add up the children of
        // the earlier modes too.
        wait4(pid, &status, 0, &usage);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu +=
            usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
        state.SetIterationTime(wall);
    }
    // For example, 0.05 s of CPU over 10 s of wall time gives 0.5, within the aim.
    state.counters["cpu_percent"] = 100 * cpu / wall;
}

// One run already lasts about ten seconds. The time shown is the one handed to SetIterationTime,
// since the work happens in the child.
BENCHMARK_CAPTURE(BM_Idle, read, "read")->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Idle, poll, "poll")->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Idle, blink, "blink")->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Idle, ticks, "ticks")->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Idle, mouse, "mouse")->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
