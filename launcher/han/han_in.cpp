// HAN's line input on the screen: the field, its blinking cursor, and the keys from the BIOS.
#include <cstring>

#include "launcher/han/han.h"
#include "launcher/han/han_edit.h"
#include "launcher/han/han_internal.h"
#include "pc/pc.h"

namespace {

constexpr uint32_t kBlinkTicks = 7;
constexpr int kMaxExitKeys = 50;

// `from` must be the first byte of a character, since a second byte cannot be told apart from
// inside. Cells past the text are drawn as blanks, which wipes what a deletion left behind.
void DrawCells(int x, int y, const LineEdit& e, int from, int count) {
    for (int i = from; i < from + count && i < e.width;) {
        if (i < e.length && uint8_t(e.text[i]) >= 0x80 && i + 1 < e.length) {
            PutCharAt(x + i, y, uint8_t(e.text[i]), uint8_t(e.text[i + 1]), true);
            i += 2;
        } else {
            PutCharAt(x + i, y, i < e.length ? uint8_t(e.text[i]) : ' ', 0, false);
            i += 1;
        }
    }
}

void DrawField(int x, int y, const LineEdit& e, int attribute) {
    HanAttr = attribute;
    DrawCells(x, y, e, 0, e.width);
    if (e.selectAll) {
        HanAttr = attribute ^ kAttrInverse;
        DrawCells(x, y, e, 0, e.length);
    }
    HanAttr = attribute;
}

void DrawCursor(int x, int y, const LineEdit& e, int attribute, bool on) {
    if (e.width <= 0) return;
    int at = CursorCell(&e);
    bool highlighted = e.selectAll && at < e.length;
    // Over highlighted text the two phases swap: the cursor's on phase is plain and its off phase
    // inverse, so it stays visible.
    HanAttr = (on != highlighted) ? attribute ^ kAttrInverse : attribute;
    DrawCells(x, y, e, at, CursorCells(&e));
    HanAttr = attribute;
}

// Waits for a key with the cursor blinking; gives the key word and the shift state it came with.
uint16_t WaitKey(int x, int y, const LineEdit& e, int attribute, uint8_t* shift) {
    bool on = true;
    DrawCursor(x, y, e, attribute, on);
    uint32_t next = pc::Ticks() + kBlinkTicks;
    while (!pc::bios::KeyReady()) {
        uint32_t now = pc::Ticks();
        // The signed difference keeps the comparison right when the tick counter wraps.
        if (int32_t(now - next) >= 0) {
            on = !on;
            DrawCursor(x, y, e, attribute, on);
            next = now + kBlinkTicks;
            continue;
        }
        // A tick is about 55 ms, so seven ticks become 386; the extra one avoids waking just short
        // of the deadline.
        pc::WaitInput(unsigned(next - now) * 55 + 1);
    }
    *shift = pc::bios::ShiftFlags();
    // The shift flags are taken on both sides of the read and combined, so a shift key that
    // changes around it still counts.
    uint16_t key = pc::bios::ReadKey();
    *shift |= pc::bios::ShiftFlags();
    return key;
}

}  // namespace

int getln_han(int x, int y, char* text, int width, int attribute, const char* exitKeys) {
    if (exitKeys == nullptr) exitKeys = "";
    // A refused call returns 1, the same as Escape, with nothing drawn and `text` unchanged.
    if (width > HanMaxX + 1 || width < 0 || int(std::strlen(text)) > width ||
        std::strlen(exitKeys) > size_t(kMaxExitKeys))
        return 1;

    int savedX = HanCurX, savedY = HanCurY, savedAttr = HanAttr;
    LineEdit e;
    StartEdit(&e, text, width, exitKeys, han_start_cursor);
    int result = 0;
    while (result == 0) {
        DrawField(x, y, e, attribute);
        uint8_t shift = 0;
        uint16_t key = WaitKey(x, y, e, attribute, &shift);
        result = EditKey(&e, key, shift);
    }
    HanCurX = savedX;
    HanCurY = savedY;
    TrimTrailingBlanks(&e);
    e.selectAll = false;
    DrawField(x, y, e, attribute);
    HanAttr = savedAttr;
    // The text is copied back whichever key ended the input, so a caller that must be able to
    // cancel passes a copy.
    std::memcpy(text, e.text, size_t(e.length) + 1);
    // The cursor goes back through the global that chose the start. As 0 or more means select all,
    // a caller wanting another start sets it before each call.
    han_start_cursor = int16_t(e.cursor);
    return result;
}
