/*
 * Turns a pitch held over a stretch of time into 16-bit samples. samples_ is both the count
 * written and the place in time, so Render fills only the gap up to the time it is given, and must
 * run with the old pitch before a new one takes over. Open writes a header with zero sizes and
 * Close rewrites it with the real ones; the count outlives Close, so that another writer can go on
 * from it.
 */
#include "pc/host/wav.h"

#include <vector>

namespace pc {
namespace {

constexpr int kHeaderSize = 44;
constexpr int16_t kAmplitude = 8000;

void Put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>* out, const char* tag) { out->insert(out->end(), tag, tag + 4); }

}  // namespace

bool WavWriter::Open(const std::string& path, int64_t samples) {
    samples_ = 0;
    phase_ = 0;
    if (samples > 0) {
        // "r+b" keeps what is there: 1000 samples resume at byte 44 + 2000 = 2044. If that fails,
        // a new file starts at sample 0.
        file_.reset(std::fopen(path.c_str(), "r+b"));
        if (file_ && std::fseek(file_.get(), kHeaderSize + 2 * samples, SEEK_SET) == 0) {
            samples_ = samples;
            return true;
        }
    }
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (!file_) return false;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    const auto dataBytes = static_cast<uint32_t>(samples_ * 2);
    std::vector<uint8_t> h;
    PutTag(&h, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    Put32(&h, 36 + dataBytes);
    PutTag(&h, "WAVE");
    PutTag(&h, "fmt ");
    Put32(&h, 16);
    Put16(&h, 1);  // PCM
    Put16(&h, 1);  // mono
    Put32(&h, kRate);
    Put32(&h, kRate * 2);
    Put16(&h, 2);
    Put16(&h, 16);
    PutTag(&h, "data");
    Put32(&h, dataBytes);
    std::fseek(file_.get(), 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), file_.get());
    // Back behind the last sample, where Render appends.
    std::fseek(file_.get(), kHeaderSize + 2 * samples_, SEEK_SET);
}

void WavWriter::Render(int64_t untilUs, double hz) {
    if (!file_) return;
    // Counted from time zero, so rounding never adds up: 10,000 us is sample 441.
    const int64_t until = untilUs * kRate / 1'000'000;
    const double step = hz / kRate;
    std::vector<uint8_t> out;
    while (samples_ < until) {
        out.clear();
        // Chunks of 65536 samples keep the buffer at 128 KiB however long the gap.
        for (int n = 0; n < 65536 && samples_ < until; ++n, ++samples_) {
            int16_t v = 0;
            if (hz > 0) {
                v = phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
                phase_ += step;
                // Keeping the fraction holds the pitch: at 441 Hz a step is 0.01, so 50 high
                // samples alternate with about 50 low ones.
                phase_ -= static_cast<int64_t>(phase_);
            }
            Put16(&out, static_cast<uint16_t>(v));
        }
        std::fwrite(out.data(), 1, out.size(), file_.get());
    }
    if (hz <= 0) phase_ = 0;
}

void WavWriter::Close() {
    if (!file_) return;
    WriteHeader();
    file_.reset();
}

}  // namespace pc
