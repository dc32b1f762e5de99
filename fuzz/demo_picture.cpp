// The slide show's picture files: each picture read as the scenes read it, at every picture size
// the scenes use and as many as they show, and drawn where a picture of any size its header gives
// meets the screen's edges; and the letter writer, whose letters come from the two letter files.
#include <vector>

#include "bgi/graphics.h"
#include "demo/zq2demo.h"
#include "fuzz/harness.h"
#include "pc/services/dos.h"

namespace {

// The scenes' picture sizes, each with the most pictures a scene shows of it.
struct Kind {
    int width, height, count;
};
constexpr Kind kKinds[] = {{40, 40, 26}, {200, 100, 1}, {30, 30, 54}, {16, 16, 21}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(true);
    for (const char* name : {"PICTURES.ZQ2", "UPLETTER.ZQ2", "LWLETTER.ZQ2"}) fuzz::Put(name, data, size);
    const int handle = pc::dos::Open("PICTURES.ZQ2", pc::dos::kRead);
    FUZZ_EXPECT(handle >= 0);
    std::vector<uint8_t> record;
    for (const Kind& kind : kKinds)
        for (int i = 0; i < kind.count; ++i)
            if (zq2demo::ReadPicture(handle, i, kind.width, kind.height, &record))
                bgi::putimage(639 - kind.width / 2, 479 - kind.height / 2, record.data(),
                              i % 2 ? bgi::XOR_PUT : bgi::COPY_PUT);
    pc::dos::Close(handle);
    // Every rule of the letters' places, and a line that runs off the screen.
    zq2demo::Zq2Letter(0, 440, "AIJafgijlmpqtvwyz ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return 0;
}
