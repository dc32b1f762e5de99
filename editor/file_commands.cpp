// The main menu's file commands: load a picture file, start a new set, save the pictures shown,
// copy a range of them into another file; and the two-way choice they share.
//
// The pictures live on the screen; a save takes them from their boxes. A file is only ever
// replaced whole: the new bytes are made in memory and put in its place in one step, so that a
// save that fails (a full disk, a read-only file) leaves it as it was. Such a save says so and
// leaves the set marked unsaved, so that its pictures are offered for saving again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/dos.h"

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

// The `count` boxes from box `first` on, appended to `bytes` as picture records. What lies over
// the boxes for a while is lifted for it and laid on again after: an open help box, the inversion
// of the box being edited, the cursor's frame (the last two are their own undoing).
void AppendBoxes(std::vector<uint8_t>* bytes, int first, int count) {
    const bool help = SwapHelpBox();
    const int inverted = InvertedBox, framed = FramedBox, colour = getcolor();
    if (inverted >= 0) InvertShownBox(inverted);
    if (framed >= 0) EditCursor(framed);
    const size_t r = size_t(RecordBytes());
    for (int i = first; i < first + count; ++i) {
        int x, y;
        EditPosition(&x, &y, i);
        bytes->resize(bytes->size() + r);
        getimage(x, y, x + F.X - 1, y + F.Y - 1, bytes->data() + bytes->size() - r);
    }
    if (framed >= 0) EditCursor(framed);
    if (inverted >= 0) InvertShownBox(inverted);
    if (help) SwapHelpBox();
    setcolor(colour);
}

bool Replace(const char* name, const std::vector<uint8_t>& bytes, const char* backup = nullptr) {
    return pc::dos::ReplaceFile(name, bytes.data(), bytes.size(), backup) == 0;
}

// The store file of the size being edited (20 bytes).
void StoreFileName(char* name) { std::snprintf(name, 20, "TEMPICON.CO%d", E.SizeNo); }

// The shown pictures into the working file, and the picture file rebuilt from the store.
bool SaveShown() {
    std::vector<uint8_t> working;
    if (!ShownIntoWorking(&working)) return false;
    if (E.SizeNo == 0) return Replace(F.Name, working);
    char store[20];
    StoreFileName(store);
    if (!Replace(store, working) || ConFileCat() != 0) return false;
    if (ConMax == 0) E.SizeNo = 0;
    return true;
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

}  // namespace

bool ShownIntoWorking(std::vector<uint8_t>* bytes) {
    char store[20];
    StoreFileName(store);
    // A set brought down to one size is still read from the store until it has been saved; a
    // new set's file is made by its first save.
    const char* working = E.SizeNo != 0 ? store : F.Name;
    if (E.SizeNo == 0 && !pc::dos::Exists(working))
        bytes->clear();
    else if (!ReadWhole(working, bytes))
        return false;
    std::vector<uint8_t> shown;
    AppendBoxes(&shown, 0, E.Shown);
    const size_t at = size_t(F.Start) * size_t(RecordBytes()), end = at + shown.size();
    // Without a further page the boxes show the set to its end: pictures removed go.
    if (E.Full == 0 || bytes->size() < end) bytes->resize(end);
    std::copy(shown.begin(), shown.end(), bytes->begin() + long(at));
    return true;
}

bool SavedSet(std::vector<uint8_t>* bytes) {
    std::vector<uint8_t> working;
    if (!ShownIntoWorking(&working)) return false;
    if (E.SizeNo != 0) return JoinStore(bytes, &working);
    *bytes = std::move(working);
    return true;
}

bool SiblingName(char* sibling, const char* name, const char* extension) {
    const char* base = name + LastBackslash(name) + 1;
    const char* dot = std::strchr(base, '.');
    const int keep = int(dot ? dot - name : std::strlen(name));
    std::snprintf(sibling, kSiblingRoom, "%.*s%s", keep, name, extension);
    return !SameName(sibling, name);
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
    };
    static const Choice kChoices[2] = {
        {J<" 저장한다  Yes   저장하지 않는다  No ">, 'Y', 'N', 12, 35},
        {J<" 이어쓰기 Append  덮어쓰기 Overwrite ">, 'A', 'O', 11, 28},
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
    if (kind == 1) KEY[n++] = kEsc;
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
    if (SaveShown()) {
        E.Saved = 1;
        return 0;
    }
    E.Saved = 0;
    FileMessage(J<"화일에 쓰지 못했어요">);
    return -1;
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

    std::vector<uint8_t> bytes;
    char backup[kSiblingRoom];
    bool backedUp = false;
    const bool existed = pc::dos::Exists(name);
    if (existed) {
        const int probe = pc::dos::Open(name, pc::dos::kRead);
        if (probe < 0) {
            FileMessage(J<"화일을 읽지 못했어요">);
            return;
        }
        pc::dos::Close(probe);
        switch (SwitchYN(30, 200, J<"화일이 이미 존재합니다">, 1)) {
        case -1: return;
        case 1:
            backedUp = SiblingName(backup, name, ".BAK");
            if (!backedUp) {
                FileMessage(J<"백업 화일을 만들지 못했어요">);
                return;
            }
            break;
        default:
            if (!AppendBase(name, F.X, F.Y, &bytes)) return;
        }
    }
    AppendBoxes(&bytes, a - F.Start - 1, b - a + 1);
    if (!Replace(name, bytes, backedUp ? backup : nullptr)) {
        FileMessage(existed ? J<"화일에 쓰지 못했어요"> : J<"화일을 만들지 못했어요">);
        return;
    }
    const FontRecord before = F;
    std::strcpy(F.Name, name);
    F.Start = 0;
    if (const int result = SetLoadData(); result < 0) {
        if (result == -1) Beep(2000, 3);
        F = before;
        return;
    }
    ShawFileData();
    SetFontList(1);
    E.Saved = 1;
}

}  // namespace zq2
