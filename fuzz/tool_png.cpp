// zq2tool's PNG reader and the import that cuts the image into pictures.
#include "fuzz/tool_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ImportImage(data, size); }
