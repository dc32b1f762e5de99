/*
 * Does nothing for the screen, pointer and speaker calls; only Wait acts, sleeping or returning at
 * once by the flag fixed at construction.
 */
#include "pc/backends/headless/headless.h"

#include <time.h>

namespace pc {
namespace {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(bool realTime) : realTime_(realTime) {}

    // A signal ends the sleep early, so that the machine can end the process.
    void Wait(int timeoutMs) override {
        if (!realTime_ || timeoutMs == 0) return;
        // A negative timeout would give nanosleep an invalid span, so it sleeps up to one second.
        if (timeoutMs < 0) timeoutMs = 1000;
        // The nanoseconds must stay below one billion: 1500 ms becomes 1 s and 500'000'000 ns.
        const timespec span{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1'000'000};
        nanosleep(&span, nullptr);
    }
    void Refresh() override {}
    void SetPointer(bool, int, int) override {}
    void Tone(double) override {}
    void ModeChanged(bool) override {}
    void ForgetHeld() override {}
    void ProcessEnds() override {}

private:
    bool realTime_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(bool realTime) { return std::make_unique<HeadlessBackend>(realTime); }

}  // namespace pc
