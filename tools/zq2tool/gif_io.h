// Animated GIF: the frames of an animation shown in a loop for ever, each for the same time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/zq2tool/palette.h"
#include "tools/zq2tool/sheet.h"

namespace zq2tool {

// Frames of one size; `note` goes into a comment.
bool EncodeGif(const std::vector<Image>& frames, const Palette& palette, int delayMs, const std::string& note,
               std::vector<uint8_t>* out, std::string* error);
// Every frame as the screen shows it after that frame, in indices; a comment comes in `note`.
bool DecodeGif(const std::vector<uint8_t>& bytes, std::vector<Image>* frames, std::string* note, std::string* error);

}  // namespace zq2tool
