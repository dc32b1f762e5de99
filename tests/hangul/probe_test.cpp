// What needs a process of its own: the adapter check that ends the program, and the speaker's
// tone as the headless machine writes it to a WAV file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The status stays -1 when the pipe cannot be opened or the command does not exit normally, which
// matches none of the statuses the tests expect.
struct Run {
    int status = -1;
    std::string out;
};

Run RunProbe(const std::string& env, const std::string& args) {
    // HANGUL_PROBE is a string literal set by the build, joined to its neighbours by the compiler.
    // The line goes through the shell, so env and args are split at spaces and their values must
    // hold no spaces or shell characters.
    const std::string command = "env PC_DISPLAY=headless " + env + " " HANGUL_PROBE " " + args;
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    // Reads until end of file before pclose, so the probe can finish writing however long its
    // output is.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The probe's main returns 0 or 2 itself, so status 1 means a call inside it ended the program,
// before the card line was printed.
TEST(Adapter, CheckVideoCardAnswersByDisplay) {
    const std::string message = "\nThis program ONLY support VGA, EGA, HGC !!!\n";
    struct Case {
        const char* adapter;
        int status;
        std::string out;
    } const cases[] = {
        {"vga", 0, "card 0\n"},
        {"ega", 0, "card 1\n"},
        {"mono", 1, message},
        {"none", 1, message},
    };
    for (const Case& c : cases) {
        const Run run = RunProbe(std::string("PC_ADAPTER=") + c.adapter, "init");
        EXPECT_EQ(run.status, c.status) << c.adapter;
        EXPECT_EQ(run.out, c.out) << c.adapter;
    }
}

// The samples of the data chunk of a mono 16-bit WAV file.
std::vector<int16_t> ReadWav(const std::string& path) {
    // A file that cannot be opened gives no bytes and so no samples, which the caller reports as a
    // missing tone.
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    std::vector<int16_t> samples;
    // Starts past the 12 bytes of RIFF, size and WAVE, then steps over each chunk's 8-byte header
    // and its body: a 16-byte chunk at 12 leads to the next one at 36.
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
        if (std::string(bytes.begin() + at, bytes.begin() + at + 4) != "data") continue;
        // The length in the header may exceed what the file holds, so the end is cut to the bytes
        // that were read.
        const size_t end = std::min(bytes.size(), at + 8 + u32(at + 4));
        for (size_t k = at + 8; k + 1 < end; k += 2)
            samples.push_back(static_cast<int16_t>(bytes[k] | bytes[k + 1] << 8));
        break;
    }
    return samples;
}

TEST(Speaker, BeepSoundsItsToneForItsTicks) {
    constexpr double kRate = 44100, kTickMs = 1000 / 18.2065;
    struct Case {
        unsigned divisor, ticks;
    } const cases[] = {{2000, 2}, {3000, 2}, {2000, 3}};
    for (const Case& c : cases) {
        const std::string wav = testing::TempDir() + "hangul_beep.wav";
        // Each case writes the same path; removing the file first keeps a silent run from being
        // judged by the last case's tone.
        std::remove(wav.c_str());
        const Run run = RunProbe("PC_AUDIO_WAV=" + wav,
                                 "beep " + std::to_string(c.divisor) + " " + std::to_string(c.ticks));
        ASSERT_EQ(run.status, 0);
        const std::vector<int16_t> samples = ReadWav(wav);
        // A flip is a change of sign between neighbouring nonzero samples. first equal to
        // samples.size() means no sound has been met yet, and last doubles as the previous nonzero
        // sample.
        size_t first = samples.size(), last = 0, flips = 0;
        for (size_t k = 0; k < samples.size(); ++k) {
            if (samples[k] == 0) continue;
            if (first == samples.size()) first = k;
            else if ((samples[k] > 0) != (samples[last] > 0)) ++flips;
            last = k;
        }
        ASSERT_LT(first, samples.size()) << "no tone for divisor " << c.divisor;
        const double ms = (last - first + 1) * 1000 / kRate;
        // A square wave changes sign twice a period. Divisor 2000 should give 1193182 / 2000,
        // about 596.6 Hz, so two ticks, about 110 ms, hold some 131 flips.
        const double hz = flips / 2.0 / (ms / 1000);
        EXPECT_NEAR(hz, 1193182.0 / c.divisor, 5) << c.divisor;
        // The tone may fall short by up to one tick: for 2 ticks the accepted length runs from
        // about 53.9 to 111.9 ms.
        EXPECT_GT(ms, (c.ticks - 1) * kTickMs - 1) << c.divisor;
        EXPECT_LT(ms, c.ticks * kTickMs + 2) << c.divisor;
    }
}

}  // namespace
