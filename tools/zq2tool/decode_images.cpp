// Image files decoded by libpng and giflib; the page in a browser decodes them itself and shares
// the rest of images.cpp.
#include "tools/zq2tool/gif_io.h"
#include "tools/zq2tool/images.h"
#include "tools/zq2tool/png_io.h"

namespace zq2tool {
namespace {

tools::Result<ImageFile> DecodeImages(const std::vector<uint8_t>& bytes, const Palette& palette,
                                      const ImageCheck& check) {
    if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') return DecodeGif(bytes, check);
    const tools::Result<PngInput> png = DecodePng(bytes, check);
    if (!png) return tools::Fail(png.Error());
    return PngImage(*png, palette);
}

}  // namespace

tools::Result<std::vector<picture::Picture>> ImportImages(const std::vector<uint8_t>& bytes, const Palette& palette,
                                                          int w, int h) {
    const tools::Result<ImageFile> images = DecodeImages(bytes, palette, CellCheck(w, h));
    if (!images) return tools::Fail(images.Error());
    return CutImages(*images, w, h);
}

}  // namespace zq2tool
