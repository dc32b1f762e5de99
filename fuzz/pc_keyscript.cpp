// Key scripts as PC_KEYS and PC_KEYS_FILE give them: tokens, with and without comments, and their
// steps.
#include <string_view>
#include <vector>

#include "fuzz/harness.h"
#include "pc/backends/keyscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool file : {false, true}) {
        const std::vector<pc::ScriptToken> tokens = pc::Tokenize(text, file);
        std::vector<pc::ScriptStep> steps;
        pc::ParseScript(tokens, file, &steps);
    }
    return 0;
}
