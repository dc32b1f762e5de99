// The demonstration program's build: font memory filled from three files, no adapter check.
#include <initializer_list>

#include "hangul/han_engine.h"
#include "pc/services/dos.h"

unsigned char HanGothic1[8 * 20 * 32];
unsigned char HanGothic2[4 * 22 * 32];
unsigned char HanGothic3[4 * 28 * 32];
unsigned char EnglishMyungjo[96 * 16];
unsigned char SpecFont[128 * 32];
const unsigned char* const HAN_DMYUNGJO[3] = {HanGothic1, HanGothic2, HanGothic3};

const ScrRoutine Scr[3] = {VGAPutImage, VGADrawVertLine, VGADrawHorizLine};

namespace {

struct FontPart {
    unsigned char* memory;
    unsigned bytes;
};

// The parts of a file follow one another; a short file leaves the rest as it was.
bool ReadFontFile(const char* name, std::initializer_list<FontPart> parts) {
    const int handle = pc::dos::Open(name, pc::dos::kRead);
    if (handle < 0) return false;
    for (const FontPart& part : parts) pc::dos::Read(handle, part.memory, part.bytes);
    pc::dos::Close(handle);
    return true;
}

}  // namespace

int LoadHan(const char* hanfile, const char* engfile, const char* etcfile) {
    const bool loaded = ReadFontFile(hanfile, {{HanGothic1, sizeof HanGothic1},
                                               {HanGothic2, sizeof HanGothic2},
                                               {HanGothic3, sizeof HanGothic3}}) &&
                        ReadFontFile(engfile, {{EnglishMyungjo, sizeof EnglishMyungjo}}) &&
                        ReadFontFile(etcfile, {{SpecFont, sizeof SpecFont}});
    return loaded ? 0 : -1;
}

void InitHan() { SetTextDefaults(); }
