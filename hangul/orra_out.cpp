// Glyph composition and text output, shared by both builds.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "hangul/han_engine.h"
#include "hangul/han_tables.h"
#include "pc/hardware/ports.h"
#include "pc/pc.h"

// Turns character codes into glyph bitmaps and paints them through the card's routine. HputsXY
// splits a string into one- and two-byte codes; for each, HputchXY builds the bitmap with
// MakeGlyph, applies the style and calls Scr. The steps hand the bitmap on in the shared
// FontBuffer, so a glyph must be painted before the next is built. SetTextDefaults must have set
// the font pointers before text is drawn, and CardType must index a usable entry of Scr.
unsigned char CardType;
unsigned char ForColor;
unsigned char BkColor;
unsigned char LineColor;
unsigned char Attr;
unsigned char FontBuffer[32];
const unsigned char* EngFont;
const unsigned char* HanFont1;
const unsigned char* HanFont2;
const unsigned char* HanFont3;

namespace {

constexpr unsigned kReverse = 0x01;
constexpr unsigned kSpecialLead = 0xD4;
constexpr int kTextBufferSize = 140;

// The three component glyphs are found by table offsets alone and simply overlaid.
bool ComposeHangul(unsigned code) {
    const unsigned initial = code >> 10 & 31, medial = code >> 5 & 31, final = code & 31;
    // A negative table entry refuses the whole code before FontBuffer is touched. Entry 0 skips
    // the adjustments, so that part is read from the very start of its font. Code 0x8861, for
    // instance, splits into initial 2, medial 3 and final 1.
    int a = HanTable3[final];
    if (a < 0) return false;
    if (a != 0) a += LastTable[medial];
    int c = HanTable2[medial];
    if (c < 0) return false;
    if (c != 0) c += MidTable[initial] + ConvTable1[final];
    int b = HanTable1[initial];
    if (b < 0) return false;
    if (b != 0) {
        b += FirstTable[medial];
        if (HanTable3[final] != 0) b += ConvTable2[medial];
    }
    const unsigned char* first = HanFont1 + b;
    const unsigned char* middle = HanFont2 + c;
    const unsigned char* last = HanFont3 + a;
    for (int k = 0; k < 32; ++k) FontBuffer[k] = first[k] | middle[k] | last[k];
    return true;
}

}  // namespace

// Returns the bytes put in FontBuffer, 16 or 32, or 0 for a code without a glyph, which leaves the
// buffer as it was. 'A' (0x41) is copied from offset (0x41 - 0x20) * 16 = 528.
int MakeGlyph(unsigned code) {
    const unsigned low = code & 0xFF;
    if (low < 0x20) return 0;
    if ((code & 0x8000) == 0) {
        // The English font ends at 0x7F.
        if (low >= 0x80) return 0;
        std::memcpy(FontBuffer, EngFont + (low - 0x20) * 16, 16);
        return 16;
    }
    if ((code >> 8 & 0xFF) == kSpecialLead) {
        if (low < 0x80) return 0;
        std::memcpy(FontBuffer, SpecFont + (low - 0x80) * 32, 32);
        return 32;
    }
    return ComposeHangul(code) ? 32 : 0;
}

void SetFontStyle(int size) {
    if ((Attr & kReverse) == 0) return;
    const int bytes = size == 16 ? 16 : 32;
    for (int k = 0; k < bytes; ++k) FontBuffer[k] = ~FontBuffer[k];
}

void SetTextDefaults() {
    ForColor = 15;
    BkColor = 0;
    LineColor = 3;
    Attr = 0;
    EngFont = EnglishMyungjo;
    HanFont1 = HAN_DMYUNGJO[0];
    HanFont2 = HAN_DMYUNGJO[1];
    HanFont3 = HAN_DMYUNGJO[2];
}

void HputchXY(int x, int y, unsigned code) {
    const int size = MakeGlyph(code);
    if (size == 0) return;
    SetFontStyle(size);
    Scr[CardType](x, y, size);
}

// The column moves on by 1 or 2 even when a code has no glyph, so the characters after it keep
// their places.
void HputsXY(int x, int y, const char* s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p != 0) {
        if (*p < 0x80) {
            HputchXY(x, y, *p);
            x += 1;
            p += 1;
            continue;
        }
        if (p[1] == 0) return;
        HputchXY(x, y, p[0] << 8 | p[1]);
        x += 2;
        p += 2;
    }
}

void HprintfXY(int x, int y, const char* fmt, ...) {
    char text[kTextBufferSize];
    va_list args;
    va_start(args, fmt);
    // Longer output is cut at 139 bytes; a lead byte the cut parted from its second byte is not
    // drawn, as HputsXY never takes a terminator for the second byte.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    HputsXY(x, y, text);
}

void Beep(unsigned divisor, unsigned ticks) {
    pc::Out(pc::timer::kCommand, pc::timer::kChannel2SquareWave);
    // The timer channel takes its divisor low byte first: 0x04A9 goes out as 0xA9, then 0x04.
    pc::Out(pc::timer::kChannel2, divisor & 0xFF);
    pc::Out(pc::timer::kChannel2, divisor >> 8 & 0xFF);
    pc::Out(pc::speaker::kControl, pc::In(pc::speaker::kControl) | pc::speaker::kOn);
    // The low word of the BIOS tick count. Taking the difference in 16 bits carries the wait over
    // a wrap: from 0xFFFE to 0x0001 is 3 ticks.
    const uint16_t start = pc::Peek(0x40, 0x6C);
    while (static_cast<uint16_t>(pc::Peek(0x40, 0x6C) - start) < ticks) pc::Delay(1);
    pc::Out(pc::speaker::kControl, pc::In(pc::speaker::kControl) & ~pc::speaker::kOn);
}
