/*
 * Runs the launcher's modal boxes, which act on the window at WindowOrder[0] and, for entries and
 * icons, on its selected slot. A dialog saves the screen, draws its panels, polls keys and mouse
 * in its own loop, then restores the screen. Changes go straight into the Windows records in
 * memory, and the affected part is redrawn after the restore, since the saved picture still shows
 * the old state. The pointer is hidden around drawing and saving. ChangeIconMenu closes itself
 * before it opens IconChooser, which lists the icon files and lets ChooseIcon page through them.
 */
#include "launcher/kernel/dialogs.h"

#include <cstring>

#include "bgi/graphics.h"
#include "launcher/han/han.h"
#include "launcher/han/han_text.h"
#include "launcher/kernel/kernel.h"
#include "launcher/kernel/keys.h"
#include "launcher/kernel/launcher_data.h"
#include "launcher/kernel/screen.h"
#include "launcher/loader/handshake.h"
#include "pc/pc.h"
#include "pc/services/dos.h"

namespace {

// The order of the buttons must match kButtonKeys in ChangeIconMenu, which turns a button's index
// into a key.
const KeyBarButton IconMenuButtons[] = {
    {23, 15, J<"1: 바꾼다">},
    {34, 15, J<"2: 지운다">},
    {45, 15, J<"ESC: 취소">},
    {0, 0, nullptr},
};

const KeyBarButton PageButtons[] = {
    {53, 2, J<"PgUp 앞면">},
    {65, 2, J<"PgDn 뒷면">},
    {0, 0, nullptr},
};

constexpr const char* kHelpText =
    J<"1. 다른 창문으로 이동하기\n"
      " 해당 창문의 번호를 누르거나 마우스로 다른 창문을 선택하면 됩니다.\n"
      "\n"
      "2. 프로그램의 실행\n"
      " 원하는 아이콘으로 가서 ENTER 키를 누르거나 마우스로 선택하면\n"
      " 정해진 프로그램 또는 도스명령들이 실행됩니다.\n"
      "\n"
      "3. 등록내용의 수정\n"
      " 원하는 아이콘으로 가서 <F2: 등록/수정>을 선택하면\n"
      " 아이콘의 제목과 실행될 도스 명령들을 수정할 수 있습니다.\n"
      "\n"
      "4. 아이콘 바꾸기\n"
      " 원하는 아이콘으로 가서 <F3: 아이콘변경>을 선택하면\n"
      " <Talvine>이 있는 디랙토리의 아이콘들이 나오는데 여기서 선택하면\n"
      " 현재의 아이콘을 바꾸어 줍니다.\n"
      "\n"
      "5. 창문 제목 바꾸기\n"
      " 해당 창문으로 가서 <F4: 창문제목변경>을 선택하여 창문의 제목을 변경하면\n"
      " 됩니다.\n"
      "\n"
      "6. 아이콘 편집\n"
      " 도스상에서 DEZURAV.EXE를 실행시켜 편집합니다.\n"
      " 아이콘 편집기는 마우스로만 사용할 수 있습니다.\n"
      "\n"
      " 더 상세한 설명은 TLV.DOC 화일을 참고하세요.">;

// Further files are ignored. The limit applies in the order DOS finds them, before sorting, so the
// names left out need not be the last alphabetically.
constexpr int kMaxIcons = 145;
// Must stay kPageColumns * kPageRows, or turning a page would skip or repeat icons.
constexpr int kPageSize = 20;
constexpr int kPageColumns = 5, kPageRows = 4;

// The entry dialog's fields are left by Up and Down as well as by Enter and Escape.
constexpr char kUpDown[] = {char(kScanUp), char(kScanDown), 0};

// Returns a reference into Windows, so what is written through it changes the record itself. The
// selection must lie within the slots, which MendLauncherData ensures after loading.
IconEntry& SelectedEntry() {
    WindowRecord& w = Windows[WindowOrder[0]];
    return w.Entries[w.SelRow][w.SelColumn];
}

void Colours(int fg, int bg) {
    set_fg_han(fg);
    set_bg_han(bg);
}

void PrepareInput() {
    enable_toggle_han();
    set_toggle_hook_han(FallingBeep);
    han_insert = 1;
    Colours(15, 0);
}

// Counts bytes as columns, which holds for Johab because a two-byte character is two cells wide.
// Four bytes start at column 38, five at 37. The text must not exceed 80 bytes.
void CenteredText(int row, const char* text) { xyputs_han((80 - int(std::strlen(text))) / 2, row, text); }

// A box read to the end is closed by any key or button: neither the key nor the button's
// release reaches what comes after it.
void WaitForDismissal() {
    MouseShow();
    // Drops keys typed before the box was readable, which would close it at once.
    pc::con::FlushKeys();
    WaitKeyOrButton();
    pc::con::FlushKeys();
    WaitNoButton();
}

// The small box of the icon menu, the title dialog and the messages.
void SmallBox() {
    DrawPanel(60, 156, 564, 340, 13, true);
    DrawPanel(80, 176, 544, 320, 9, false);
}

// ---- Icon chooser ---------------------------------------------------------------------------

char IconNames[kMaxIcons][13];
int IconCount;

// Fills IconNames and IconCount afresh at each call, then sorts by byte value with a simple
// exchange sort, quick enough for 145 names.
void ListIconFiles() {
    char pattern[kPathSize];
    MakeResourcePath(pattern, "*.ICO");
    IconCount = 0;
    pc::dos::FindData found;
    for (int r = pc::dos::FindFirst(pattern, &found, 0); r == 0 && IconCount < kMaxIcons;
         r = pc::dos::FindNext(&found)) {
        std::memcpy(IconNames[IconCount], found.name, sizeof IconNames[0]);
        // Twelve characters are the longest 8.3 name; the forced zero keeps the strcmp and strlen
        // calls inside the array.
        IconNames[IconCount][12] = 0;
        ++IconCount;
    }
    for (int i = 0; i < IconCount; ++i)
        for (int j = i + 1; j < IconCount; ++j)
            if (std::strcmp(IconNames[i], IconNames[j]) > 0) {
                char t[13];
                std::memcpy(t, IconNames[i], sizeof t);
                std::memcpy(IconNames[i], IconNames[j], sizeof t);
                std::memcpy(IconNames[j], t, sizeof t);
            }
}

// Pictures are read and drawn only when the page changes. The names are redrawn each time, which
// moves the highlight without touching the icons.
void DrawChooserPage(int page, int cursorRow, int cursorColumn, bool pageChanged) {
    MouseHide();
    if (pageChanged) {
        DrawPanel(38, 60, 602, 434, 15, false);
        for (int k = 0; k < kPageRows; ++k)
            for (int l = 0; l < kPageColumns; ++l) {
                // Slots count across, then down: with page 20, row 1 and column 2 show name 20 + 5
                // + 2 = 27.
                int index = page + kPageColumns * k + l;
                if (index < IconCount) DrawIcon(IconNames[index], 112 * l + 64, 96 * k + 64);
            }
    }
    for (int k = 0; k < kPageRows; ++k)
        for (int l = 0; l < kPageColumns; ++l) {
            int index = page + kPageColumns * k + l;
            if (index >= IconCount) continue;
            bool cursor = k == cursorRow && l == cursorColumn;
            Colours(cursor ? 15 : 0, cursor ? 9 : 15);
            // Blanks the full twelve columns first, so that the highlight has the same width for
            // every name. An eight-letter name then starts two columns in.
            xyputs_han(14 * l + 6, 6 * k + 8, "            ");
            xyputs_han(14 * l + 6 + (12 - int(std::strlen(IconNames[index]))) / 2, 6 * k + 8, IconNames[index]);
        }
    MouseShow();
}

// The cell under a click that holds a name, or -1.
int CellAt(int page, int x, int y) {
    // Each box covers the icon with a margin and the name below it: the first spans x 48 to 144
    // and y 64 to 144. Boxes repeat every 112 by 96 pixels, so they never overlap, and a click
    // between them gives -1.
    for (int k = 0; k < kPageRows; ++k)
        for (int l = 0; l < kPageColumns; ++l)
            if (x >= 112 * l + 48 && x <= 112 * l + 144 && y >= 96 * k + 64 && y <= 96 * k + 144) {
                int index = page + kPageColumns * k + l;
                return index < IconCount ? index : -1;
            }
    return -1;
}

// Runs the chooser's pages; the index of the chosen name, or -1.
int ChooseIcon() {
    // Needs at least one name, since the cursor starts on index 0. The outer loop redraws; the
    // inner one polls until a key or a page button calls for that.
    int page = 0, row = 0, column = 0;
    bool pageChanged = true;
    for (;;) {
        DrawChooserPage(page, row, column, pageChanged);
        pageChanged = false;
        int oldPage = page;
        for (bool handled = false; !handled;) {
            int x, y;
            int buttons = MouseState(&x, &y);
            if (buttons == 2) return -1;
            if (buttons == 1) {
                int b = HitButton(PageButtons, x, y);
                if (b == 0 || b == 1) {
                    if (b == 0 && page > 0) page -= kPageSize;
                    if (b == 1 && page + kPageSize < IconCount) page += kPageSize;
                    row = column = 0;
                    handled = true;
                } else if (int cell = CellAt(page, x, y); cell >= 0) {
                    return cell;
                }
                // While the left button is down, keys stay unread.
                continue;
            }
            if (!pc::con::KbHit()) continue;
            handled = true;
            int oldRow = row, oldColumn = column;
            switch (ReadKeyCode()) {
            // Adding kPageRows - 1 steps back without going negative: from row 0, (0 + 3) % 4 = 3.
            // Left does the same with columns.
            case kUp: row = (row + kPageRows - 1) % kPageRows; break;
            case kDown: row = (row + 1) % kPageRows; break;
            case kLeft: column = (column + kPageColumns - 1) % kPageColumns; break;
            case kRight: column = (column + 1) % kPageColumns; break;
            case kPgUp:
                if (page > 0) page -= kPageSize;
                row = column = 0;
                break;
            case kPgDn:
                // With 45 icons the pages start at 0, 20 and 40; 60 is not below 45, so the last
                // page stays. The cursor goes to the first slot even then.
                if (page + kPageSize < IconCount) page += kPageSize;
                row = column = 0;
                break;
            // No range check is needed: the test after the switch keeps the cursor on a slot that
            // holds a name.
            case kEnter: return page + kPageColumns * row + column;
            case kEscape: return -1;
            default: break;
            }
            // Refuses a move onto an empty slot. With 45 icons on page 40, Down from row 0 would
            // give index 45, so it beeps and the cursor stays. A page change cannot end here, as
            // it puts the cursor on the page's first name.
            if (page + kPageColumns * row + column >= IconCount) {
                FallingBeep();
                row = oldRow;
                column = oldColumn;
            }
        }
        pageChanged = page != oldPage;
    }
}

}  // namespace

// Unlike the other dialogs it does not hide the pointer before saving, and it leaves it hidden at
// the end; the caller has to show it.
void StartupBox() {
    SaveScreen();
    DrawPanel(90, 125, 540, 290, 13, true);
    DrawPanel(110, 145, 520, 270, 9, false);
    Colours(15, 13);
    xyprintf_han(24, 8, J<"<Talvine> 프로그램 실행기 %4.2f">, LauncherVersion);
    bgi::putimage(136, 160, BadgePicture, bgi::COPY_PUT);
    bgi::putimage(480, 160, BadgePicture, bgi::COPY_PUT);
    Colours(15, 9);
    CenteredText(10, J<"열 개의 창문에 아이콘을 여덟 개씩 두고">);
    CenteredText(11, J<"아이콘마다 도스 명령 네 줄을 실행합니다.">);
    CenteredText(12, J<"사용법은 F1 키를 누르면 나옵니다.">);
    Colours(14, 9);
    CenteredText(14, J<"리눅스판: ZQ2 복원 작업">);
    Colours(7, 9);
    CenteredText(15, J<"아무 키나 누르세요">);
    WaitForDismissal();
    MouseHide();
    RestoreScreen();
}

void HelpScreen() {
    MouseHide();
    SaveScreen();
    DrawPanel(8, 8, 632, 472, 7, true);
    DrawPanel(13, 38, 628, 468, 7, false);
    Colours(15, 9);
    xyputs_han(18, 1, J<"   프로그램 실행기 <Talvine>의 사용법  ">);
    bgi::putimage(136, 16, LogoPicture, bgi::COPY_PUT);
    bgi::putimage(432, 16, LogoPicture, bgi::COPY_PUT);
    // Confines the text to the inside of the lower panel. The window is shared state, so it is
    // reset before leaving, or later output would still be bound to it.
    window_han(2, 3, 77, 28);
    Colours(0, 7);
    gotoxy_han(0, 0);
    puts_han(kHelpText);
    MouseShow();
    pc::con::FlushKeys();
    WaitKeyOrButton();
    pc::con::FlushKeys();
    reset_window_han();
    MouseHide();
    RestoreScreen();
    MouseShow();
}

void EditEntryDialog() {
    IconEntry& entry = SelectedEntry();
    // Editing works on copies so that Escape can drop everything. Row 0 is the caption, the rows
    // after it are the commands, matching the field number below; 61 bytes hold the longest input
    // of 60 and its zero.
    char copies[1 + kCommands][61];
    std::strcpy(copies[0], entry.Caption);
    for (int i = 0; i < kCommands; ++i) std::strcpy(copies[1 + i], entry.Commands[i]);
    MouseHide();
    SaveScreen();

    DrawPanel(12, 92, 628, 372, 13, true);
    DrawPanel(32, 112, 608, 352, 9, false);
    Colours(15, 13);
    xyputs_han(14, 6, J<"등록 / 수정">);
    Colours(15, 9);
    DrawIcon(entry.IconFile, 64, 128);
    xyprintf_han(20, 8, J<"아이콘 화일 이름 : %s">, entry.IconFile);
    xyprintf_han(20, 10, J<"현재 제목 : %s">, entry.Caption);
    xyputs_han(4, 14, J<"새로운 제목:">);
    for (int i = 0; i < kCommands; ++i) xyprintf_han(4, 15 + i, J<"도스 명령 %d:">, i + 1);
    xyputs_han(4, 20, J<"ENTER= 선택,  ESC= 취소,  Shift-SPACE= 한/영 전환">);
    Colours(15, 0);
    // Padding to 60 paints the whole input field in its own colours, even for a short or empty
    // command.
    for (int i = 0; i < kCommands; ++i) xyprintf_han(16, 15 + i, "%-60s", entry.Commands[i]);

    PrepareInput();
    int field = 0, result;
    do {
        han_start_cursor = 1;
        // A caption starts in Hangul and a DOS command in English; the user can still switch while
        // typing.
        if (field == 0)
            hangul_mode_han();
        else
            english_mode_han();
        result = getln_han(16, 14 + field, copies[field], field == 0 ? 12 : 60, 0, kUpDown);
        // Up and Down go round the caption and the commands. With four commands, Up from field 0
        // gives (0 + 4) % 5 = 4, and Down from 4 gives 0.
        if (result == kScanUp) field = (field + kCommands) % (kCommands + 1);
        if (result == kScanDown) field = (field + 1) % (kCommands + 1);
        han_start_cursor = 0;
    } while (result != kScanEnter && result != kScanEscape);

    // Enter in any field stores all of them, not just the one being edited.
    if (result == kScanEnter) {
        std::strcpy(entry.Caption, copies[0]);
        for (int i = 0; i < kCommands; ++i) std::strcpy(entry.Commands[i], copies[1 + i]);
    }
    RestoreScreen();
    DrawCaptions();
    MouseShow();
}

void ChangeIconMenu() {
    pc::con::FlushKeys();
    // The click that opened the menu must be over, or the loop below would take the held button as
    // a choice.
    WaitNoButton();
    MouseHide();
    SaveScreen();
    SmallBox();
    Colours(15, 13);
    xyputs_han(14, 10, J<"아이콘 변경">);
    Colours(15, 9);
    xyputs_han(22, 12, J<"이 아이콘을 다른걸로 바꾸시겠습니까?">);
    xyputs_han(22, 18, J<"번호= 선택,  ESC= 취소">);
    DrawIcon(SelectedEntry().IconFile, 96, 208);
    DrawButtons(IconMenuButtons, 0, 7);
    MouseShow();

    int choice = 0;
    while (choice != '1' && choice != '2' && choice != kEscape) {
        int x, y;
        if (MouseState(&x, &y) != 0) {
            constexpr int kButtonKeys[] = {'1', '2', kEscape};
            int b = HitButton(IconMenuButtons, x, y);
            // A click beside the buttons gives no index and leaves the menu open.
            if (b >= 0) choice = kButtonKeys[b];
        } else if (pc::con::KbHit()) {
            // An extended key's second code is no choice of its own.
            choice = ReadKeyCode();
        }
    }
    // The menu goes before the chooser opens, so that the chooser saves the plain screen and not
    // the menu.
    MouseHide();
    RestoreScreen();
    if (choice == '1') {
        IconChooser();
    } else if (choice == '2') {
        // An empty file name stands for no icon; the caption and commands of the entry stay.
        SelectedEntry().IconFile[0] = 0;
        DrawWindow(WindowOrder[0]);
    }
    MouseShow();
}

void IconChooser() {
    pc::con::FlushKeys();
    WaitNoButton();
    MouseHide();
    SaveScreen();
    DrawPanel(24, 16, 616, 472, 9, true);
    DrawPanel(38, 60, 602, 434, 15, false);
    ListIconFiles();

    int chosen = -1;
    if (IconCount == 0) {
        Colours(15, 13);
        xyputs_han(26, 13, J<"아이콘 화일이 하나도 없습니다.">);
        MouseShow();
        WaitKeyOrButton();
        // Takes the key that closed the message, both codes of an extended one, so that it does
        // not act on what follows. After a click there may be none to read, and GetCh would then
        // wait.
        if (pc::con::KbHit()) ReadKeyCode();
    } else {
        Colours(15, 9);
        xyputs_han(5, 2, J<"바꿀 아이콘을 고르세요.">);
        xyputs_han(5, 28, J<"ENTER= 선택, ESC= 취소,  왼쪽버튼= 선택, 오른쪽 버튼= 취소">);
        DrawButtons(PageButtons, 0, 7);
        chosen = ChooseIcon();
    }

    MouseHide();
    RestoreScreen();
    if (chosen >= 0) {
        // The name must be stored before DrawWindow, which draws the window from its record.
        std::strcpy(SelectedEntry().IconFile, IconNames[chosen]);
        DrawWindow(WindowOrder[0]);
    }
    MouseShow();
}

void RetitleDialog() {
    int w = WindowOrder[0];
    // Room for the 30 bytes getln_han accepts and the closing zero. The record changes only on
    // Enter.
    char copy[32];
    std::strcpy(copy, Windows[w].Title);
    MouseHide();
    SaveScreen();
    SmallBox();
    Colours(15, 13);
    // Windows are numbered from 0 inside and from 1 for the user.
    xyprintf_han(14, 10, J<"%d 번 창문 제목 변경">, w + 1);
    Colours(15, 9);
    xyprintf_han(14, 12, J<"현재   제목 : %s">, Windows[w].Title);
    xyputs_han(14, 14, J<"새로운 제목 :">);
    xyputs_han(14, 17, J<"ENTER= 선택,  ESC= 취소,  Shift-SPACE= 한/영 전환">);
    PrepareInput();
    hangul_mode_han();
    if (getln_han(28, 14, copy, 30, 0, "") == kScanEnter) std::strcpy(Windows[w].Title, copy);
    RestoreScreen();
    DrawWindowTitle(w);
    MouseShow();
}

// The text is a single centred line and has to fit the inner panel, about 58 columns from pixel 80
// to 544.
void MessageBox(const char* text) {
    MouseHide();
    SaveScreen();
    SmallBox();
    Colours(15, 9);
    CenteredText(13, text);
    Colours(7, 9);
    CenteredText(16, J<"아무 키나 누르세요">);
    FallingBeep();
    WaitForDismissal();
    MouseHide();
    RestoreScreen();
    MouseShow();
}
