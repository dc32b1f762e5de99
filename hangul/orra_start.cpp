// The editor's build: its compiled-in fonts, the adapter check, start and end of the engine,
// and the keyboard repeat setting.
#include <cstdint>
#include <cstdio>

#include "bgi/graphics.h"
#include "hangul/han_engine.h"
#include "hangul/orra_font_data.h"
#include "pc/hardware/ports.h"
#include "pc/pc.h"

const unsigned char (&EnglishMyungjo)[96 * 16] = orra_fonts::English;
const unsigned char (&SpecFont)[128 * 32] = orra_fonts::Special;
const unsigned char (&HanBold1)[8 * 20 * 32] = orra_fonts::Initial;
const unsigned char (&HanBold2)[4 * 22 * 32] = orra_fonts::Medial;
const unsigned char (&HanBold3)[4 * 28 * 32] = orra_fonts::Final;
const unsigned char* const HAN_DMYUNGJO[3] = {orra_fonts::Initial, orra_fonts::Medial, orra_fonts::Final};

// Both supported adapters share the VGA routines; the third column is an adapter we do not drive.
const ScrRoutine Scr[9] = {
    VGAPutImage, VGAPutImage,      nullptr,          VGADrawVertLine, VGADrawVertLine,
    nullptr,     VGADrawHorizLine, VGADrawHorizLine, nullptr,
};

namespace {

constexpr uint8_t kCombinationSupported = 0x1A;
enum : uint8_t { kVgaColour = 8, kEgaColour = 4 };
enum : unsigned char { kVga = 0, kEga = 1, kUnsupported = 255 };

}  // namespace

void CheckVideoCard() {
    uint8_t display = 0;
    if (pc::bios::DisplayCombination(&display) == kCombinationSupported) {
        CardType = display == kVgaColour ? kVga : display == kEgaColour ? kEga : kUnsupported;
        return;
    }
    CardType = pc::bios::EgaInfo(0xFF) != 0xFF ? kEga : kUnsupported;
}

void InitHan() {
    CheckVideoCard();
    if (CardType == kUnsupported) {
        std::printf("\nThis program ONLY support VGA, EGA, HGC !!!\n");
        std::fflush(stdout);
        pc::Exit(1);
    }
    SetTextDefaults();
    CursorState = 0;
    HanState = 0;
    InsertMode = 1;
}

void CloseHan() { bgi::closegraph(); }

// The keyboard takes the delay and rate byte right after the command; the PC layer's own
// key repeat follows the setting.
void FastKey() {
    constexpr uint8_t kFastRepeat = 0x02;  // 250 ms delay, 24 characters a second
    pc::Out(pc::keyboard::kData, pc::keyboard::kSetTypematic);
    pc::Out(pc::keyboard::kData, kFastRepeat);
}
