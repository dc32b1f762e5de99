// Resize-and-save: the shown pictures cut anew from the screen in a grid of another picture
// size and gap, and written into a file that becomes the set being edited. The file is replaced
// whole, so a write that fails leaves it as it was.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/services/dos.h"

namespace zq2 {

using namespace bgi;

namespace {

// The boxes as they stand on the screen before the cut.
struct OldGrid {
    int x, y, gap, column, shown;

    bool InBox(int sx, int sy) const {
        const int dx = sx - kBoxLeft, dy = sy - kBoxTop;
        if (dx < 0 || dy < 0) return false;
        const int col = dx / BoxStep(x, gap), row = dy / BoxStep(y, gap);
        return dx % BoxStep(x, gap) < x && dy % BoxStep(y, gap) < y && col < column && row * column + col < shown;
    }
};

// Only the old pictures go into the new ones: frames, gaps and the desktop come out as 0.
void ClearOutside(const OldGrid& old, int x, int y, uint8_t* record) {
    const int bytes = (F.X + 7) / 8;
    for (int py = 0; py < F.Y; ++py)
        for (int px = 0; px < F.X; ++px) {
            if (old.InBox(x + px, y + py)) continue;
            uint8_t* planes = record + 4 + py * 4 * bytes + px / 8;
            for (int p = 0; p < 4; ++p) planes[p * bytes] &= uint8_t(~(0x80 >> (px % 8)));
        }
}

// Writes the new grid's boxes first..last to the open file `to`, stopping at the first box that
// reaches below the screen.
bool WritePictures(int to, const OldGrid& old, int first, int last) {
    const unsigned size = imagesize(0, 0, F.X - 1, F.Y - 1);
    std::vector<uint8_t> record(size);
    for (int i = first; i <= last; ++i) {
        int x, y;
        EditPosition(&x, &y, i);
        if (y + F.Y > 479) break;
        getimage(x, y, x + F.X - 1, y + F.Y - 1, record.data());
        ClearOutside(old, x, y, record.data());
        if (pc::dos::Write(to, record.data(), size) != int(size)) return false;
    }
    return true;
}

// What the new pictures follow: for Append, the file open in `from` and in `place` the end of its
// pictures; nothing (`from` -1) in a new file or one overwritten (no backup is made here). False
// when the user gave up or was told why not.
bool TargetStart(const char* name, int width, int height, int* from, long* place) {
    *from = -1;
    if (!pc::dos::Exists(name)) return true;
    const int choice = SwitchYN(30, 200, J<"화일이 이미 존재합니다">, 1);
    if (choice == -1) return false;
    if (choice == 1) return true;
    *from = OpenForAppend(name, width, height, place);
    return *from >= 0;
}

void DrawDialog(const char* first, const char* second) {
    WinBox();
    TextColours(LIGHTGRAY, DARKGRAY);
    HputsXY(3, 83, first);
    HputsXY(3, 99, second);
}

}  // namespace

void OtherSizeSet() {
    SetFileWindow(20, 50, 351, 123, DARKGRAY, CYAN, YELLOW, BLUE, J<"다른 크기의 화일로 폰트 이동">);
    DrawDialog(J<"  새로운 크기         폰트들 간의">, J<"X:          Y:          간  격:">);
    const int width = AskNumber(6, 99, 4, "", 1, 200);
    if (width == -1) return;
    const int height = AskNumber(18, 99, 4, "", 1, 200);
    if (height == -1) return;
    const int gap = AskNumber(35, 99, 4, "", 0, 10);
    if (gap == -1) return;

    DrawDialog(J<"화일이름:">, J<"시작:         끝:         ">);
    char name[32] = "";
    HanState = 0;
    TextColours(WHITE, DARKGRAY);
    if (std::strcmp(Hgets(13, 83, name, 30), "ESC") == 0 || name[0] == 0) return;
    int a, b;
    if (!AskRange(&a, &b)) return;
    const bool existed = pc::dos::Exists(name);
    int from;
    long place = 0;
    if (!TargetStart(name, width, height, &from, &place)) return;

    // Until the pictures are in the file and it reads back as a set, the set being edited is the
    // old one: a failure puts everything back.
    const OldGrid old{F.X, F.Y, E.Gap, E.Column, E.Shown};
    const FontRecord oldF = F;
    const auto restore = [&] {
        F = oldF;
        E.Gap = int16_t(old.gap);
        StepCheck();
    };
    const int first = a - F.Start - 1, last = b - F.Start - 1;
    std::strcpy(F.Name, name);
    F.X = int16_t(width);
    F.Y = int16_t(height);
    E.Gap = int16_t(gap);
    StepCheck();
    const int written = ReplaceAppended(name, from, place, [&](int to) { return WritePictures(to, old, first, last); });
    if (written < 0) {
        restore();
        FileMessage(existed ? J<"화일에 쓰지 못했어요"> : J<"화일을 만들지 못했어요">);
        return;
    }
    F.Start = 0;
    if (const int result = SetLoadData(written); result < 0) {
        // One pixel wide or high, a size the editor cannot read back, or refused and told.
        restore();
        if (result == -1) Beep(2000, 3);
        return;
    }
    ShawFileData();
    SetFontList(1);
    E.Saved = 1;
}

}  // namespace zq2
