// The launcher's icon files: read into the icon buffer and, when usable, drawn.
#include "bgi/graphics.h"
#include "fuzz/harness.h"
#include "launcher/kernel/launcher_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(true);
    fuzz::Put("ICON.ICO", data, size);
    if (ReadIconFile("C:\\ICON.ICO") != 0) return 0;
    bgi::putimage(0, 0, IconBuffer, bgi::COPY_PUT);
    bgi::putimage(600, 440, IconBuffer, bgi::COPY_PUT);
    return 0;
}
