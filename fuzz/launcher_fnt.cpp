// The launcher's HAN font files hangul.fnt, english.fnt, special.fnt and hanja.fnt, each made of
// the input, and text of every kind drawn with them.
#include "fuzz/harness.h"
#include "launcher/han/han.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(false);
    for (const char* name : {"hangul.fnt", "english.fnt", "special.fnt", "hanja.fnt"}) fuzz::Put(name, data, size);
    set_path_han("C:\\", "C:\\");
    if (init_han() != kHanOk) return 0;
    // Syllables, English with the box characters, special glyphs and Hanja from both ends.
    static const char kText[] = "\x88\x61\xb4\x41 zq2 \xb3\xc4\xd9\x80\xd9\xfe\xe0\x31\xf9\xfe";
    xyputs_han(0, 0, kText);
    xyputs_han(max_x_han() - 4, max_y_han(), kText);
    close_han();
    return 0;
}
