// The edit field: a magnified grid of the working copy (the picture really edited, 1:1 above
// the grid), the scratch area beside it, the colour panel, and the edit loop.
#include <algorithm>
#include <utility>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/pc.h"

namespace zq2 {

using namespace bgi;

int16_t InvertedBox = -1;

int16_t TabCol1 = 15, TabCol2 = 0;
int16_t CutX1 = 0, CutY1 = 0, CutX2 = 0, CutY2 = 0;

namespace {

// The pixels under the edit cursor (it covers at most 12x20 from its point).
struct CursorSave {
    bool on = false;
    int x = 0, y = 0;
    uint8_t under[6 + 20 * 4 * 2];
} Cursor;

// The undo snapshot: one copy of the working copy.
std::vector<uint8_t> Snapshot;

// The scratch area as it was last filled by a cut or a turn.
std::vector<uint8_t> Scratch;

enum Mode { kPoints, kLine, kLines, kFan, kCut, kCentre, kDots };

void SetText(int fore, int back) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(back);
}

int CellCentreX(int c) { return E.FieldX + c * E.Scale + E.Scale / 2; }
int CellCentreY(int r) { return E.FieldY + r * E.Scale + E.Scale / 2; }

int ShiftHeld() { return pc::bios::ShiftFlags() & (pc::kLeftShift | pc::kRightShift); }

int NextColour(int colour, int step) { return (colour + step + 16) % 16; }

int GridColour() { return E.Grid == 3 ? LIGHTGRAY : DARKGRAY; }

// Dotted cell lines first: the solid lines drawn after them stay whole.
void DrawGrid() {
    const int right = E.FieldX + F.X * E.Scale, bottom = E.FieldY + F.Y * E.Scale;
    setcolor(GridColour());
    if (E.Grid >= 2) {
        const int every = F.X > 64 || F.Y > 64 ? 2 : 1;
        setlinestyle(USERBIT_LINE, 0x5555, NORM_WIDTH);
        for (int c = every; c < F.X; c += every) line(E.FieldX + c * E.Scale, E.FieldY, E.FieldX + c * E.Scale, bottom);
        for (int r = every; r < F.Y; r += every) line(E.FieldX, E.FieldY + r * E.Scale, right, E.FieldY + r * E.Scale);
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    rectangle(E.FieldX, E.FieldY, right, bottom);
    if (E.Grid >= 1) {
        for (int c = 0; c < F.X; c += 10) line(E.FieldX + c * E.Scale, E.FieldY, E.FieldX + c * E.Scale, bottom);
        for (int r = 0; r < F.Y; r += 10) line(E.FieldX, E.FieldY + r * E.Scale, right, E.FieldY + r * E.Scale);
    }
    rectangle(E.WorkX - 2, E.WorkY - 2, E.WorkX + F.X + 1, E.WorkY + F.Y + 1);
}

void EraseGrid() {
    const int right = E.FieldX + F.X * E.Scale, bottom = E.FieldY + F.Y * E.Scale;
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(BLACK);
    for (int c = 0; c <= F.X; ++c) line(E.FieldX + c * E.Scale, E.FieldY, E.FieldX + c * E.Scale, bottom);
    for (int r = 0; r <= F.Y; ++r) line(E.FieldX, E.FieldY + r * E.Scale, right, E.FieldY + r * E.Scale);
}

void ModeText(const char* label) {
    SetText(BLUE, WHITE);
    HputsXY(3, E.FieldY - 34, label);
}

void BlankModeText() {
    SetText(BLACK, BLACK);
    HputsXY(3, E.FieldY - 34, "        ");
}

void ShowMode(int mode, int dot) {
    static const char* const kLabels[] = {J<" 점찍기 ">, J<" 선긋기 ">, J<" 연속선 ">, J<"중심고정">,
                                          J<"오려두기">, J<" 회  전 ">};
    if (mode == kDots)
        ModeText(dot == 1 ? J<"연속점/1"> : J<"연속점/2">);
    else
        ModeText(kLabels[mode]);
}

void ShowPlace(int c, int r) {
    SetText(LIGHTGRAY, BLACK);
    HprintfXY(5, E.FieldY - 18, "%-3d", c + 1);
    HprintfXY(10, E.FieldY - 18, "%-3d", r + 1);
}

void CursorOff() {
    if (!Cursor.on) return;
    putimage(Cursor.x, Cursor.y, Cursor.under, COPY_PUT);
    Cursor.on = false;
}

void CursorOn(int c, int r) {
    CursorOff();
    FieldCursorPut(CellCentreX(c), CellCentreY(r));
}

void InvertBox(int box) {
    InvertedBox = int16_t(InvertedBox == box ? -1 : box);
    int x, y;
    EditPosition(&x, &y, box);
    std::vector<uint8_t> record(imagesize(x, y, x + F.X - 1, y + F.Y - 1));
    getimage(x, y, x + F.X - 1, y + F.Y - 1, record.data());
    putimage(x, y, record.data(), NOT_PUT);
}

// The rubber band of the line, cut and centre modes, drawn and erased in XOR.
void Band(int mode, int ac, int ar, int c, int r) {
    setcolor(WHITE);
    setwritemode(XOR_PUT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    const int x = CellCentreX(c), y = CellCentreY(r);
    if (mode >= kLine && mode <= kFan) line(CellCentreX(ac), CellCentreY(ar), x, y);
    if (mode == kCut) {
        const int x0 = CellCentreX(ac), y0 = CellCentreY(ar);
        Grectangle(std::min(x0, x), std::min(y0, y), std::max(x0, x), std::max(y0, y));
    }
    setwritemode(COPY_PUT);
    if (mode == kCentre) CentreCross(c, r);
}

bool Undoable(int key) {
    return key == kCtrlC || key == 'C' || key == 'c' || key == 'F' || key == 'f' || key == 'I' || key == 'i';
}

void SetKeyList(int mode) {
    static const int16_t kKeys[16] = {kEnter, kEsc,   'L',       'l',      'Z', 'z',    'X',     'x',
                                      kSpace, kTab,   kAltRight, kAltLeft, kUp, kDown,  kRight,  kLeft};
    for (int i = 0; i < 16; ++i) KEY[i] = kKeys[i];
    KEY[16] = 0;
    if (mode == kCut || mode == kCentre)
        for (int i = 2; i < 8; ++i) KEY[i] = kEsc;
    if (mode == kCentre)
        for (int i = 8; i < 12; ++i) KEY[i] = kEsc;
}

// A cut made in a picture of another size lies elsewhere on the screen: it cannot be pasted.
bool CutExists() {
    if (CutX1 == CutX2 && CutY1 == CutY2) return false;
    return Scratch.size() >= 4 && (Scratch[0] | Scratch[1] << 8) == F.X - 1 && (Scratch[2] | Scratch[3] << 8) == F.Y - 1;
}

void Paste() {
    putimage(ScratchX(), E.WorkY, Scratch.data(), COPY_PUT);
    const int dx = F.X + 3;
    std::vector<uint8_t> block(imagesize(CutX1 - dx, CutY1, CutX2 - dx, CutY2));
    getimage(CutX1 - dx, CutY1, CutX2 - dx, CutY2, block.data());
    putimage(CutX1, CutY1, block.data(), COPY_PUT);
    FieldReset();
}

void CutRegion(int* ac, int* ar, int* c, int* r) {
    const int x1 = std::min(*ac, *c), y1 = std::min(*ar, *r), x2 = std::max(*ac, *c), y2 = std::max(*ar, *r);
    std::vector<uint8_t> block(imagesize(0, 0, x2 - x1, y2 - y1));
    getimage(E.WorkX + x1, E.WorkY + y1, E.WorkX + x2, E.WorkY + y2, block.data());
    setfillstyle(SOLID_FILL, BLACK);
    bar(ScratchX(), E.WorkY, ScratchX() + F.X - 1, E.WorkY + F.Y - 1);
    *ac = x1;
    *ar = y1;
    *c = x2;
    *r = y2;
    putimage(ScratchX() + x1, E.WorkY + y1, block.data(), COPY_PUT);
    KeepScratch();
    CutX1 = int16_t(E.WorkX + x1);
    CutY1 = int16_t(E.WorkY + y1);
    CutX2 = int16_t(E.WorkX + x2);
    CutY2 = int16_t(E.WorkY + y2);
}

void StoreToBox(int box) {
    InvertedBox = -1;  // the picture covers the box's inversion
    std::vector<uint8_t> record(imagesize(0, 0, F.X - 1, F.Y - 1));
    getimage(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1, record.data());
    int x, y;
    EditPosition(&x, &y, box);
    putimage(x, y, record.data(), COPY_PUT);
}

}  // namespace

int ScratchX() { return E.WorkX - F.X - 3; }

void CentreCross(int c, int r) {
    const int x = CellCentreX(c), y = CellCentreY(r);
    setcolor(WHITE);
    setwritemode(XOR_PUT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    line(x, E.FieldY - E.Scale / 2, x, E.FieldY + F.Y * E.Scale + E.Scale / 2);
    line(E.FieldX - E.Scale / 2, y, E.FieldX + F.X * E.Scale + E.Scale / 2, y);
    setwritemode(COPY_PUT);
}

void KeepScratch() {
    Scratch.resize(imagesize(0, 0, F.X - 1, F.Y - 1));
    getimage(ScratchX(), E.WorkY, ScratchX() + F.X - 1, E.WorkY + F.Y - 1, Scratch.data());
}

void FieldGeometry() {
    const int b = std::max(F.X, F.Y);
    int scale = 16;
    while (scale > 1 && 165 - scale * b / 2 <= 15) --scale;
    const int margin = 165 - scale * b / 2;
    E.Scale = int16_t(scale);
    E.FieldX = int16_t(margin + 15);
    E.FieldY = int16_t((margin - 10) / 2 + F.Y + 65);
    E.WorkX = int16_t(E.FieldX + F.X * scale - F.X);
    E.WorkY = int16_t(E.FieldY - F.Y - 5);
}

void BarField(int redraw) {
    if (redraw == 1) {
        EraseGrid();
        FieldGeometry();
        DrawGrid();
        return;
    }
    FieldGeometry();
    MonoBox(8, 50, 351, 470, BLACK, LIGHTMAGENTA);
    ColorSet();
    DrawGrid();
    SetText(DARKGRAY, BLACK);
    HputsXY(3, E.FieldY - 18, "X:");
    HputsXY(8, E.FieldY - 18, "Y:");
    HputsXY(13, E.FieldY - 18, J<"번호:">);
}

void ColorSet() {
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(14, 415, 345, 462);
    setcolor(WHITE);
    rectangle(14, 415, 345, 462);
    line(14, 439, 54, 439);
    line(54, 415, 54, 462);
    for (int k = 0; k < 16; ++k) {
        const int left = k <= 7 ? 18 * k + 56 : 18 * k + 57;
        setfillstyle(SOLID_FILL, k);
        bar(left, 424, left + 16, 453);
        setcolor(k <= 7 ? WHITE : BLACK);
        rectangle(left - 1, 423, left + 17, 454);
    }
    SetColor1();
    SetColor2();
}

namespace {

void PenMarker(int colour, int top) {
    setfillstyle(SOLID_FILL, DARKGRAY);
    bar(55, top, 343, top + 3);
    const int left = colour <= 7 ? 18 * colour + 56 : 18 * colour + 57;
    setfillstyle(SOLID_FILL, WHITE);
    bar(left, top, left + 16, top + 3);
}

}  // namespace

void SetColor1() {
    setfillstyle(SOLID_FILL, E.Col1);
    bar(16, 417, 52, 437);
    PenMarker(E.Col1, 417);
}

void SetColor2() {
    setfillstyle(SOLID_FILL, E.Col2);
    bar(16, 441, 52, 460);
    PenMarker(E.Col2, 457);
}

void FontToField(int box, int putMode) {
    int x, y;
    EditPosition(&x, &y, box);
    std::vector<uint8_t> record(imagesize(x, y, x + F.X - 1, y + F.Y - 1));
    getimage(x, y, x + F.X - 1, y + F.Y - 1, record.data());
    putimage(E.WorkX, E.WorkY, record.data(), putMode);
    FieldReset();
}

void FillCell(int c, int r, int colour) {
    LineColor = uint8_t(colour);
    const int x = E.FieldX + c * E.Scale, y = E.FieldY + r * E.Scale;
    for (int k = 1; k < E.Scale; ++k) VGADrawVertLine(x + k, y + 1, E.Scale - 1);
}

void FieldReset() {
    for (int r = 0; r < F.Y; ++r)
        for (int c = 0; c < F.X; ++c) FillCell(c, r, int(getpixel(E.WorkX + c, E.WorkY + r)));
}

void PutPoint(int c, int r, int colour) {
    putpixel(E.WorkX + c, E.WorkY + r, colour);
    FillCell(c, r, colour);
}

void FieldCursorPut(int x, int y) {
    getimage(x, y, x + 11, y + 19, Cursor.under);
    putimage(x, y, CursorFont[0], OR_PUT);
    putimage(x, y, CursorFont[1], XOR_PUT);
    Cursor.on = true;
    Cursor.x = x;
    Cursor.y = y;
}

void Undo(int kind) {
    const size_t size = imagesize(0, 0, F.X - 1, F.Y - 1);
    if (kind == 1 && Snapshot.empty()) {
        SetText(BLUE, LIGHTGRAY);
        HputsXY(14, E.FieldY - 34, J<"되물림">);
        Snapshot.resize(size);
        getimage(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1, Snapshot.data());
        return;
    }
    if ((kind == 2 || kind == 3) && !Snapshot.empty()) {
        SetText(BLACK, BLACK);
        HputsXY(14, E.FieldY - 34, "      ");
        if (kind == 2) putimage(E.WorkX, E.WorkY, Snapshot.data(), COPY_PUT);
        Snapshot.clear();
    }
}

void FieldScroll(int box) {
    InvertBox(box);
    int c = 0, r = 0, mode = kPoints, ac = 0, ar = 0, dot = 0;
    int last = 0, beforeLast = 0;
    CursorOn(c, r);
    int dc = c, dr = r;
    ShowPlace(c, r);
    SetText(LIGHTGRAY, BLACK);
    HprintfXY(18, E.FieldY - 18, "%-3d", box + 1);

    for (;;) {
        if (Undoable(beforeLast) && !Undoable(last)) Undo(3);
        if (c != dc || r != dr) {
            CursorOff();
            if (mode == kDots) PutPoint(c, r, dot == 1 ? E.Col1 : E.Col2);
            CursorOn(c, r);
            ShowPlace(c, r);
            dc = c;
            dr = r;
        } else if (!Cursor.on) {
            CursorOn(c, r);
        }
        ShowMode(mode, dot);

        Band(mode, ac, ar, c, r);
        int key;
        if (mode == kPoints) {
            key = GetCh(0);
        } else {
            SetKeyList(mode);
            key = GetCh(1);
        }
        Band(mode, ac, ar, c, r);
        const int before = last;
        beforeLast = last;
        last = key;

        const bool shift = ShiftHeld() != 0;
        switch (key) {
        case kUp:
            if (shift) {
                E.Col2 = int16_t(NextColour(E.Col2, -1));
                SetColor2();
            } else {
                r = r == 0 ? F.Y - 1 : r - 1;
            }
            continue;
        case kDown:
            if (shift) {
                E.Col2 = int16_t(NextColour(E.Col2, 1));
                SetColor2();
            } else {
                r = r == F.Y - 1 ? 0 : r + 1;
            }
            continue;
        case kLeft:
            if (shift) {
                E.Col1 = int16_t(NextColour(E.Col1, -1));
                SetColor1();
            } else {
                c = c == 0 ? F.X - 1 : c - 1;
            }
            continue;
        case kRight:
            if (shift) {
                E.Col1 = int16_t(NextColour(E.Col1, 1));
                SetColor1();
            } else {
                c = c == F.X - 1 ? 0 : c + 1;
            }
            continue;
        case kAltLeft:
        case kAltRight:
            E.Col2 = int16_t(NextColour(E.Col2, key == kAltLeft ? -1 : 1));
            SetColor2();
            continue;
        case kTab:
            std::swap(E.Col1, TabCol1);
            std::swap(E.Col2, TabCol2);
            SetColor1();
            SetColor2();
            continue;
        case kF1:
            PushWinState();
            HelpMesg(2);
            PopWinState();
            continue;
        case kEnter:
            if (mode == kLine) continue;
            CursorOff();
            if (mode == kCut) {
                CutRegion(&ac, &ar, &c, &r);
                mode = kPoints;
                continue;
            }
            if (mode == kCentre) {
                NdoRotationCall(c, r);
                ColorSet();
                FieldReset();
                mode = kPoints;
                continue;
            }
            BlankModeText();
            Undo(3);
            E.Saved = 0;
            StoreToBox(box);
            return;
        case kEsc:
            BlankModeText();
            Undo(3);
            if (mode != kPoints) {
                if (mode == kCentre) ColorSet();
                if (mode == kDots) dot = 0;
                mode = kPoints;
                continue;
            }
            CursorOff();
            InvertBox(box);
            return;
        default:
            break;
        }

        CursorOff();
        switch (key) {
        case kSpace: {
            const uint8_t flags = pc::bios::ShiftFlags();
            if (flags & pc::kAlt) {
                E.Col2 = int16_t(NextColour(E.Col2, 1));
                SetColor2();
            } else {
                E.Col1 = int16_t(NextColour(E.Col1, flags & pc::kLeftShift ? 1 : flags & pc::kRightShift ? -1 : 1));
                SetColor1();
            }
            break;
        }
        case 'Z':
        case 'z':
        case 'X':
        case 'x': {
            const bool z = key == 'Z' || key == 'z';
            const int pen = z ? E.Col1 : E.Col2;
            if (z ? before == 'Z' || before == 'z' : before == 'X' || before == 'x') {
                dot = z ? 1 : 2;
                mode = kDots;
            }
            if (mode >= kLine && mode <= kFan) {
                setcolor(pen);
                setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
                line(E.WorkX + ac, E.WorkY + ar, E.WorkX + c, E.WorkY + r);
                FieldReset();
                if (mode == kLine) mode = kPoints;
                if (mode == kLines) {
                    ac = c;
                    ar = r;
                }
            } else {
                PutPoint(c, r, pen);
            }
            break;
        }
        case 'L':
        case 'l':
            if (mode == kLines) {
                mode = kFan;
            } else if (mode == kLine) {
                mode = kLines;
            } else if (mode == kPoints) {
                mode = kLine;
                ac = c;
                ar = r;
            }
            break;
        case kCtrlX:
            if (mode == kPoints) {
                ac = c;
                ar = r;
                mode = kCut;
            }
            break;
        case kCtrlV:
            if (mode == kPoints && CutExists()) Paste();
            break;
        case kCtrlC:
            Undo(1);
            setfillstyle(SOLID_FILL, E.Col1);
            bar(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1);
            FieldReset();
            break;
        case 'C':
        case 'c': {
            ModeText(J<"색바꾸기">);
            Undo(1);
            const int under = int(getpixel(CellCentreX(c), CellCentreY(r)));
            ColorChange(under, shift ? E.Col2 : E.Col1);
            break;
        }
        case 'F':
        case 'f': {
            ModeText(J<"색칠하기">);
            const int fill = shift ? E.Col2 : E.Col1;
            const int under = int(getpixel(CellCentreX(c), CellCentreY(r)));
            if (fill != under) {
                Undo(1);
                E.FillCol = int16_t(fill);
                E.OldCol = int16_t(under);
                PutPoint(c, r, fill);
                InitFill(c, r);
            }
            break;
        }
        case 'I':
        case 'i': {
            ModeText(J<"반전시킴">);
            Undo(1);
            std::vector<uint8_t> record(imagesize(0, 0, F.X - 1, F.Y - 1));
            getimage(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1, record.data());
            putimage(E.WorkX, E.WorkY, record.data(), NOT_PUT);
            FieldReset();
            break;
        }
        case 'U':
        case 'u':
            if (Undoable(before)) {
                Undo(2);
                FieldReset();
            }
            break;
        case 'B':
        case 'b':
            ModeText(J<"역상으로">);
            ReverseField();
            break;
        case 'G':
        case 'g':
            E.Grid = int16_t((E.Grid + 3) % 4);
            BarField(1);
            break;
        case 'N':
        case 'n':
            ModeText(J<"위로이동">);
            ShiftUp();
            break;
        case 'M':
        case 'm':
            ModeText(J<"아래이동">);
            ShiftDown();
            break;
        case ',':
        case '<':
            ModeText(J<"왼쪽이동">);
            ShiftLeft();
            break;
        case '.':
        case '>':
            ModeText(J<"오른이동">);
            ShiftRight();
            break;
        case '1':
            HorizInsert(r);
            break;
        case '2':
            HorizDelete(r);
            break;
        case '3':
            VertInsert(c);
            break;
        case '4':
            VertDelete(c);
            break;
        case 'R':
        case 'r':
            VertConvert();
            break;
        case 'T':
        case 't':
            HorizConvert();
            break;
        case 'H':
        case 'h':
            ModeText(J<"왼쪽돌기">);
            Rotation();
            break;
        case kCtrlW:
            TcToWinColor();
            break;
        case kCtrlH:
            RotationMesg();
            mode = kCentre;
            break;
        default:
            break;
        }
    }
}

}  // namespace zq2
