// The picture boxes: the set being edited lives on the screen, one box per picture, and
// reaches files only as picture records taken from these boxes.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/dos.h"
#include "pc/pc.h"

namespace zq2 {

using namespace bgi;

namespace {

constexpr int kPanelLeft = 367, kPanelTop = 33, kPanelRight = 630, kPanelBottom = 470;

void StatusValue(int column, int value) {
    ForColor = uint8_t(WHITE);
    BkColor = uint8_t(DARKGRAY);
    HprintfXY(column, 2, "%-3d", value);
}

void Outline(int box, int colour) {
    int x, y;
    EditPosition(&x, &y, box);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(colour);
    rectangle(x - 1, y - 1, x + F.X, y + F.Y);
}

void CopyBox(int from, int to, std::vector<uint8_t>& buffer) {
    int x, y;
    EditPosition(&x, &y, from);
    getimage(x, y, x + F.X - 1, y + F.Y - 1, buffer.data());
    EditPosition(&x, &y, to);
    putimage(x, y, buffer.data(), COPY_PUT);
}

void ClearBox(int box) {
    int x, y;
    EditPosition(&x, &y, box);
    setfillstyle(SOLID_FILL, BLACK);
    bar(x, y, x + F.X - 1, y + F.Y - 1);
}

std::vector<uint8_t> RecordBuffer() { return std::vector<uint8_t>(imagesize(0, 0, F.X - 1, F.Y - 1)); }

void ToggleOutlines() {
    const int colour = E.Outline == 1 ? BLACK : DARKGRAY;
    E.Outline = int16_t(E.Outline == 1 ? 0 : 1);
    if (E.Gap > 0)
        for (int i = 0; i < E.Shown; ++i) Outline(i, colour);
}

void InsertBox(int c, std::vector<uint8_t>& buffer) {
    int x, y;
    EditPosition(&x, &y, E.Shown);
    if (y + F.Y >= kPanelBottom) {
        EditCursor(c);
        pc::con::FlushKeys();
        return;
    }
    if (E.Shown > 0) CopyBox(E.Shown - 1, E.Shown, buffer);
    if (E.Gap > 0 && E.Outline == 1) Outline(E.Shown, DARKGRAY);
    ++E.Shown;
    ++F.Num;
    StatusValue(45, F.Num);
    StatusValue(74, F.Num);
    for (int i = E.Shown - 2; i >= c; --i) CopyBox(i, i + 1, buffer);
    ClearBox(c);
    EditCursor(c);
    pc::con::FlushKeys();
    E.Saved = 0;
}

void DeleteBox(int* c, std::vector<uint8_t>& buffer) {
    for (int i = *c; i <= E.Shown - 2; ++i) CopyBox(i + 1, i, buffer);
    ClearBox(E.Shown - 1);
    if (E.Gap > 0 && E.Outline == 1) Outline(E.Shown - 1, BLACK);
    --E.Shown;
    --F.Num;
    StatusValue(45, F.Num);
    StatusValue(74, F.Num);
    if (*c == E.Shown) --*c;
    EditCursor(*c);
    pc::con::FlushKeys();
    E.Saved = 0;
}

// A box index that lies on the page shown.
int OnPage(int c) { return std::max(0, std::min(c, E.Shown - 1)); }

}  // namespace

void EditPosition(int* x, int* y, int box) {
    *x = box % E.Column * (F.X + E.Gap) + kPanelLeft;
    *y = box / E.Column * (F.Y + E.Gap) + kPanelTop;
}

void StepCheck() {
    const int gap = std::max<int>(E.Gap, 3);
    int k = 0;
    while (k * (F.X + gap) + F.X + kPanelLeft <= kPanelRight) ++k;
    E.Column = int16_t(k);
}

int EditMax() {
    StepCheck();
    int rows = 0;
    while (rows * (F.Y + E.Gap) + kPanelTop + F.Y <= kPanelBottom) ++rows;
    return rows * E.Column;
}

int16_t FramedBox = -1;

void EditCursor(int box) {
    FramedBox = int16_t(FramedBox == box ? -1 : box);
    int x, y;
    EditPosition(&x, &y, box);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTCYAN);
    setwritemode(XOR_PUT);
    Grectangle(x - 1, y - 1, x + F.X, y + F.Y);
    Grectangle(x - 2, y - 2, x + F.X + 1, y + F.Y + 1);
    setwritemode(COPY_PUT);
}

void SetFontList(int reload) {
    std::vector<uint8_t> buffer = RecordBuffer();
    MonoBox(359, 24, 636, 476, BLACK, LIGHTCYAN);
    std::FILE* file = nullptr;
    if (reload == 1) {
        char temporary[20];
        std::snprintf(temporary, sizeof temporary, "TEMPICON.CO%d", E.SizeNo);
        file = pc::dos::FOpen(E.SizeNo != 0 ? temporary : F.Name, "rb");
    }
    StepCheck();
    if (file) std::fseek(file, long(F.Start) * long(buffer.size()), SEEK_SET);
    E.Shown = int16_t(F.Num - F.Start);
    E.Full = 0;
    for (int i = 0; F.Start + i < F.Num; ++i) {
        int x, y;
        EditPosition(&x, &y, i);
        if (y + F.Y > kPanelBottom) {
            if (!file) F.Num = int16_t(i);
            E.Shown = int16_t(i);
            ShawFileData();
            E.Full = 1;
            break;
        }
        if (file) {
            // A record of another size (or the end of a shortened file) ends the set here.
            const bool whole = std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size();
            const int w = int16_t(buffer[0] | buffer[1] << 8), h = int16_t(buffer[2] | buffer[3] << 8);
            if (!whole || w != F.X - 1 || h != F.Y - 1) {
                F.Num = int16_t(F.Start + i);
                E.Shown = int16_t(i);
                ShawFileData();
                E.Full = 1;
                break;
            }
            putimage(x, y, buffer.data(), COPY_PUT);
        }
        if (E.Gap > 0) Outline(i, DARKGRAY);
    }
    StatusValue(56, F.Start + 1);
    StatusValue(74, F.Start + E.Shown);
    if (file) std::fclose(file);
    E.Saved = 1;
}

void FontEditor() {
    int c = 0;
    for (;;) {
        BarField(0);
        EditCursor(c);
        std::vector<uint8_t> buffer = RecordBuffer();
        int shown = c;
        bool sizeChanged = false;
        while (!sizeChanged) {
            if (c != shown) {
                EditCursor(shown);
                EditCursor(c);
                shown = c;
            }
            StatusValue(66, c + F.Start + 1);
            switch (const int key = GetCh(0)) {
            case kUp:
                if (c - E.Column >= 0) c -= E.Column;
                break;
            case kDown:
                if (c + E.Column <= E.Shown - 1) c += E.Column;
                break;
            case kLeft:
                if (c > 0) --c;
                break;
            case kRight:
                if (c < E.Shown - 1) ++c;
                break;
            case kEnter:
                FontToField(c, COPY_PUT);
                FieldScroll(c);
                E.Saved = 0;
                break;
            case kEsc:
                EditCursor(c);
                SetTile(10, 240, 351, 470);
                return;
            case kF1:
                PushWinState();
                HelpMesg(1);
                PopWinState();
                break;
            case kCtrlC:
                FontToField(c, COPY_PUT);
                break;
            case kCtrlO:
                FontToField(c, OR_PUT);
                break;
            case kCtrlX:
                FontToField(c, XOR_PUT);
                break;
            case kCtrlN:
                FontToField(c, NOT_PUT);
                break;
            case kCtrlA:
                FontToField(c, AND_PUT);
                break;
            case 'C':
            case 'c': {
                int x, y;
                getimage(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1, buffer.data());
                EditPosition(&x, &y, c);
                putimage(x, y, buffer.data(), COPY_PUT);
                E.Saved = 0;
                break;
            }
            case kCtrlG:
                EditCursor(c);
                ToggleOutlines();
                EditCursor(c);
                break;
            case '+':
            case '=':
            case '-':
            case '_':
                if (OfferSave() != 0) break;
                EditCursor(c);
                E.Gap = int16_t(key == '+' || key == '=' ? std::min(E.Gap + 1, 9) : std::max(E.Gap - 1, 0));
                SetFontList(1);
                // A wider spacing can leave fewer boxes on the page than the cursor's number.
                c = shown = OnPage(c);
                EditCursor(c);
                E.Saved = 1;
                break;
            case 'A':
            case 'a':
            case kIns:
                if (E.Full == 0) {
                    EditCursor(c);
                    InsertBox(c, buffer);
                }
                break;
            case 'D':
            case 'd':
            case kDel:
                if (E.Full == 0 && F.Num != 1 && E.Shown != 1) {
                    EditCursor(c);
                    DeleteBox(&c, buffer);
                    shown = c;
                }
                break;
            case kPgUp:
            case kPgDn:
                // PgDn needs a further page; a set cut at a record of another size has none.
                if (key == kPgUp ? F.Start > 0 : E.Full == 1 && F.Start + E.Shown < F.Num) {
                    if (OfferSave() != 0) break;
                    F.Start = int16_t(key == kPgUp ? std::max(F.Start - EditMax(), 0) : F.Start + E.Shown);
                    EditCursor(c);
                    SetFontList(1);
                    c = shown = 0;
                    EditCursor(c);
                }
                break;
            case kCtrlPgUp:
            case kCtrlPgDn:
                if (ConMax > 0) {
                    if (OfferSave() != 0) break;
                    const int next = E.SizeNo + (key == kCtrlPgUp ? -1 : 1);
                    if (next >= 1 && next <= ConMax + 1) {
                        E.SizeNo = int16_t(next);
                        EditCursor(c);
                        ConFileChange();
                        c = OnPage(c);
                        sizeChanged = true;
                    }
                }
                break;
            case kCtrlDel:
                if (ConMax > 0 && E.SizeNo != 1) {
                    if (OfferSave() != 0) break;
                    --E.SizeNo;
                    EditCursor(c);
                    DelConFile(E.SizeNo + 1);
                    ConFileChange();
                    c = OnPage(c);
                    ShawFileData();
                    sizeChanged = true;
                }
                break;
            default:
                break;
            }
        }
    }
}

}  // namespace zq2
