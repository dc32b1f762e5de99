// The PC speaker: timer channel 2 counts down at 1,193,182 Hz and its square wave reaches the
// speaker while port 0x61 has both its gate (bit 0) and data (bit 1) bits set.
#pragma once
#include <cstdint>
#include <optional>

namespace pc {

class Speaker {
public:
    // Ports 0x42, 0x43 and 0x61. Returns the new tone (0 for silence) when it changed.
    std::optional<double> Out(uint16_t port, uint8_t value);
    uint8_t In(uint16_t port) const;
    double Hz() const;

private:
    uint16_t divisor_ = 0;  // the count in use; 0 counts 65536
    uint16_t pending_ = 0;  // the count being written
    uint8_t access_ = 3;    // 1 low byte, 2 high byte, 3 low then high
    bool highNext_ = false;
    uint8_t control_ = 0;  // port 0x61
};

}  // namespace pc
