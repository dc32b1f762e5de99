/*
 * Gathers drawings, each of which may have failed, into one list that is either complete or an
 * error, and writes such a list as text with one hex digit for each pixel.
 */
#include "tools/demopics/output.h"

#include <fstream>

namespace demopics {

Pictures Collect(const std::vector<Drawing>& drawings) {
    std::vector<Named> pictures;
    for (const Drawing& d : drawings) {
        if (!d.canvas) return tools::Fail(d.name + ": " + d.canvas.Error());
        pictures.push_back({d.name, *d.canvas});
    }
    return pictures;
}

bool WriteSource(const std::string& path, const std::string& about, const std::vector<Named>& pictures) {
    std::ofstream out(path, std::ios::trunc);
    out << about;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& c = pictures[i].canvas;
        out << "\n# " << i << ": " << pictures[i].name << "\npicture " << c.Width() << ' ' << c.Height() << '\n';
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x) out << "0123456789ABCDEF"[c.Get(x, y)];
            out << '\n';
        }
    }
    // A failed open or write leaves the stream bad; flushing first brings out errors still waiting
    // in the buffer.
    return bool(out.flush());
}

}  // namespace demopics
