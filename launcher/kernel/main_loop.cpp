// The kernel's main loop over the mouse and the keyboard, and the two ways out of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "launcher/han/han.h"
#include "launcher/han/han_text.h"
#include "launcher/kernel/dialogs.h"
#include "launcher/kernel/kernel.h"
#include "launcher/kernel/keys.h"
#include "launcher/kernel/launcher_data.h"
#include "launcher/kernel/screen.h"
#include "launcher/loader/handshake.h"
#include "pc/pc.h"
#include "pc/services/dos.h"

uint8_t* SharedBlock = nullptr;
bool LeaveMainLoop = false;

namespace {

// In the order of the KeyBar table, since HitButton returns an index into it. The keys F1 to F4
// index the first four entries directly; F9 is not adjacent to them and is handled on its own.
void (*const KeyBarActions[])() = {HelpScreen, EditEntryDialog, ChangeIconMenu, RetitleDialog, Quit};

// Made afresh for every run, never through a name something else holds: the file of an earlier
// run goes first.
bool WriteBatchFile(const IconEntry& entry) {
    char path[kPathSize];
    MakeBatchPath(path);
    pc::dos::Delete(path);
    const int file = pc::dos::CreateNew(path);
    if (file < 0) return false;
    std::string text;
    for (const auto& command : entry.Commands) text += std::string(command) + "\r\n";
    const bool written = pc::dos::Write(file, text.data(), unsigned(text.size())) == int(text.size());
    if (pc::dos::Close(file) != 0 || !written) {
        pc::dos::Delete(path);
        return false;
    }
    return true;
}

// The DOS error of the last save, 0 when it succeeded.
int SaveError = 0;

// A save that fails is told; what the user changed stays, to be saved at the next try.
bool SaveOrTell() {
    SaveError = SaveLauncherData();
    if (SaveError != 0) MessageBox(J<"설정 화일 TLV.DAT 을 저장할 수 없습니다.">);
    return SaveError == 0;
}

// How a line on standard error says why a save failed.
constexpr struct {
    int error;
    const char* text;
} kSaveErrorTexts[] = {
    {pc::dos::kDiskFull, "insufficient disk space"},
    {pc::dos::kAccessDenied, "access denied"},
    {pc::dos::kPathNotFound, "path not found"},
    {pc::dos::kFileNotFound, "file not found"},
};

// Slot (c, r) of the front window under pixel (x, y), if any.
bool SlotAt(int x, int y, int* column, int* row) {
    // Slots repeat every 14 columns and 7 rows but accept only 12 by 6 cells. With the window at
    // column 2, row 12, slot (1, 0) covers x 144 to 239 and y 224 to 319; the 16 pixels to its
    // left belong to no slot.
    const WindowRecord& w = Windows[WindowOrder[0]];
    for (int r = 0; r < kSlotRows; ++r)
        for (int c = 0; c < kSlotColumns; ++c)
            if (x >= 8 * (w.Column + 14 * c + 2) && x < 8 * (w.Column + 14 * c + 14) && y >= 16 * (w.Row + 7 * r + 2) &&
                y < 16 * (w.Row + 7 * r + 8)) {
                *column = c;
                *row = r;
                return true;
            }
    return false;
}

void Click(int x, int y) {
    WindowRecord& front = Windows[WindowOrder[0]];
    // The front window is tested first and ends the search even when no slot is hit, so a click on
    // it never reaches a window or button it covers.
    if (InWindowArea(WindowOrder[0], x, y)) {
        int c, r;
        if (SlotAt(x, y, &c, &r)) {
            // Compared before the selection changes: a click on the slot already selected runs it,
            // any other only selects.
            bool again = front.SelColumn == c && front.SelRow == r;
            front.SelColumn = uint8_t(c);
            front.SelRow = uint8_t(r);
            DrawCaptions();
            if (again) RunSelectedEntry();
        }
        // Without this wait the main loop would see the same press again, now on a selected slot,
        // and run the entry.
        WaitNoButton();
        return;
    }
    // Goes from front to back, so the uppermost of overlapping windows wins. SwitchWindow reorders
    // the array being walked, which is why the loop is left right after it.
    for (uint8_t w : WindowOrder)
        if (InWindowArea(w, x, y)) {
            MouseHide();
            SwitchWindow(w);
            WaitNoButton();
            MouseShow();
            return;
        }
    int button = HitButton(KeyBar, x, y);
    if (button >= 0) KeyBarActions[button]();
    WaitNoButton();
}

void Key(int key) {
    WindowRecord& front = Windows[WindowOrder[0]];
    if (key >= '0' && key <= '9') {
        MouseHide();
        // Key 1 is window 0 and key 0 is window 9, matching the numbers drawn in the frames.
        SwitchWindow(key == '0' ? 9 : key - '1');
        MouseShow();
    } else if (key >= kF1 && key <= kF4) {
        KeyBarActions[key - kF1]();
        WaitNoButton();
    } else {
        switch (key) {
        case kEnter: RunSelectedEntry(); break;
        case kF9: Quit(); break;
        case kUp:
        // With two rows, up and down are the same flip; more rows would need real steps.
        case kDown: front.SelRow = uint8_t(1 - front.SelRow); break;
        // Adding kSlotColumns - 1 steps left without going negative: from column 0, (0 + 3) % 4 =
        // 3.
        case kLeft: front.SelColumn = uint8_t((front.SelColumn + kSlotColumns - 1) % kSlotColumns); break;
        case kRight: front.SelColumn = uint8_t((front.SelColumn + 1) % kSlotColumns); break;
        default: break;
        }
    }
    DrawCaptions();
}

}  // namespace

// Expects the pointer to be hidden by the caller, as the drawing here does not hide it.
void SwitchWindow(int w) {
    int old = WindowOrder[0];
    if (w == old) return;
    int place = 0;
    while (WindowOrder[place] != w) ++place;
    // Moves the windows ahead of w back by one place: bringing 2 forward turns 0 1 2 3 into 2 0 1
    // 3. The ranges overlap, hence memmove.
    std::memmove(WindowOrder + 1, WindowOrder, size_t(place));
    WindowOrder[0] = uint8_t(w);
    // Drawn after the order has changed, because the title takes its colours from WindowOrder[0];
    // the old window now gets those of the background.
    DrawWindowTitle(old);
    DrawWindow(w);
    DrawWindowTitle(w);
}

void RunSelectedEntry() {
    const WindowRecord& w = Windows[WindowOrder[0]];
    PutBlockWord(SharedBlock, kRequestAt, kRequestRun);
    if (!WriteBatchFile(w.Entries[w.SelRow][w.SelColumn])) {
        // Nothing may run: the loader would find no commands, or old ones.
        PutBlockWord(SharedBlock, kRequestAt, kRequestQuit);
        MessageBox(J<"명령 화일 $TLV$CMD.BAT 을 만들 수 없습니다.">);
        return;
    }
    // Unsaved changes would be lost with the kernel while the commands run: the launcher stays.
    if (!SaveOrTell()) {
        PutBlockWord(SharedBlock, kRequestAt, kRequestQuit);
        return;
    }
    LeaveMainLoop = true;
}

// The user asked to end: changes that cannot be saved are told, and the launcher ends all the same.
void Quit() {
    PutBlockWord(SharedBlock, kRequestAt, kRequestQuit);
    SaveOrTell();
    LeaveMainLoop = true;
}

int ExitStatus() {
    if (SaveError == 0) return 0;
    char number[24];
    std::snprintf(number, sizeof number, "DOS error %d", SaveError);
    const char* reason = number;
    for (const auto& e : kSaveErrorTexts)
        if (e.error == SaveError) reason = e.text;
    std::fprintf(stderr, "tlv: TLV.DAT could not be written: %s\n", reason);
    return 1;
}

void MainLoop() {
    // A pressed button is served before waiting keys, which stay queued until a later round.
    while (!LeaveMainLoop) {
        int x, y;
        if (MouseState(&x, &y) != 0) {
            Click(x, y);
        } else if (pc::con::KbHit()) {
            Key(ReadKeyCode());
        }
    }
}
