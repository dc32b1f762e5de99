// The file selector: the name prompt, the turning of what was typed into a full path, and the
// window that lists files and directories and walks the directory tree.
//
// Paths are Johab text: a backslash or a lower-case letter may be the second byte of a two-byte
// character, so the path routines step over two-byte characters whole. A path of any depth fits
// its field (kPathRoom bytes); one made longer than that is a name that cannot be used, never cut
// into another name. What the screen shows of a path is cut to the place it is shown in.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bgi/graphics.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "hangul/orra.h"
#include "pc/services/dos.h"

namespace zq2 {

char FilePath[kPathRoom] = "*.zq2";
int16_t PalLoad = 0;

namespace {

constexpr int kListMax = 200;
// The window shows 6 rows of 3 entries; the literal 3 in the cell arithmetic below is this column
// count.
constexpr int kCells = 18, kRows = 6;
constexpr int kPromptColumns = 40;
constexpr int kDrives = 4;  // A: to D:

ListEntry List[kListMax];

// A lead byte just before the terminator counts as a single byte, so a caller that skips two bytes
// never steps over the end of the text.
bool TwoByte(const char* s, size_t i) { return uint8_t(s[i]) >= 0x80 && s[i + 1] != 0; }

std::string Upper(const char* s) {
    std::string out;
    for (size_t i = 0; s[i] != 0; ++i) {
        if (TwoByte(s, i)) {
            out += s[i];
            out += s[++i];
        } else {
            out += s[i] >= 'a' && s[i] <= 'z' ? char(s[i] - 'a' + 'A') : s[i];
        }
    }
    return out;
}

// Joins a directory and a name; a root as the system gives it ("C:\") has its backslash.
std::string Join(const std::string& dir, const std::string& name) {
    return dir.size() == 3 ? dir + name : dir + "\\" + name;
}

// Knows capitals only, so the path must have gone through Upper first.
int DriveLetter(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' : -1; }

// Each drive's current directory, so that looking at other places leaves every drive as it was.
struct Places {
    // An entry of dirs stays empty for a drive that was not ready, and GoBack then leaves that
    // drive alone.
    int drive;
    std::string dirs[kDrives];
};

Places Remember() {
    Places p;
    p.drive = pc::dos::GetDrive();
    for (int d = 0; d < kDrives; ++d)
        if (pc::dos::DriveReady(d)) p.dirs[d] = pc::dos::GetCwd(d + 1);
    return p;
}

void GoBack(const Places& p) {
    for (int d = 0; d < kDrives; ++d)
        if (!p.dirs[d].empty()) pc::dos::ChDir(p.dirs[d].c_str());
    pc::dos::SetDrive(p.drive);
}

// Steps 5 and 6 of making a path: a directory gets the default pattern; else the part before
// the last backslash must be a directory.
int Locate(std::string* p, const char* pattern, const std::string& home) {
    // Changing into the path is the test for a directory, and GetCwd then gives its full form:
    // with C:\PICS current, "SUB" becomes "C:\PICS\SUB\*.zq2". The changed directory is left for
    // SetPathName to undo.
    if (pc::dos::ChDir(p->c_str()) == 0) {
        *p = Join(pc::dos::GetCwd(), pattern);
        return 1;
    }
    const int last = LastBackslash(p->c_str());
    if (last >= 0 && last == int(p->size()) - 1) {
        p->pop_back();
        if (pc::dos::ChDir(p->c_str()) != 0) return -1;
        *p = Join(pc::dos::GetCwd(), pattern);
        return 0;
    }
    // A bare name belongs to the directory that was current before any probing.
    if (last < 0) {
        *p = Join(home, *p);
        return 1;
    }
    const std::string name = p->substr(size_t(last) + 1);
    std::string dir = p->substr(0, size_t(last));
    // For "C:\A.ZQ2" the part before the backslash is "C:", which DOS reads as the drive's current
    // directory; the added backslash makes it the root.
    if (last == 2 && dir[1] == ':') dir += '\\';
    if (pc::dos::ChDir(dir.c_str()) != 0) return -1;
    *p = Join(pc::dos::GetCwd(), name);
    return 0;
}

// Gives the path a drive and a directory before Locate tests it. "\X" gets the current drive, "A:"
// becomes that drive's current directory with the pattern, and "A:X.ZQ2" becomes a name in that
// directory. Leaves the current drive and directory changed, so it must run between Remember and
// GoBack.
int MakePath(std::string* p, const char* pattern, const std::string& home) {
    if (!p->empty() && (*p)[0] == '\\') *p = std::string(1, char('A' + pc::dos::GetDrive())) + ":" + *p;
    if (p->size() < 2 || (*p)[1] != ':') return Locate(p, pattern, home);
    int drive = DriveLetter((*p)[0]);
    if (drive < 0 || !pc::dos::DriveExists(drive)) return -1;
    if (drive == 1) {  // B: is the same floppy as A:
        drive = 0;
        (*p)[0] = 'A';
    }
    pc::dos::SetDrive(drive);
    if (p->size() > 2 && (*p)[2] == '\\') return Locate(p, pattern, home);
    // The drive's own current directory is needed next, so a floppy must be readable before it is
    // asked for.
    if (DriveSeek(drive) == 0) return -1;
    const std::string dir = pc::dos::GetCwd();
    if (p->size() == 2) {
        *p = Join(dir, pattern);
        return 1;
    }
    *p = Join(dir, p->substr(2));
    return Locate(p, pattern, home);
}

// Puts a path into a field of kPathRoom bytes, when it fits.
bool PutPath(char* field, const std::string& path) {
    if (path.size() >= kPathRoom) return false;
    std::memcpy(field, path.c_str(), path.size() + 1);
    return true;
}

void Text(int fore, int back) {
    ForColor = uint8_t(fore);
    BkColor = uint8_t(back);
}

void ShowPrompt() {
    Text(WHITE, BLACK);
    // Padding to the full width wipes what a longer text left behind, and TextFit keeps the cut
    // from splitting a two-byte character.
    HprintfXY(2, 83, "%-*.*s", kPromptColumns, TextFit(FilePath, kPromptColumns), FilePath);
}

// A name and its suffix, padded with blanks to 12 characters.
void SetEntry(ListEntry entry, const char* name, const char* suffix) {
    std::string text = std::string(name) + suffix;
    if (text.size() < 12) text.resize(12, ' ');
    // At most 13 characters are kept, so that the terminator still fits in the 14 bytes of an
    // entry.
    text.resize(std::min(text.size(), sizeof(ListEntry) - 1));
    std::memcpy(entry, text.c_str(), text.size() + 1);
}

// Files matching FilePath, then its directory's subdirectories, then the way up; each group
// sorted. Returns the number of entries.
int BuildList() {
    int n = 0;
    pc::dos::FindData found;
    for (int r = pc::dos::FindFirst(FilePath, &found, 0); r == 0 && n < kListMax; r = pc::dos::FindNext(&found))
        SetEntry(List[n++], found.name, "");
    if (n > 1) ListSort(List, 0, n);
    const int files = n;

    char dir[kPathRoom];
    SetPathOnly(dir, FilePath);
    const std::string all = std::string(dir) + "\\*.*";
    for (int r = pc::dos::FindFirst(all.c_str(), &found, pc::dos::kDirectory); r == 0 && n < kListMax;
         r = pc::dos::FindNext(&found)) {
        // A search with the directory attribute returns ordinary files as well, so they are
        // filtered out here, as are the two dot entries; the way up is added separately below.
        if (found.attrib != pc::dos::kDirectory || std::strcmp(found.name, ".") == 0 ||
            std::strcmp(found.name, "..") == 0)
            continue;
        SetEntry(List[n++], found.name, "\\");
    }
    if (n - files > 1) ListSort(List, files, n);
    // A root leaves only "C:" in dir and has no parent. The entry is also left out when it would
    // bring the count to kListMax, which FileSelect takes to mean too many entries.
    if (std::strlen(dir) > 2 && n < kListMax - 1) SetEntry(List[n++], "..", "\\");
    return n;
}

void ShowCell(int k, int entry, int count, bool current) {
    Text(current ? WHITE : BLACK, current ? LIGHTBLUE : WHITE);
    // k is the place in the window, entry the index in List. Cell 4 is column 1 of row 1: 15 text
    // columns right of the window's edge and 49 pixels below its top. Past the end of the list
    // blanks are drawn over the old name.
    HputsXY(W.x / 8 + k % 3 * 14 + 1, W.y + k / 3 * 16 + 33, entry < count ? List[entry] : "            ");
}

void ShowCells(int top, int cursor, int count) {
    for (int k = 0; k < kCells; ++k) ShowCell(k, 3 * top + k, count, 3 * top + k == cursor);
}

void Refuse(const char* text) {
    Beep(2000, 3);
    Text(LIGHTMAGENTA, WHITE);
    HputsXY(W.x / 8 + 1, W.y + 33, text);
    GetCh(0);
}

void Trim(char* entry) {
    // The first character is never removed, so Choose can look at the last character of the entry
    // without a length check.
    for (int i = int(std::strlen(entry)) - 1; i >= 1 && entry[i] == ' '; --i) entry[i] = 0;
}

// Enter on an entry: a directory changes the pattern (list again); a file is the choice, when its
// path fits.
enum class Pick { kList, kChosen, kStay };

Pick Choose(const char* entry) {
    const size_t length = std::strlen(entry);
    if (entry[length - 1] == '\\' && LastBackslash(entry) == int(length) - 1) {
        if (std::strcmp(entry, "..\\") == 0) {
            CdParents(FilePath);
            return Pick::kList;
        }
        if (CdSubdir(FilePath, entry) == 0) return Pick::kList;
        Beep(2000, 3);
        return Pick::kStay;
    }
    char dir[kPathRoom];
    SetPathOnly(dir, FilePath);
    if (PutPath(PalLoad == 1 ? FilePath : F.Name, std::string(dir) + "\\" + entry)) return Pick::kChosen;
    Beep(2000, 3);
    return Pick::kStay;
}

}  // namespace

// On -1 callers add 1 and get 0, so a path without a backslash is taken whole as its last part.
int LastBackslash(const char* path) {
    int last = -1;
    for (int i = 0; path[i] != 0; ++i) {
        if (path[i] == '\\' && i >= 1) last = i;
        if (TwoByte(path, size_t(i))) ++i;
    }
    return last;
}

bool OpensAsFile(const char* name) {
    const int handle = pc::dos::Open(name, pc::dos::kRead);
    if (handle < 0) return false;
    pc::dos::Close(handle);
    return true;
}

int TextFit(const char* text, int columns) {
    int n = 0;
    for (int width; text[n] != 0; n += width) {
        width = TwoByte(text, size_t(n)) ? 2 : 1;
        // Each byte fills one column. For "A" and a two-byte character, 2 columns give 1 and 3
        // columns give 3.
        if (n + width > columns) break;
    }
    return n;
}

void SkipSpace() {
    char* out = FilePath;
    for (const char* in = FilePath; *in != 0; ++in)
        if (*in != ' ') *out++ = *in;
    *out = 0;
}

int SetFileName() {
    SetFileWindow(10, 50, 351, 109, BLACK, CYAN, YELLOW, LIGHTGRAY, J<"읽을 화일 이름">);
    WinBox();
    HanState = 0;
    Text(WHITE, BLACK);
    // The field takes a text shorter than its width; of a longer path the pattern is kept.
    if (std::strlen(FilePath) >= kPromptColumns - 1) {
        const char* pattern = FilePath + (LastBackslash(FilePath) + 1);
        std::memmove(FilePath, pattern, std::strlen(pattern) + 1);
        if (std::strlen(FilePath) >= kPromptColumns - 1) FilePath[0] = 0;
    }
    const bool escaped = std::strcmp(Hgets(2, 83, FilePath, kPromptColumns), "ESC") == 0;
    SkipSpace();
    return escaped ? -1 : 0;
}

int SetPathName(char* destination, const char* pattern) {
    const Places before = Remember();
    const std::string home = pc::dos::GetCwd();
    std::string p = Upper(FilePath);
    int result = MakePath(&p, pattern, home);
    GoBack(before);
    return result != -1 && PutPath(destination, p) ? result : -1;
}

int DriveSeek(int drive) {
    // Only the floppies are probed, by reading a sector; higher drives are reported ready without
    // a test.
    if (drive > 1) return 1;
    static uint8_t sector[512];
    return pc::dos::AbsRead(drive, 1, 0, sector) == 0 ? 1 : 0;
}

void SkipCurPath() {
    const std::string cwd = pc::dos::GetCwd();
    // A root already ends in a backslash, so only "C:" is compared. Requiring a backslash at s[l]
    // keeps "C:\PICS2\A.ZQ2" from matching the current directory C:\PICS.
    const size_t l = cwd.size() == 3 ? 2 : cwd.size();
    for (char* s : {FilePath, F.Name}) {
        const size_t length = std::strlen(s);
        if (length > l && std::strncmp(s, cwd.c_str(), l) == 0 && s[l] == '\\') std::memmove(s, s + l + 1, length - l);
    }
}

void SetPathOnly(char* destination, const char* path) {
    const int last = LastBackslash(path);
    // Without a backslash the whole text is copied. A file in a root gives "C:", with no
    // backslash.
    const size_t n = last >= 0 ? size_t(last) : std::strlen(path);
    std::memmove(destination, path, n);
    destination[n] = 0;
}

// "C:\PICS\SUB\*.zq2" becomes "C:\PICS\*.zq2". In a root nothing is left to cut and the path stays
// as it is.
void CdParents(char* path) {
    const int last = LastBackslash(path);
    if (last < 0) return;
    const std::string pattern = path + last + 1;
    std::string dir(path, size_t(last));
    const int up = LastBackslash(dir.c_str());
    if (up < 0) return;
    dir.resize(size_t(up) + 1);
    std::snprintf(path, kPathRoom, "%s%s", dir.c_str(), pattern.c_str());
}

int CdSubdir(char* path, const char* entry) {
    const int last = LastBackslash(path);
    return PutPath(path, std::string(path, size_t(last + 1)) + entry + (path + last + 1)) ? 0 : -1;
}

// A bubble sort: each pass carries the smallest remaining entry down to position a. The end is
// exclusive, so BuildList can sort files and directories apart in one array.
void ListSort(ListEntry* list, int first, int end) {
    for (int a = first; a <= end - 2; ++a)
        for (int i = end - 1; i >= a + 1; --i)
            if (std::strcmp(list[i - 1], list[i]) > 0) {
                ListEntry swap;
                std::memcpy(swap, list[i - 1], sizeof swap);
                std::memcpy(list[i - 1], list[i], sizeof swap);
                std::memcpy(list[i], swap, sizeof swap);
            }
}

int FileSelect() {
    for (;;) {
        ShowPrompt();
        SkipSpace();
        const int count = BuildList();
        if (count == 0) {
            Refuse(J<"해당 화일이 없어요">);
            return -1;
        }
        // BuildList stops at kListMax, so a full list may be incomplete and is refused.
        if (count == kListMax) {
            Refuse(J<"해당 화일이 너무 많아요">);
            return -1;
        }
        int cursor = 0, top = 0;
        ShowCells(top, cursor, count);
        for (Pick pick = Pick::kStay; pick != Pick::kList;) {
            const int was = cursor;
            switch (GetCh(0)) {
            case kRight:
                if (cursor < count - 1) ++cursor;
                break;
            case kLeft:
                if (cursor > 0) --cursor;
                break;
            case kUp:
                if (cursor - 3 >= 0) cursor -= 3;
                break;
            case kDown:
                if (cursor + 3 <= count - 1) cursor += 3;
                break;
            case kEnter: {
                ListEntry entry;
                // Trim works on a copy, since the entry in List needs its blanks to cover the cell
                // when redrawn.
                std::memcpy(entry, List[cursor], sizeof entry);
                Trim(entry);
                pick = Choose(entry);
                if (pick == Pick::kChosen) return 0;
                break;
            }
            case kEsc: return -1;
            default: break;
            }
            if (cursor == was || pick == Pick::kList) continue;
            // A key moves the cursor by at most one row, so scrolling by one row is enough. Going
            // right from entry 17 with top 0 reaches row 6, so top becomes 1 and entries 3 to 20
            // are shown. Without scrolling only the two affected cells are redrawn.
            if (cursor / 3 - top >= kRows || cursor / 3 < top) {
                top += cursor / 3 < top ? -1 : 1;
                ShowCells(top, cursor, count);
            } else {
                ShowCell(was - 3 * top, was, count, false);
                ShowCell(cursor - 3 * top, cursor, count, true);
            }
        }
    }
}

}  // namespace zq2
