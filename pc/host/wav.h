// The speaker's square wave as a mono 16-bit 44,100 Hz WAV file, written as time passes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace pc {

class WavWriter {
public:
    static constexpr int kRate = 44100;

    // Starts the file, or goes on with one that another process wrote `samples` samples into.
    bool Open(const std::string& path, int64_t samples = 0);
    bool IsOpen() const { return file_ != nullptr; }
    // Plays `hz` (0: silence) from where the file stands up to the time `untilUs`.
    void Render(int64_t untilUs, double hz);
    // Writes the sizes into the header and closes the file; it stays a complete WAV file.
    void Close();
    int64_t Samples() const { return samples_; }

private:
    struct FileCloser {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    void WriteHeader();

    std::unique_ptr<FILE, FileCloser> file_;
    int64_t samples_ = 0;
    double phase_ = 0;  // of the wave, in periods
};

}  // namespace pc
