// The keys a window backend delivered to the machine as held down. A key goes down once until it
// goes up: the host's own repeats (pc/ repeats keys itself) and the release of a key the program
// never saw pressed reach nothing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/backends/backend.h"

namespace pc {

class HeldKeys {
public:
    // Delivers the press or the release; false when it changes nothing.
    bool Deliver(PhysKey key, bool down) {
        const auto it = std::find_if(keys_.begin(), keys_.end(),
                                     [&](PhysKey h) { return h.scan == key.scan && h.extended == key.extended; });
        if (down == (it != keys_.end())) return false;
        if (down) {
            keys_.push_back(key);
            input::KeyDown(key);
        } else {
            keys_.erase(it);
            input::KeyUp(key);
        }
        return true;
    }
    // Whether a key of that scan code is held, either of its two (left Alt and right Alt ...).
    bool Holds(uint8_t scan) const {
        return std::any_of(keys_.begin(), keys_.end(), [&](PhysKey h) { return h.scan == scan; });
    }
    bool Empty() const { return keys_.empty(); }
    // The machine let go of them itself.
    void Forget() { keys_.clear(); }

private:
    std::vector<PhysKey> keys_;
};

}  // namespace pc
