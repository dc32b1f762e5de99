/*
 * Follows the bytes a program sends to timer channel 2 and the speaker gate, and reports a tone
 * only when the audible frequency changes.
 */
#include "pc/hardware/speaker.h"

#include "pc/hardware/ports.h"

namespace pc {

double Speaker::Hz() const {
    if ((control_ & speaker::kOn) != speaker::kOn) return 0;
    // A divisor of 1193 gives about 1000 Hz; 0 stands for 65536, about 18.2 Hz.
    return double(timer::kClockHz) / (divisor_ ? divisor_ : 65536);
}

std::optional<double> Speaker::Out(uint16_t port, uint8_t value) {
    const double before = Hz();
    if (port == timer::kCommand) {
        // Only channel 2 reaches the speaker; a latch command (access 0) changes nothing.
        const uint8_t access = static_cast<uint8_t>(timer::CommandAccess(value));
        if (timer::CommandChannel(value) == 2 && access != 0) {
            access_ = access;
            // A new command starts the byte pair afresh; the tone in use sounds on until a count
            // loads.
            highNext_ = false;
        }
        return std::nullopt;
    }
    if (port == timer::kChannel2) {
        // After command 0xB6 (access 3), 0xA9 then 0x04 load 0x04A9, which is 1193.
        const bool high = access_ == 2 || (access_ == 3 && highNext_);
        pending_ = high ? static_cast<uint16_t>((pending_ & 0x00FF) | value << 8)
                        : static_cast<uint16_t>((pending_ & 0xFF00) | value);
        if (access_ == 3) {
            highNext_ = !highNext_;
            if (highNext_) return std::nullopt;  // the count loads with its second byte
        }
        divisor_ = pending_;
    } else if (port == speaker::kControl) {
        control_ = value;
    }
    const double after = Hz();
    // A divisor loaded while the gate is closed reports nothing; opening the gate reports its
    // tone.
    if (after == before) return std::nullopt;
    return after;
}

uint8_t Speaker::In(uint16_t port) const {
    if (port == speaker::kControl) return control_;
    return 0;
}

}  // namespace pc
