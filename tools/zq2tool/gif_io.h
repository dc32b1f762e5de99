// Animated GIF: the frames of an animation shown in a loop for ever, each for the same time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/result.h"
#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/sheet.h"

namespace zq2tool {

// Frames of one size; `note` goes into a comment.
tools::Result<std::vector<uint8_t>> EncodeGif(const std::vector<Image>& frames, const Palette& palette, int delayMs,
                                              const std::string& note);
// Every frame as the screen shows it after that frame, in indices; the note is a comment's.
// `check`, when given, is asked before each frame's pixels are read.
tools::Result<ImageFile> DecodeGif(const std::vector<uint8_t>& bytes, const ImageCheck& check = {});

}  // namespace zq2tool
