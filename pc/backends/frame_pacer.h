// At most 60 frames a second for a backend that shows the screen: a frame that falls due sooner
// after the last one is held back, and the backend's wait wakes when it may be drawn.
#pragma once
#include <algorithm>
#include <chrono>

namespace pc {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kInterval = std::chrono::microseconds(1'000'000 / 60);

    // Whether a frame may be drawn now; if so, it counts as drawn now.
    bool Due() {
        const Clock::time_point now = Clock::now();
        if (now - last_ < kInterval) return false;
        last_ = now;
        return true;
    }
    // How long a wait that ends at `deadline` may sleep, in whole milliseconds rounded up (0 or
    // less: not at all); with a frame pending, only until that frame falls due.
    int SleepMs(Clock::time_point deadline, bool framePending) const {
        const Clock::time_point wake = framePending ? std::min(deadline, last_ + kInterval) : deadline;
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count());
    }

private:
    Clock::time_point last_{};
};

}  // namespace pc
