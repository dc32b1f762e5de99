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

// InvertBox sets and clears it; StoreToBox clears it too, as it paints over the negative.
int16_t InvertedBox = -1;

// Tab swaps this pair with the pens, so a second Tab brings the first pair back.
int16_t TabCol1 = 15, TabCol2 = 0;
// Screen corners within the working copy, not the scratch area. Equal corners, as at the start,
// mean that there is no cut.
int16_t CutX1 = 0, CutY1 = 0, CutX2 = 0, CutY2 = 0;

namespace {

// The pixels under the edit cursor (it covers at most 12x20 from its point).
struct CursorSave {
    bool on = false;
    int x = 0, y = 0;
    // Twelve pixels take 2 bytes in each of the 4 planes, for 20 rows, with 6 bytes beside the
    // pixels.
    uint8_t under[6 + 20 * 4 * 2];
} Cursor;

// The undo snapshot: one copy of the working copy.
std::vector<uint8_t> Snapshot;

// The scratch area as it was last filled by a cut or a turn.
std::vector<uint8_t> Scratch;

// The order matters: L counts up from kPoints to kFan, the line modes are tested as the range
// kLine to kFan, and ShowMode uses the value as an index into its labels, where kDots has no
// entry.
enum Mode { kPoints, kLine, kLines, kFan, kCut, kCentre, kDots };

// The edit loop's state. box is -1 while no edit runs.
struct EditLoop {
    int box = -1;
    int c = 0, r = 0;            // the cursor cell
    int shownC = 0, shownR = 0;  // the cell the cursor was last drawn on
    // (ac, ar) is the fixed end of a line or the first corner of a cut. dot is 1 or 2 for the pen
    // the continuous dots use.
    int mode = kPoints, ac = 0, ar = 0, dot = 0;
    // While a command runs, last is that command itself and beforeLast the one before it.
    int last = 0, beforeLast = 0;   // the last two commands
    // True only while a key is awaited, so that an Alt-X during the wait knows whether to lift the
    // band.
    bool band = false;              // the rubber band is on the screen
    bool done = false;              // the edit was stored or abandoned
    int16_t saved = 1;              // E.Saved before an Alt-X stored the edit
    std::vector<uint8_t> negative;  // the box as the loop shows it, while Alt-X has stored the edit
} Loop;

void SetText(int fore, int back) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(back);
}

int CellCentreX(int c) { return E.FieldX + c * E.Scale + E.Scale / 2; }
int CellCentreY(int r) { return E.FieldY + r * E.Scale + E.Scale / 2; }

int ShiftHeld() { return pc::bios::ShiftFlags() & (pc::kLeftShift | pc::kRightShift); }

// Adding 16 keeps the sum from going below 0: colour 0 with step -1 gives 15.
int NextColour(int colour, int step) { return (colour + step + 16) % 16; }

int GridColour() { return E.Grid == 3 ? LIGHTGRAY : DARKGRAY; }

// Dotted cell lines first: the solid lines drawn after them stay whole.
void DrawGrid() {
    const int right = E.FieldX + F.X * E.Scale, bottom = E.FieldY + F.Y * E.Scale;
    setcolor(GridColour());
    if (E.Grid >= 2) {
        // For pictures over 64 pixels on a side the cells are small, so only every second line is
        // dotted.
        const int every = F.X > 64 || F.Y > 64 ? 2 : 1;
        setlinestyle(USERBIT_LINE, 0x5555, NORM_WIDTH);
        for (int c = every; c < F.X; c += every) line(E.FieldX + c * E.Scale, E.FieldY, E.FieldX + c * E.Scale, bottom);
        for (int r = every; r < F.Y; r += every) line(E.FieldX, E.FieldY + r * E.Scale, right, E.FieldY + r * E.Scale);
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    rectangle(E.FieldX, E.FieldY, right, bottom);
    // Grid 0 is the frame alone, 1 adds a line at each tenth cell, 2 the dotted cell lines, and 3
    // the same in a lighter gray.
    if (E.Grid >= 1) {
        for (int c = 0; c < F.X; c += 10) line(E.FieldX + c * E.Scale, E.FieldY, E.FieldX + c * E.Scale, bottom);
        for (int r = 0; r < F.Y; r += 10) line(E.FieldX, E.FieldY + r * E.Scale, right, E.FieldY + r * E.Scale);
    }
    rectangle(E.WorkX - 2, E.WorkY - 2, E.WorkX + F.X + 1, E.WorkY + F.Y + 1);
}

// Blackens each cell line whatever the grid level was. The cell colours stay, because FillCell
// paints only between the lines.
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

void ShowMode() {
    static const char* const kLabels[] = {J<" 점찍기 ">, J<" 선긋기 ">, J<" 연속선 ">,
                                          J<"중심고정">, J<"오려두기">, J<" 회  전 ">};
    if (Loop.mode == kDots)
        ModeText(Loop.dot == 1 ? J<"연속점/1"> : J<"연속점/2">);
    else
        ModeText(kLabels[Loop.mode]);
}

void ShowPlace(int c, int r) {
    SetText(LIGHTGRAY, BLACK);
    // Shown counting from 1. The padding to three places wipes the rest of a longer number.
    HprintfXY(5, E.FieldY - 18, "%-3d", c + 1);
    HprintfXY(10, E.FieldY - 18, "%-3d", r + 1);
}

// Puts back the pixels saved by FieldCursorPut. It has to run before cells are painted, or the old
// pixels would later cover the new ones. When the cursor is off it does nothing.
void CursorOff() {
    if (!Cursor.on) return;
    putimage(Cursor.x, Cursor.y, Cursor.under, COPY_PUT);
    Cursor.on = false;
}

void CursorOn(int c, int r) {
    CursorOff();
    FieldCursorPut(CellCentreX(c), CellCentreY(r));
}

// NOT_PUT undoes itself, so the second call for a box restores its picture.
void InvertBox(int box) {
    InvertedBox = int16_t(InvertedBox == box ? -1 : box);
    int x, y;
    EditPosition(&x, &y, box);
    std::vector<uint8_t> record(imagesize(x, y, x + F.X - 1, y + F.Y - 1));
    getimage(x, y, x + F.X - 1, y + F.Y - 1, record.data());
    putimage(x, y, record.data(), NOT_PUT);
}

// The rubber band of the line, cut and centre modes, drawn and erased in XOR.
void Band() {
    // The second call erases the first only if mode, cursor and anchor are the same, so
    // ReadCommand takes the band off before the command acts.
    setcolor(WHITE);
    setwritemode(XOR_PUT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    const int x = CellCentreX(Loop.c), y = CellCentreY(Loop.r);
    const int x0 = CellCentreX(Loop.ac), y0 = CellCentreY(Loop.ar);
    if (Loop.mode >= kLine && Loop.mode <= kFan) line(x0, y0, x, y);
    // The anchor may lie right of or below the cursor, so the corners are sorted first.
    if (Loop.mode == kCut) Grectangle(std::min(x0, x), std::min(y0, y), std::max(x0, x), std::max(y0, y));
    setwritemode(COPY_PUT);
    if (Loop.mode == kCentre) CentreCross(Loop.c, Loop.r);
}

// ReadCommand fills this zero-ended list just before GetCh(1). Entries a mode has no use for are
// overwritten with Esc, which keeps the length the same: the cut drops the line and pen keys, the
// rotation centre the colour keys as well.
void SetKeyList(int mode) {
    static const int16_t kKeys[16] = {kEnter, kEsc, 'L',       'l',      'Z', 'z',   'X',    'x',
                                      kSpace, kTab, kAltRight, kAltLeft, kUp, kDown, kRight, kLeft};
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
    // The header of the kept record holds width - 1 and height - 1, which must match the current
    // picture.
    return Scratch.size() >= 4 && (Scratch[0] | Scratch[1] << 8) == F.X - 1 &&
           (Scratch[2] | Scratch[3] << 8) == F.Y - 1;
}

void Paste() {
    // The scratch area on the screen may have been drawn over since the cut, so it is put back
    // from memory before the region is read from it.
    putimage(ScratchX(), E.WorkY, Scratch.data(), COPY_PUT);
    // This is the distance from the scratch area to the working copy. The cut corners moved left
    // by it give the region's place there, so a paste lands on the cells the region was cut from.
    const int dx = F.X + 3;
    std::vector<uint8_t> block(imagesize(CutX1 - dx, CutY1, CutX2 - dx, CutY2));
    getimage(CutX1 - dx, CutY1, CutX2 - dx, CutY2, block.data());
    putimage(CutX1, CutY1, block.data(), COPY_PUT);
    FieldReset();
}

// The anchor becomes the region's top-left cell and the cursor its bottom-right one.
void CutRegion() {
    // Copies the marked region to the same place in the cleared scratch area; the working copy
    // keeps its pixels.
    const int x1 = std::min(Loop.ac, Loop.c), y1 = std::min(Loop.ar, Loop.r);
    const int x2 = std::max(Loop.ac, Loop.c), y2 = std::max(Loop.ar, Loop.r);
    std::vector<uint8_t> block(imagesize(0, 0, x2 - x1, y2 - y1));
    getimage(E.WorkX + x1, E.WorkY + y1, E.WorkX + x2, E.WorkY + y2, block.data());
    setfillstyle(SOLID_FILL, BLACK);
    bar(ScratchX(), E.WorkY, ScratchX() + F.X - 1, E.WorkY + F.Y - 1);
    Loop.ac = x1;
    Loop.ar = y1;
    Loop.c = x2;
    Loop.r = y2;
    putimage(ScratchX() + x1, E.WorkY + y1, block.data(), COPY_PUT);
    // Must follow the putimage, since it records what is on the screen.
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

// The 3 pixels leave room for the frame that DrawGrid puts two pixels outside the working copy.
int ScratchX() { return E.WorkX - F.X - 3; }

void CentreCross(int c, int r) {
    const int x = CellCentreX(c), y = CellCentreY(r);
    setcolor(WHITE);
    setwritemode(XOR_PUT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    // The cross goes half a cell past the grid. At scale 16 it starts 8 pixels above it, while the
    // working copy ends 6 above, so it can cross the picture there.
    line(x, E.FieldY - E.Scale / 2, x, E.FieldY + F.Y * E.Scale + E.Scale / 2);
    line(E.FieldX - E.Scale / 2, y, E.FieldX + F.X * E.Scale + E.Scale / 2, y);
    setwritemode(COPY_PUT);
}

// The saved record also carries the picture size, by which CutExists knows whether the cut still
// fits.
void KeepScratch() {
    Scratch.resize(imagesize(0, 0, F.X - 1, F.Y - 1));
    getimage(ScratchX(), E.WorkY, ScratchX() + F.X - 1, E.WorkY + F.Y - 1, Scratch.data());
}

void FieldGeometry() {
    const int b = std::max(F.X, F.Y);
    // Takes the largest scale up to 16 that leaves a margin over 15 for the longer side. For
    // 32x32, scale 10 leaves 165 - 160 = 5, and 9 leaves 21. The grid then starts at (36, 102) and
    // the working copy at (292, 65), flush with the grid's right edge.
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
        // The old grid must go before the geometry is worked out again, as its lines are found by
        // the old values.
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
        // The boxes stand 18 pixels apart, with one more pixel between colours 7 and 8: colour 7
        // starts at 182 and colour 8 at 201. PenMarker uses the same formula, so the two must
        // change together.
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
    // Wipes the whole strip first, so the mark of the former colour disappears.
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

// The put mode combines the box with what the working copy already holds; only COPY_PUT replaces
// it outright. The box is not changed.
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
    // Starts at 1 and paints Scale - 1 pixels each way, so the grid lines stay whole. At scale 1
    // nothing is painted.
    for (int k = 1; k < E.Scale; ++k) VGADrawVertLine(x + k, y + 1, E.Scale - 1);
}

// Rebuilds the magnified cells from the working copy, which is the real picture. It is needed
// after a change that did not go through PutPoint.
void FieldReset() {
    for (int r = 0; r < F.Y; ++r)
        for (int c = 0; c < F.X; ++c) FillCell(c, r, int(getpixel(E.WorkX + c, E.WorkY + r)));
}

void PutPoint(int c, int r, int colour) {
    putpixel(E.WorkX + c, E.WorkY + r, colour);
    FillCell(c, r, colour);
}

void FieldCursorPut(int x, int y) {
    // The background is saved before the shape goes on. OR has to come before XOR, as the two give
    // another picture in the other order.
    getimage(x, y, x + 11, y + 19, Cursor.under);
    putimage(x, y, CursorFont[0], OR_PUT);
    putimage(x, y, CursorFont[1], XOR_PUT);
    Cursor.on = true;
    Cursor.x = x;
    Cursor.y = y;
}

// Kind 1 takes a snapshot, 2 puts it back and drops it, 3 only drops it. An existing snapshot is
// kept, so after several undoable commands in a row an undo goes back to before the first. Kind 2
// restores only the working copy; the caller repaints the cells.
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

namespace {

// A letter command is the same in either case, and the shifts have their key's two characters.
int Command(int key) {
    if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
    if (key == '<') return ',';
    if (key == '>') return '.';
    return key;
}

// These are the commands whose work calls Undo(1). One that takes a snapshot but is not listed
// here could not be undone by U, and the loop would not drop its snapshot.
bool Undoable(int command) { return command == kCtrlC || command == 'C' || command == 'F' || command == 'I'; }

int Pen(bool second) { return second ? E.Col2 : E.Col1; }

// Reads the magnified cell, not the working copy. The cursor must be off, because its corner lies
// on this very pixel.
int UnderCursor() { return int(getpixel(CellCentreX(Loop.c), CellCentreY(Loop.r))); }

void StepPen(bool second, int step) {
    if (second) {
        E.Col2 = int16_t(NextColour(E.Col2, step));
        SetColor2();
    } else {
        E.Col1 = int16_t(NextColour(E.Col1, step));
        SetColor1();
    }
}

// Reads the next command with the mode's rubber band on the screen.
int ReadCommand() {
    Band();
    Loop.band = true;
    int key;
    if (Loop.mode == kPoints) {
        key = GetCh(0);
    } else {
        SetKeyList(Loop.mode);
        key = GetCh(1);
    }
    // Cleared before the band is erased, so the flag holds only for the wait.
    Loop.band = false;
    Band();
    return Command(key);
}

// A moved cursor paints its new cell in the continuous-dots mode.
void ShowCursor() {
    if (Loop.c != Loop.shownC || Loop.r != Loop.shownR) {
        CursorOff();
        // Paints after the cursor is off, so the new cell's colour is what gets saved under it
        // next.
        if (Loop.mode == kDots) PutPoint(Loop.c, Loop.r, Pen(Loop.dot == 2));
        CursorOn(Loop.c, Loop.r);
        ShowPlace(Loop.c, Loop.r);
        Loop.shownC = Loop.c;
        Loop.shownR = Loop.r;
    } else if (!Cursor.on) {
        CursorOn(Loop.c, Loop.r);
    }
}

// ---- Moves and colours: the cursor, the pens and the grid ------------------------------------

void MoveOrColour(int key) {
    const bool shift = ShiftHeld() != 0;
    switch (key) {
    case kUp:
    case kDown:
        // With Shift, up and down change the second pen and left and right the first. Without it
        // the cursor wraps around: from row 0 of 32, up gives (0 + 31) % 32 = 31.
        if (shift)
            StepPen(true, key == kUp ? -1 : 1);
        else
            Loop.r = (Loop.r + (key == kUp ? F.Y - 1 : 1)) % F.Y;
        break;
    case kLeft:
    case kRight:
        if (shift)
            StepPen(false, key == kLeft ? -1 : 1);
        else
            Loop.c = (Loop.c + (key == kLeft ? F.X - 1 : 1)) % F.X;
        break;
    case kAltLeft:
    case kAltRight: StepPen(true, key == kAltLeft ? -1 : 1); break;
    case kTab:
        std::swap(E.Col1, TabCol1);
        std::swap(E.Col2, TabCol2);
        SetColor1();
        SetColor2();
        break;
    case kSpace: {
        const uint8_t flags = pc::bios::ShiftFlags();
        if (flags & pc::kAlt)
            StepPen(true, 1);
        else
            StepPen(false, flags & pc::kLeftShift ? 1 : flags & pc::kRightShift ? -1 : 1);
        break;
    }
    case 'G':
        // Adding 3 modulo 4 steps down by one: 3, 2, 1, 0 and then 3 again.
        E.Grid = int16_t((E.Grid + 3) % 4);
        BarField(1);
        break;
    }
}

// ---- Marks and bands: points, lines, continuous dots, the rotation centre ------------------------

void PenStroke(int key) {
    const bool second = key == 'X';
    // The same pen key twice in a row starts the continuous dots with that pen, out of the lines
    // and fan modes too. As kDots lies past kFan, the code below then paints the current cell.
    if (Loop.beforeLast == key) {
        Loop.dot = second ? 2 : 1;
        Loop.mode = kDots;
    }
    if (Loop.mode < kLine || Loop.mode > kFan) {
        PutPoint(Loop.c, Loop.r, Pen(second));
        return;
    }
    setcolor(Pen(second));
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    // The line is drawn in the real picture at 1:1, and FieldReset brings it into the grid.
    line(E.WorkX + Loop.ac, E.WorkY + Loop.ar, E.WorkX + Loop.c, E.WorkY + Loop.r);
    FieldReset();
    // A single line ends its mode. Connected lines go on from the end just drawn, and the fan
    // keeps its anchor.
    if (Loop.mode == kLine) Loop.mode = kPoints;
    if (Loop.mode == kLines) {
        Loop.ac = Loop.c;
        Loop.ar = Loop.r;
    }
}

void MarkOrBand(int key) {
    switch (key) {
    case 'Z':
    case 'X': PenStroke(key); break;
    case 'L':
        if (Loop.mode == kPoints) {
            Loop.ac = Loop.c;
            Loop.ar = Loop.r;
        }
        // L goes from points to line, connected lines and fan, and stays there. The anchor is set
        // only on leaving points, so changing the kind of line keeps its start.
        if (Loop.mode <= kLines) Loop.mode = Loop.mode + 1;
        break;
    case kCtrlH:
        RotationMesg();
        Loop.mode = kCentre;
        break;
    }
}

// ---- Cut and paste -----------------------------------------------------------------------------

void CutOrPaste(int key) {
    // Enter finishes a cut begun here by calling CutRegion; Esc drops it.
    if (Loop.mode != kPoints) return;
    if (key == kCtrlX) {
        Loop.ac = Loop.c;
        Loop.ar = Loop.r;
        Loop.mode = kCut;
    } else if (CutExists()) {
        Paste();
    }
}

// ---- Transforms of the whole picture -----------------------------------------------------------

void FillWithPen() {
    Undo(1);
    setfillstyle(SOLID_FILL, E.Col1);
    bar(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1);
    FieldReset();
}

void ChangeUnderCursor() {
    Undo(1);
    ColorChange(UnderCursor(), Pen(ShiftHeld() != 0));
}

void FillFromCursor() {
    // The old colour has to be read before PutPoint paints over it. Shift chooses the second pen.
    const int fill = Pen(ShiftHeld() != 0), under = UnderCursor();
    // Nothing would change, so no snapshot is taken either.
    if (fill == under) return;
    Undo(1);
    E.FillCol = int16_t(fill);
    E.OldCol = int16_t(under);
    PutPoint(Loop.c, Loop.r, fill);
    InitFill(Loop.c, Loop.r);
}

void Invert() {
    Undo(1);
    std::vector<uint8_t> record(imagesize(0, 0, F.X - 1, F.Y - 1));
    getimage(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1, record.data());
    // NOT_PUT flips the four colour bits, so colour 0 becomes 15 and 1 becomes 14.
    putimage(E.WorkX, E.WorkY, record.data(), NOT_PUT);
    FieldReset();
}

// Only right after an undoable command: the loop drops the snapshot at any other.
void UndoLast() {
    // By now last is U itself, so the command to be undone is in beforeLast.
    if (!Undoable(Loop.beforeLast)) return;
    Undo(2);
    FieldReset();
}

struct Transform {
    int command;
    const char* label;  // written over the mode label while it works; nullptr for none
    void (*work)();
};

const Transform kTransforms[] = {
    {kCtrlC, nullptr, FillWithPen},
    {'C', J<"색바꾸기">, ChangeUnderCursor},
    {'F', J<"색칠하기">, FillFromCursor},
    {'I', J<"반전시킴">, Invert},
    {'U', nullptr, UndoLast},
    {'B', J<"역상으로">, ReverseField},
    {'N', J<"위로이동">, ShiftUp},
    {'M', J<"아래이동">, ShiftDown},
    {',', J<"왼쪽이동">, ShiftLeft},
    {'.', J<"오른이동">, ShiftRight},
    {'1', nullptr, [] { HorizInsert(Loop.r); }},
    {'2', nullptr, [] { HorizDelete(Loop.r); }},
    {'3', nullptr, [] { VertInsert(Loop.c); }},
    {'4', nullptr, [] { VertDelete(Loop.c); }},
    {'R', nullptr, VertConvert},
    {'T', nullptr, HorizConvert},
    {'H', J<"왼쪽돌기">, Rotation},
    {kCtrlW, nullptr, TcToWinColor},
};

void TransformPicture(int command) {
    for (const Transform& t : kTransforms) {
        if (t.command != command) continue;
        // The label stays until the loop's next ShowMode writes the mode over it.
        if (t.label) ModeText(t.label);
        t.work();
        return;
    }
}

// ---- Store and leave ---------------------------------------------------------------------------

// Enter ends the cut and the choice of a rotation centre; in the other modes it stores the edit
// into its box and leaves.
void Enter() {
    // A single line is ended by a pen key or left with Esc; Enter does nothing here.
    if (Loop.mode == kLine) return;
    CursorOff();
    if (Loop.mode == kCut) {
        CutRegion();
        Loop.mode = kPoints;
        return;
    }
    if (Loop.mode == kCentre) {
        // The turn is followed by a fresh colour panel and fresh cells, and the edit goes on in
        // points mode.
        NdoRotationCall(Loop.c, Loop.r);
        ColorSet();
        FieldReset();
        Loop.mode = kPoints;
        return;
    }
    BlankModeText();
    Undo(3);
    E.Saved = 0;
    StoreToBox(Loop.box);
    Loop.done = true;
}

// Esc goes back to points; in points it leaves without storing, the box as it was.
void Escape() {
    BlankModeText();
    Undo(3);
    if (Loop.mode != kPoints) {
        if (Loop.mode == kCentre) ColorSet();
        if (Loop.mode == kDots) Loop.dot = 0;
        Loop.mode = kPoints;
        return;
    }
    CursorOff();
    // The second inversion gives the box its picture back. Enter needs none, as StoreToBox covers
    // the negative.
    InvertBox(Loop.box);
    Loop.done = true;
}

void StoreOrLeave(int key) { key == kEnter ? Enter() : Escape(); }

void Help(int) {
    PushWinState();
    HelpMesg(2);
    PopWinState();
}

// The commands that are no whole-picture transform. Those marked with the cursor act with it on
// the screen; for all others it is taken off first.
struct KeyCommand {
    int command;
    void (*act)(int command);
    // Enter is marked although it takes the cursor off itself: in line mode it returns at once and
    // the cursor stays untouched.
    bool withCursor;
};

const KeyCommand kCommands[] = {
    {kUp, MoveOrColour, true},    {kDown, MoveOrColour, true},    {kLeft, MoveOrColour, true},
    {kRight, MoveOrColour, true}, {kAltLeft, MoveOrColour, true}, {kAltRight, MoveOrColour, true},
    {kTab, MoveOrColour, true},   {kSpace, MoveOrColour, false},  {'G', MoveOrColour, false},
    {'Z', MarkOrBand, false},     {'X', MarkOrBand, false},       {'L', MarkOrBand, false},
    {kCtrlH, MarkOrBand, false},  {kCtrlX, CutOrPaste, false},    {kCtrlV, CutOrPaste, false},
    {kEnter, StoreOrLeave, true}, {kEsc, StoreOrLeave, true},     {kF1, Help, true},
};

void Act(int command) {
    for (const KeyCommand& k : kCommands) {
        if (k.command != command) continue;
        if (!k.withCursor) CursorOff();
        k.act(command);
        return;
    }
    // Transforms repaint cells under the cursor, so it must be off first. A key without a command
    // gets here as well, and ShowCursor then draws the cursor again.
    CursorOff();
    TransformPicture(command);
}

}  // namespace

// Expects the picture in the working copy already, put there by FontToField. Returns once Enter
// has stored the edit or Esc has left it.
void FieldScroll(int box) {
    InvertBox(box);
    Loop = EditLoop{};
    Loop.box = box;
    CursorOn(0, 0);
    ShowPlace(0, 0);
    SetText(LIGHTGRAY, BLACK);
    HprintfXY(18, E.FieldY - 18, "%-3d", box + 1);
    while (!Loop.done) {
        // Once another command has followed an undoable one, its snapshot goes before the next key
        // is read. That command, if it was U, has used the snapshot by then.
        if (Undoable(Loop.beforeLast) && !Undoable(Loop.last)) Undo(3);
        ShowCursor();
        ShowMode();
        const int command = ReadCommand();
        Loop.beforeLast = Loop.last;
        Loop.last = command;
        Act(command);
    }
    // Marks that no edit runs, so the two Alt-X functions below return at once.
    Loop.box = -1;
}

void StoreEditForQuit() {
    if (Loop.box < 0) return;
    // The cross of the rotation centre can reach into the working copy.
    if (Loop.band) Band();
    int x, y;
    EditPosition(&x, &y, Loop.box);
    Loop.negative.resize(imagesize(0, 0, F.X - 1, F.Y - 1));
    // The box is kept as it looks now, before StoreToBox paints the edit over it, so that
    // ResumeEditAfterQuit can show it again.
    getimage(x, y, x + F.X - 1, y + F.Y - 1, Loop.negative.data());
    StoreToBox(Loop.box);
    // The old flag has to be taken before the next line clears it.
    Loop.saved = E.Saved;
    E.Saved = 0;
}

void ResumeEditAfterQuit() {
    if (Loop.box < 0) return;
    int x, y;
    EditPosition(&x, &y, Loop.box);
    putimage(x, y, Loop.negative.data(), COPY_PUT);
    // The edit is open again and its box shows what it did before, so the flag returns to its old
    // value as well.
    E.Saved = Loop.saved;
    if (Loop.band) Band();
}

}  // namespace zq2
