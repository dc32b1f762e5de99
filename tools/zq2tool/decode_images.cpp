// Image files decoded by libpng and giflib; the page in a browser decodes them itself and shares
// the rest of images.cpp.
#include "tools/zq2tool/gif_io.h"
#include "tools/zq2tool/images.h"
#include "tools/zq2tool/png_io.h"

namespace zq2tool {

tools::Result<ImageFile> DecodeImages(const std::vector<uint8_t>& bytes, const Palette& palette) {
    if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') return DecodeGif(bytes);
    const tools::Result<PngInput> png = DecodePng(bytes);
    if (!png) return tools::Fail(png.Error());
    return PngImage(*png, palette);
}

}  // namespace zq2tool
