// The demonstration program's font files MELL_HAN.DFT, MELL_ENG.DFT and MELL_ETC.DFT, each made of
// the input, and text of every kind drawn with them, at the screen's top-left corner and across
// its right edge.
#include "fuzz/harness.h"
#include "hangul/mell_han.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start(true);
    for (const char* name : {"MELL_HAN.DFT", "MELL_ENG.DFT", "MELL_ETC.DFT"}) fuzz::Put(name, data, size);
    FUZZ_EXPECT(LoadHan("MELL_HAN.DFT", "MELL_ENG.DFT", "MELL_ETC.DFT") == 0);
    InitHan();
    // Syllables with and without a final, English, and special glyphs.
    static const char kText[] = "\x88\x61\xb4\x41\xd4\x80\xd4\xff zq2 \x8b\x69\xc7\xa1";
    HputsXY(0, 0, kText);
    HputsXY(70, 460, kText);
    return 0;
}
