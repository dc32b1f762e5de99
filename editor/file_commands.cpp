// The main menu's file commands: load a picture file, start a new set, save the pictures shown,
// copy a range of them into another file; and the choice box they share.
//
// The pictures live on the screen; a save takes them from their boxes, and copies the pictures it
// does not show from the file the set holds, a block at a time. A file is only ever replaced
// whole, in one step, so that a save that fails (a full disk, a read-only file) leaves it as it
// was. Such a save says so and leaves the set marked unsaved, so that its pictures are offered for
// saving again. A file that is no longer the one the set holds (another program saved or replaced
// it) is written over only when the user says so.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

FontRecord Of;

namespace {

void Text(int fore, int back) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(back);
}

long RecordBytes() { return long(imagesize(0, 0, F.X - 1, F.Y - 1)); }

void InvertShownBox(int box) {
    int x, y;
    EditPosition(&x, &y, box);
    std::vector<uint8_t> record(static_cast<size_t>(RecordBytes()));
    getimage(x, y, x + F.X - 1, y + F.Y - 1, record.data());
    putimage(x, y, record.data(), NOT_PUT);
}

// The `count` boxes from box `first` on, written to the open file `to` as picture records. What
// lies over the boxes for a while is lifted for it and laid on again after: an open help box, the
// inversion of the box being edited, the cursor's frame (the last two are their own undoing).
bool WriteBoxes(int to, int first, int count) {
    const bool help = SwapHelpBox();
    const int inverted = InvertedBox, framed = FramedBox, colour = getcolor();
    if (inverted >= 0) InvertShownBox(inverted);
    if (framed >= 0) EditCursor(framed);
    const size_t r = size_t(RecordBytes());
    std::vector<uint8_t> records(r * size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        int x, y;
        EditPosition(&x, &y, first + i);
        getimage(x, y, x + F.X - 1, y + F.Y - 1, records.data() + size_t(i) * r);
    }
    if (framed >= 0) EditCursor(framed);
    if (inverted >= 0) InvertShownBox(inverted);
    if (help) SwapHelpBox();
    setcolor(colour);
    return records.empty() || pc::dos::Write(to, records.data(), unsigned(records.size())) == int(records.size());
}

// The set into the file `name`, which becomes the file it holds: the shown pictures into the
// working file (the store's one of their size first), and the picture file from the store.
bool SaveShown(const char* name) {
    if (E.SizeNo != 0) {
        const int store = pc::dos::ReplaceFileFrom(StorePath(E.SizeNo).c_str(), WriteWorking);
        if (store < 0) return false;
        pc::dos::Close(store);
    }
    if (!ReplaceHeld(name, [](int to) { return E.SizeNo != 0 ? JoinStore(to, false) : WriteWorking(to); }))
        return false;
    if (ConMax == 0) E.SizeNo = 0;
    return true;
}

// A file is there under `name` that is not the one the set holds, as it was when loaded or last
// saved: another program saved it or put another file in its place, or it is some other file.
bool NotTheHeldFile(const char* name) {
    const pc::dos::FileStamp now = pc::dos::GetFileStamp(name);
    return now != pc::dos::FileStamp{} && now != HeldStamp;
}

// A name typed into the input line at (13, 83); false when nothing was typed or Esc.
bool AskName(char* name) {
    name[0] = 0;
    HanState = 0;
    Text(WHITE, DARKGRAY);
    return std::strcmp(Hgets(13, 83, name, 30), "ESC") != 0 && name[0] != 0;
}

void NameWindow(const char* title, const char* second) {
    SetFileWindow(20, 50, 351, 123, DARKGRAY, CYAN, YELLOW, BLUE, title);
    WinBox();
    Text(LIGHTGRAY, DARKGRAY);
    HputsXY(3, 83, J<"화일이름:">);
    HputsXY(3, 99, second);
}

// Another name for the set's file, asked in a window that gives back what it covered.
bool AskOtherName(char* name) {
    const WinRecord kept = W;
    SetFileWindow(20, 50, 351, 123, 0, 0, 0, 0, "");
    std::vector<uint8_t> under(imagesize(W.x, W.y, W.ex, W.ey));
    getimage(W.x, W.y, W.ex, W.ey, under.data());
    NameWindow(J<"다른 이름으로 저장">, "");
    const bool named = AskName(name);
    putimage(W.x, W.y, under.data(), COPY_PUT);
    W = kept;
    return named;
}

// Where the set goes: its own file, or, when a file there is not the one it holds, where the user
// says: over it, under another name (into `name`, as long as F.Name), or nowhere (false).
bool ChooseTarget(char* name) {
    std::strcpy(name, F.Name);
    const char* title = HeldFile >= 0 ? J<"화일이 다른 곳에서 바뀌었어요">.s : J<"화일이 이미 존재합니다">.s;
    while (NotTheHeldFile(name)) {
        switch (SwitchYN(30, 330, title, 2)) {
        case 0: return true;
        case 1:
            if (!AskOtherName(name)) return false;
            title = J<"화일이 이미 존재합니다">;
            break;
        default: return false;
        }
    }
    return true;
}

void SelectorWindow() {
    SetFileWindow(10, 110, 351, 248, WHITE, YELLOW, YELLOW, BLUE, J<"화 일 고 르 기">);
    WinBox();
}

bool SameName(const char* a, const char* b) {
    for (; *a != 0 && *b != 0; ++a, ++b) {
        const char ua = *a >= 'a' && *a <= 'z' ? char(*a - 32) : *a, ub = *b >= 'a' && *b <= 'z' ? char(*b - 32) : *b;
        if (ua != ub) return false;
    }
    return *a == *b;
}

// The pictures `first` ... `last` (numbers from 1 over the set) into the file `name`: after the
// pictures it holds (Append, from the file as it is opened here), or alone, with the old file kept
// under `backup`. The new file becomes the set being edited. False when it could not be written,
// which has been told.
bool WriteRange(const char* name, int first, int last, bool append, const char* backup) {
    long place = 0;
    const int from = append ? OpenForAppend(name, F.X, F.Y, &place) : -1;
    if (append && from < 0) return false;
    const int box = first - F.Start - 1, count = last - first + 1;
    const int written = ReplaceAppended(
        name, from, place, [box, count](int to) { return WriteBoxes(to, box, count); }, backup);
    if (written < 0) {
        FileMessage(backup || append ? J<"화일에 쓰지 못했어요"> : J<"화일을 만들지 못했어요">);
        return false;
    }
    const FontRecord before = F;
    std::strcpy(F.Name, name);
    F.Start = 0;
    if (const int result = SetLoadData(written); result < 0) {
        if (result == -1) Beep(2000, 3);
        F = before;
        return false;
    }
    ShawFileData();
    SetFontList(1);
    E.Saved = 1;
    return true;
}

}  // namespace

bool WriteWorking(int to) {
    bool owned;
    const int from = OpenWorking(&owned);
    const long r = RecordBytes(), before = long(F.Start) * r, after = before + long(E.Shown) * r;
    const long length = from >= 0 ? pc::dos::FileLength(from) : 0;
    // A new set's file is made by its first save. Without a further page the boxes show the set to
    // its end: pictures removed go.
    bool written = (before == 0 || (from >= 0 && CopyRecords(from, 0, before, to))) && WriteBoxes(to, 0, E.Shown);
    if (written && E.Full != 0 && length > after) written = CopyRecords(from, after, length - after, to);
    if (owned && from >= 0) pc::dos::Close(from);
    return written;
}

bool WriteSet(int to) { return E.SizeNo != 0 ? JoinStore(to, true) : WriteWorking(to); }

std::string SiblingName(const char* name, const char* extension) {
    const char* base = name + LastBackslash(name) + 1;
    const char* dot = std::strchr(base, '.');
    const std::string sibling = std::string(name, dot ? size_t(dot - name) : std::strlen(name)) + extension;
    return SameName(sibling.c_str(), name) ? "" : sibling;
}

int SwitchYN(int x, int y, const char* title, int kind) {
    SetFileWindow(x, y, x + 300, y + 55, DARKGRAY, CYAN, LIGHTCYAN, RED, title);
    std::vector<uint8_t> under(imagesize(W.x, W.y, W.ex, W.ey));
    getimage(W.x, W.y, W.ex, W.ey, under.data());
    WinBox();
    const int c = W.x / 8, row = W.y + 33;
    struct Choice {
        const char* text;
        char first, second;
        int firstColumn, secondColumn;
        bool escape;  // Esc gives up, and returns -1
    };
    static const Choice kChoices[3] = {
        {J<" 저장한다  Yes   저장하지 않는다  No ">, 'Y', 'N', 12, 35, false},
        {J<" 이어쓰기 Append  덮어쓰기 Overwrite ">, 'A', 'O', 11, 28, true},
        {J<" 덮어쓰기 Overwrite   새 이름 Name ">, 'O', 'N', 11, 31, true},
    };
    const Choice& choice = kChoices[kind];
    Text(LIGHTGRAY, DARKGRAY);
    HputsXY(c + 1, row, choice.text);
    Text(LIGHTCYAN, DARKGRAY);
    HprintfXY(c + choice.firstColumn, row, "%c", choice.first);
    HprintfXY(c + choice.secondColumn, row, "%c", choice.second);
    int n = 0;
    for (const char key : {choice.first, choice.second}) {
        KEY[n++] = int16_t(key);
        KEY[n++] = int16_t(key + 32);
    }
    if (choice.escape) KEY[n++] = kEsc;
    KEY[n] = 0;
    const int key = GetCh(1);
    putimage(W.x, W.y, under.data(), COPY_PUT);
    if (key == kEsc) return -1;
    return key == choice.first || key == choice.first + 32 ? 0 : 1;
}

int SaveToFile(int mode) {
    if (mode == 0 || F.Name[0] == 0) return 0;
    if (mode == 1) {
        Beep(2000, 3);
        if (SwitchYN(30, 330, J<"지금 그림을 화일에 저장할까요 ?">, 0) != 0) {
            E.Saved = 1;
            return 0;
        }
    }
    char name[sizeof F.Name];
    if (!ChooseTarget(name)) return -1;
    if (!SaveShown(name)) {
        E.Saved = 0;
        FileMessage(J<"화일에 쓰지 못했어요">);
        return -1;
    }
    if (!SameName(name, F.Name)) {
        std::strcpy(F.Name, name);
        ShawFileData();
    }
    E.Saved = 1;
    return 0;
}

void FileLoader() {
    SelectorWindow();
    for (;;) {
        SkipSpace();
        if (SetFileName() == -1) return;
        if (SetPathName(FilePath, "*.zq2") != -1) break;
        Beep(2000, 3);
    }
    Of = F;
    if (OpensAsFile(FilePath)) {
        SkipCurPath();
        std::strcpy(F.Name, FilePath);
    } else {
        SelectorWindow();
        const int chosen = FileSelect();
        SkipCurPath();
        if (chosen == -1) return;
    }
    if (const int result = SetLoadData(); result < 0) {
        if (result == -1) Beep(2000, 3);
        F = Of;
        return;
    }
    F.Start = 0;
    if (std::strcmp(F.Name, Of.Name) == 0) StartPointSet();
    ShawFileData();
    SetFontList(1);
}

void StartPointSet() {
    SetFileWindow(10, 50, 351, 109, BLACK, CYAN, YELLOW, LIGHTGRAY, J<"몇번째부터 읽을까요 ?">);
    WinBox();
    Text(WHITE, BLACK);
    HanState = 0;
    char text[5] = "0";
    Hgets(2, 83, text, 4);
    int start = std::atoi(text) - 1;
    if (start < 0) start = 0;
    if (start > F.Num - 1) {
        Beep(2000, 3);
        start = 0;
    }
    F.Start = int16_t(start);
}

void NewFileSet() {
    NameWindow(J<"새로운 화일">, J<"X:          Y:          갯  수:">);
    char name[31];
    if (!AskName(name)) return;
    // A picture one pixel wide or high could be saved but never loaded again.
    const int w = AskNumber(6, 99, 4, "", 2, 100);
    if (w < 0) return;
    const int h = AskNumber(18, 99, 4, "", 2, 100);
    if (h < 0) return;
    const int count = AskNumber(35, 99, 4, "", 1, 999);
    if (count < 0) return;
    std::strcpy(F.Name, name);
    F.X = int16_t(w);
    F.Y = int16_t(h);
    F.Num = int16_t(count);
    F.Start = 0;
    ConMax = 0;
    E.SizeNo = 0;
    HoldFile(-1);
    ShawFileData();
    SetFontList(0);
}

void WriteToFile() {
    NameWindow(J<"다른화일로 그림 이동">, J<"시작:         끝:         ">);
    char name[31];
    if (!AskName(name)) return;
    char start[8];
    std::snprintf(start, sizeof start, "%d", F.Start + 1);
    const int a = AskNumber(9, 99, 5, start, F.Start + 1, F.Start + E.Shown);
    if (a < 0) return;
    std::snprintf(start, sizeof start, "%d", F.Start + E.Shown);
    const int b = AskNumber(21, 99, 5, start, a, F.Start + E.Shown);
    if (b < 0) return;

    if (!pc::dos::Exists(name)) {
        WriteRange(name, a, b, false, nullptr);
        return;
    }
    const int probe = pc::dos::Open(name, pc::dos::kRead);
    if (probe < 0) {
        FileMessage(J<"화일을 읽지 못했어요">);
        return;
    }
    pc::dos::Close(probe);
    switch (SwitchYN(30, 200, J<"화일이 이미 존재합니다">, 1)) {
    case -1: return;
    case 1: {
        const std::string backup = SiblingName(name, ".BAK");
        if (backup.empty()) {
            FileMessage(J<"백업 화일을 만들지 못했어요">);
            return;
        }
        WriteRange(name, a, b, false, backup.c_str());
        return;
    }
    default: WriteRange(name, a, b, true, nullptr);
    }
}

}  // namespace zq2
