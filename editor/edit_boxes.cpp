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
#include "pc/pc.h"

namespace zq2 {

using namespace bgi;

namespace {

void Outline(int box, int colour) {
    int x, y;
    EditPosition(&x, &y, box);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(colour);
    rectangle(x - 1, y - 1, x + F.X, y + F.Y);
}

// The pictures exist on the screen, so a copy goes through getimage and putimage. The buffer must
// hold one record of the current size, and what stood in the target box is lost.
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
    // The colour is chosen from the old state, before the flag flips: outlines now shown are
    // painted over in black.
    const int colour = E.Outline == 1 ? BLACK : DARKGRAY;
    E.Outline = int16_t(E.Outline == 1 ? 0 : 1);
    if (E.Gap > 0)
        for (int i = 0; i < E.Shown; ++i) Outline(i, colour);
}

// Expects the cursor frame to be off and puts it back on both ways out. If the next box would not
// fit above the bottom edge, nothing else changes.
void InsertBox(int c, std::vector<uint8_t>& buffer) {
    int x, y;
    EditPosition(&x, &y, E.Shown);
    if (y + F.Y >= kBoxBottom) {
        EditCursor(c);
        pc::con::FlushKeys();
        return;
    }
    if (E.Shown > 0) CopyBox(E.Shown - 1, E.Shown, buffer);
    if (E.Gap > 0 && E.Outline == 1) Outline(E.Shown, DARKGRAY);
    ++E.Shown;
    ++F.Num;
    StatusCount();
    StatusValue(kStatusEnd, F.Num);
    // Runs from the end backwards, so that each picture is copied before its box is overwritten.
    // With five boxes and c = 2, E.Shown is now 6 and the copies are 4 to 5, 3 to 4 and 2 to 3;
    // then box 2 is cleared.
    for (int i = E.Shown - 2; i >= c; --i) CopyBox(i, i + 1, buffer);
    ClearBox(c);
    EditCursor(c);
    pc::con::FlushKeys();
    E.Saved = 0;
}

// Closes the hole from the front: with five boxes and *c = 1, box 2 goes to 1, 3 to 2 and 4 to 3,
// and box 4 is cleared. Expects the cursor frame to be off and draws it again.
void DeleteBox(int* c, std::vector<uint8_t>& buffer) {
    for (int i = *c; i <= E.Shown - 2; ++i) CopyBox(i + 1, i, buffer);
    ClearBox(E.Shown - 1);
    if (E.Gap > 0 && E.Outline == 1) Outline(E.Shown - 1, BLACK);
    --E.Shown;
    --F.Num;
    StatusCount();
    StatusValue(kStatusEnd, F.Num);
    // After the last box was deleted the cursor steps back to the new last one.
    if (*c == E.Shown) --*c;
    EditCursor(*c);
    pc::con::FlushKeys();
    E.Saved = 0;
}

// A box index that lies on the page shown.
int OnPage(int c) { return std::max(0, std::min(c, E.Shown - 1)); }

}  // namespace

// Divides by E.Column, so StepCheck must have run for the current size and gap. For 32x32 pictures
// with gap 3 and 7 columns, box 9 is column 2 of row 1: x = 2 * 35 + 367 = 437, y = 35 + 33 = 68.
void EditPosition(int* x, int* y, int box) {
    *x = box % E.Column * BoxStep(F.X, E.Gap) + kBoxLeft;
    *y = box / E.Column * BoxStep(F.Y, E.Gap) + kBoxTop;
}

void StepCheck() {
    // Gaps of 0 to 3 count as 3, so they don't change the boxes per row. At width 32 that gives 7
    // columns, since 6 * 35 + 32 + 367 = 609 still fits and the next box would end at 644; gap 9
    // gives 6.
    const int gap = std::max<int>(E.Gap, kColumnGap);
    int k = 0;
    while (k * BoxStep(F.X, gap) + F.X + kBoxLeft <= kBoxRight) ++k;
    E.Column = int16_t(k);
}

// Rows are counted with the real gap, unlike columns, and E.Column is refreshed on the way. For
// 32x32 pictures with gap 3 this is 12 rows of 7, or 84 boxes.
int EditMax() {
    StepCheck();
    int rows = 0;
    while (rows * BoxStep(F.Y, E.Gap) + kBoxTop + F.Y <= kBoxBottom) ++rows;
    return rows * E.Column;
}

int16_t FramedBox = -1;

// Drawn in XOR, so a second call for the same box erases the frame. The erasing call must come
// while size, gap and columns are still those it was drawn with, or it leaves one frame behind and
// draws another.
void EditCursor(int box) {
    FramedBox = int16_t(FramedBox == box ? -1 : box);
    int x, y;
    EditPosition(&x, &y, box);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTCYAN);
    setwritemode(XOR_PUT);
    Grectangle(x - 1, y - 1, x + F.X, y + F.Y);
    Grectangle(x - 2, y - 2, x + F.X + 1, y + F.Y + 1);
    // Later drawing relies on the plain write mode, so it is put back here.
    setwritemode(COPY_PUT);
}

void SetFontList(int reload) {
    MonoBox(359, 24, 636, 476, BLACK, LIGHTCYAN);
    StepCheck();
    // The pictures of the page, read in one go from the working file; without one (a new set),
    // the boxes are laid out empty.
    const size_t r = imagesize(0, 0, F.X - 1, F.Y - 1);
    std::vector<uint8_t> page(reload == 1 ? size_t(std::max(0, std::min(F.Num - F.Start, EditMax()))) * r : 0);
    const long read = reload == 1 ? ReadWorking(long(F.Start) * long(r), page.data(), long(page.size())) : -1;
    const bool file = read >= 0;
    E.Shown = int16_t(F.Num - F.Start);
    E.Full = 0;
    for (int i = 0; F.Start + i < F.Num; ++i) {
        int x, y;
        EditPosition(&x, &y, i);
        if (y + F.Y > kBoxBottom) {
            if (!file) F.Num = int16_t(i);
            E.Shown = int16_t(i);
            ShawFileData();
            E.Full = 1;
            break;
        }
        if (file) {
            // A record of another size (or the end of a shortened file) ends the set here.
            const uint8_t* record = page.data() + size_t(i) * r;
            const bool whole = long(size_t(i + 1) * r) <= read;
            if (!whole || int16_t(record[0] | record[1] << 8) != F.X - 1 ||
                int16_t(record[2] | record[3] << 8) != F.Y - 1) {
                F.Num = int16_t(F.Start + i);
                E.Shown = int16_t(i);
                ShawFileData();
                E.Full = 1;
                break;
            }
            putimage(x, y, record, COPY_PUT);
        }
        if (E.Gap > 0) Outline(i, DARKGRAY);
    }
    StatusValue(kStatusStart, F.Start + 1);
    StatusValue(kStatusEnd, F.Start + E.Shown);
    E.Saved = 1;
}

namespace {

// The picture-box window's state: the current box and the box its cursor is drawn on.
struct BoxWindow {
    // Move commands change only c; the loop in FontEditor sees that it differs from shown and
    // moves the frame.
    int c = 0, shown = 0;
    bool restart = false;  // another size is shown: the window starts again on it
    bool done = false;
    std::vector<uint8_t> buffer;  // one picture record of the current size
} Boxes;

// Keys that mean the same command come as one.
int Command(int key) {
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    switch (key) {
    case kIns: return 'A';
    case kDel: return 'D';
    case '=': return '+';
    case '_': return '-';
    }
    return key;
}

// The cursor is to be drawn anew on box c, with no old one to take away.
void MoveCursorTo(int c) {
    // Setting both keeps the loop from erasing a frame that is no longer there, which in XOR would
    // draw one.
    Boxes.c = c;
    Boxes.shown = c;
}

// The cursor stops at the edges and does not wrap. Down needs a box right below: with 7 columns
// and 10 boxes, box 5 stays, as there is no box 12.
void MoveCursor(int key) {
    int& c = Boxes.c;
    switch (key) {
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
    }
}

// Between the current box and the working copy: edit it, put it in with a put mode, copy back.
void WorkingCopy(int key) {
    static const struct {
        int key, putMode;
    } kPuts[] = {{kCtrlC, COPY_PUT}, {kCtrlO, OR_PUT}, {kCtrlX, XOR_PUT}, {kCtrlN, NOT_PUT}, {kCtrlA, AND_PUT}};
    if (key == kEnter) {
        // The picture must be fetched before FieldScroll, which shows the box inverted; afterwards
        // the negative would be loaded.
        FontToField(Boxes.c, COPY_PUT);
        FieldScroll(Boxes.c);
        E.Saved = 0;
    } else if (key == 'C') {
        int x, y;
        getimage(E.WorkX, E.WorkY, E.WorkX + F.X - 1, E.WorkY + F.Y - 1, Boxes.buffer.data());
        EditPosition(&x, &y, Boxes.c);
        putimage(x, y, Boxes.buffer.data(), COPY_PUT);
        E.Saved = 0;
    }
    for (const auto& put : kPuts)
        if (put.key == key) FontToField(Boxes.c, put.putMode);
}

// Outlines and spacing.
void Layout(int key) {
    if (key == kCtrlG) {
        // The outline uses the same pixels as the inner cursor rectangle, so the XOR frame is
        // lifted while outlines are painted.
        EditCursor(Boxes.c);
        ToggleOutlines();
        EditCursor(Boxes.c);
        return;
    }
    // SetFontList reads the boxes from the file again, which would drop unsaved changes. A result
    // other than 0 leaves the layout as it is.
    if (OfferSave() != 0) return;
    // Has to come before E.Gap changes, while the box still has its old position.
    EditCursor(Boxes.c);
    E.Gap = int16_t(key == '+' ? std::min(E.Gap + 1, 9) : std::max(E.Gap - 1, 0));
    SetFontList(1);
    // A wider spacing can leave fewer boxes on the page than the cursor's number.
    MoveCursorTo(OnPage(Boxes.c));
    EditCursor(Boxes.c);
    E.Saved = 1;
}

void InsertOrDelete(int key) {
    // Insert and delete shift only the boxes on the screen, so they need the page to hold the rest
    // of the set.
    if (E.Full != 0) return;
    if (key == 'A') {
        EditCursor(Boxes.c);
        InsertBox(Boxes.c, Boxes.buffer);
    } else if (F.Num != 1 && E.Shown != 1) {
        EditCursor(Boxes.c);
        DeleteBox(&Boxes.c, Boxes.buffer);
        // DeleteBox may have moved c and has already drawn the frame there.
        Boxes.shown = Boxes.c;
    }
}

void Page(int key) {
    // PgDn needs a further page; a set cut at a record of another size has none.
    if (!(key == kPgUp ? F.Start > 0 : E.Full == 1 && F.Start + E.Shown < F.Num)) return;
    if (OfferSave() != 0) return;
    // Back goes by a full page but not below 0, so a start of 50 with 84 boxes per page becomes 0.
    // Forward goes by what was shown.
    F.Start = int16_t(key == kPgUp ? std::max(F.Start - EditMax(), 0) : F.Start + E.Shown);
    EditCursor(Boxes.c);
    SetFontList(1);
    MoveCursorTo(0);
    EditCursor(Boxes.c);
}

// The sizes of a several-size set: the window starts again on the size shown.
void Size(int key) {
    if (ConMax == 0) return;
    if (key == kCtrlDel) {
        if (E.SizeNo == 1 || OfferSave() != 0) return;
        // The number goes down first: deleting size 3 makes 2 the current size, and DelConFile
        // gets 3.
        --E.SizeNo;
        EditCursor(Boxes.c);
        DelConFile(E.SizeNo + 1);
        ConFileChange();
        Boxes.c = OnPage(Boxes.c);
        ShawFileData();
        Boxes.restart = true;
        return;
    }
    if (OfferSave() != 0) return;
    const int next = E.SizeNo + (key == kCtrlPgUp ? -1 : 1);
    // ConMax is one less than the highest size number, so with ConMax 2 the sizes run from 1 to 3.
    if (next < 1 || next > ConMax + 1) return;
    E.SizeNo = int16_t(next);
    EditCursor(Boxes.c);
    ConFileChange();
    Boxes.c = OnPage(Boxes.c);
    Boxes.restart = true;
}

void Leave(int) {
    EditCursor(Boxes.c);
    SetTile(10, 240, 351, 470);
    Boxes.done = true;
}

void Help(int) {
    PushWinState();
    HelpMesg(1);
    PopWinState();
}

struct KeyCommand {
    int command;
    void (*act)(int command);
};

const KeyCommand kCommands[] = {
    {kUp, MoveCursor},     {kDown, MoveCursor},   {kLeft, MoveCursor},   {kRight, MoveCursor},  {kEnter, WorkingCopy},
    {'C', WorkingCopy},    {kCtrlC, WorkingCopy}, {kCtrlO, WorkingCopy}, {kCtrlX, WorkingCopy}, {kCtrlN, WorkingCopy},
    {kCtrlA, WorkingCopy}, {kCtrlG, Layout},      {'+', Layout},         {'-', Layout},         {'A', InsertOrDelete},
    {'D', InsertOrDelete}, {kPgUp, Page},         {kPgDn, Page},         {kCtrlPgUp, Size},     {kCtrlPgDn, Size},
    {kCtrlDel, Size},      {kEsc, Leave},         {kF1, Help},
};

void Act(int command) {
    for (const KeyCommand& k : kCommands)
        if (k.command == command) k.act(command);
}

}  // namespace

// The outer loop runs once for each size shown and rebuilds what depends on it: the field, the
// frame and the record buffer. The inner loop runs once for each key.
void FontEditor() {
    Boxes = BoxWindow{};
    while (!Boxes.done) {
        BarField(0);
        EditCursor(Boxes.c);
        Boxes.buffer = RecordBuffer();
        Boxes.shown = Boxes.c;
        Boxes.restart = false;
        while (!Boxes.restart && !Boxes.done) {
            if (Boxes.c != Boxes.shown) {
                EditCursor(Boxes.shown);
                EditCursor(Boxes.c);
                Boxes.shown = Boxes.c;
            }
            StatusValue(kStatusCurrent, Boxes.c + F.Start + 1);
            Act(Command(GetCh(0)));
        }
    }
}

}  // namespace zq2
