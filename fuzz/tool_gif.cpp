// zq2tool's GIF reader and the import that cuts every frame into pictures.
#include "fuzz/tool_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ImportImage(data, size); }
