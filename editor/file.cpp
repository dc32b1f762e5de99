// The picture file and the several-size store: the file held, the scan for size groups, the split
// into TEMPICON.CO1 ..., the switch between sizes, the removal of a size, the rebuild of the file,
// and the status line.
//
// The store lies in the program's private folder, where no other program (another editor in the
// same directory included) can see or change it. Whatever fails, the store of the set that is open
// stays as it was: a split is written under other names first and takes the store's names only
// when it is whole; and the picture file is only ever replaced whole (pc::dos::ReplaceFileFrom).
#include "editor/file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bgi/graphics.h"
#include "editor/edit.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "hangul/orra.h"
#include "pc/host/install.h"
#include "pc/services/dos.h"

namespace zq2 {

using namespace bgi;

int16_t ConMax = 0;
int32_t ConFontPtr[30];
int16_t HeldFile = -1;
pc::dos::FileStamp HeldStamp;

namespace {

// One digit names a store file.
constexpr int kMaxGroups = 9;
// F.Num counts the pictures of one size.
constexpr long kMaxPictures = 32767;
// Blocks in which records are copied: large, so the copies cost what the bytes cost.
constexpr long kCopyBlock = 1 << 20;
// Record headers are read a page at a time: one read for each large record, one for many small.
constexpr long kHeaderBlock = 4096;

bool SizeValue(int v) { return v >= 1 && v <= 200; }

int Word(const uint8_t* p) { return int16_t(p[0] | p[1] << 8); }

long RecordBytes(int w, int h) { return long(imagesize(0, 0, w - 1, h - 1)); }

// A run of records of one size: where its first record starts and the size its header gives
// (width - 1, height - 1, as stored).
struct SizeGroup {
    long start;
    int w, h;
};

// The size groups of an open picture file, scanned from its record headers alone.
struct Scan {
    long length = 0;
    std::vector<SizeGroup> groups;
    long End(size_t g) const { return g + 1 < groups.size() ? groups[g + 1].start : length; }
    long Pictures(size_t g) const { return (End(g) - groups[g].start) / RecordBytes(groups[g].w + 1, groups[g].h + 1); }
};

enum class ScanResult { kGroups, kNoPictureFile, kUnreadable };

// The bytes of an open file around the record header being read.
struct HeaderBlock {
    int handle;
    long length;
    long first = 0, count = 0;  // the file's bytes first .. first + count - 1 are held
    uint8_t bytes[kHeaderBlock] = {};
};

// The header of the record at `at` (at + 4 <= the file's length); false when it cannot be read.
bool ReadHeader(HeaderBlock* b, long at, int* w, int* h) {
    if (at < b->first || at + 4 > b->first + b->count) {
        const long want = std::min(kHeaderBlock, b->length - at);
        if (pc::dos::Seek(b->handle, at, SEEK_SET) != at || pc::dos::Read(b->handle, b->bytes, unsigned(want)) != want)
            return false;
        b->first = at;
        b->count = want;
    }
    *w = Word(b->bytes + (at - b->first));
    *h = Word(b->bytes + (at - b->first) + 2);
    return true;
}

// A file whose first record has no picture size is no picture file. The group offsets are kept
// in 32 bits, so a file must be shorter than 2 GiB.
ScanResult ScanGroups(int handle, Scan* scan) {
    scan->length = pc::dos::FileLength(handle);
    if (scan->length < 0 || scan->length > INT32_MAX) return ScanResult::kUnreadable;
    if (scan->length < 4) return ScanResult::kNoPictureFile;
    HeaderBlock block{handle, scan->length};
    int w, h;
    if (!ReadHeader(&block, 0, &w, &h)) return ScanResult::kUnreadable;
    if (!SizeValue(w) || !SizeValue(h)) return ScanResult::kNoPictureFile;
    scan->groups.assign(1, {0, w, h});
    long r = RecordBytes(w + 1, h + 1);
    // A header without a picture size starts nothing: it is stepped over as a record of the
    // size of its group.
    for (long at = r; at + 4 <= scan->length; at += r) {
        int w2, h2;
        if (!ReadHeader(&block, at, &w2, &h2)) return ScanResult::kUnreadable;
        if (SizeValue(w2) && SizeValue(h2) && (w2 != w || h2 != h)) {
            w = w2;
            h = h2;
            r = RecordBytes(w + 1, h + 1);
            scan->groups.push_back({at, w, h});
        }
    }
    return ScanResult::kGroups;
}

void RemoveStaged(int groups) {
    for (int g = 1; g <= groups; ++g) pc::dos::Delete(StorePath(g, "NW").c_str());
}

// Each group's bytes, every one of them, copied from the open file into its store file: the
// rebuild then gives the file back as it was.
bool SplitIntoStore(int handle, const Scan& scan) {
    const int groups = int(scan.groups.size());
    for (int g = 1; g <= groups; ++g) {
        const int out = pc::dos::Create(StorePath(g, "NW").c_str());
        const long start = scan.groups[size_t(g - 1)].start;
        const bool written = out >= 0 && CopyRecords(handle, start, scan.End(size_t(g - 1)) - start, out);
        if (out >= 0) pc::dos::Close(out);
        if (!written) {
            RemoveStaged(g);
            return false;
        }
    }
    for (int g = 1; g <= groups; ++g) {
        pc::dos::Delete(StorePath(g).c_str());
        pc::dos::Rename(StorePath(g, "NW").c_str(), StorePath(g).c_str());
    }
    return true;
}

}  // namespace

void HoldFile(int handle) {
    // A handle number may come back for another file after the one held was closed.
    if (HeldFile >= 0 && HeldFile != handle) pc::dos::Close(HeldFile);
    HeldFile = int16_t(handle);
    HeldStamp = handle >= 0 ? pc::dos::GetFileStamp(handle) : pc::dos::FileStamp{};
}

std::string StorePath(int g, const char* extension) {
    const std::string dir = pc::install::ScratchDir();
    return dir.empty() ? "" : dir + "TEMPICON." + extension + char('0' + g);
}

bool CopyRecords(int from, long at, long count, int to) {
    if (count < 0 || pc::dos::Seek(from, at, SEEK_SET) != at) return false;
    std::vector<uint8_t> block(size_t(std::min(count, kCopyBlock)));
    while (count > 0) {
        const unsigned n = unsigned(std::min(count, long(block.size())));
        if (pc::dos::Read(from, block.data(), n) != int(n) || pc::dos::Write(to, block.data(), n) != int(n))
            return false;
        count -= long(n);
    }
    return true;
}

int FontConTest(int handle, int* width, int* height) {
    Scan scan;
    if (ScanGroups(handle, &scan) != ScanResult::kGroups) return -1;
    const size_t groups = scan.groups.size();
    if (groups > kMaxGroups) {
        FileMessage(J<"크기가 9가지를 넘는 화일이에요">);
        return -2;
    }
    for (size_t g = 0; g < groups; ++g) {
        if (scan.Pictures(g) > kMaxPictures) {
            FileMessage(J<"한 크기의 그림이 너무 많아요">);
            return -2;
        }
    }
    if (groups > 1 && !SplitIntoStore(handle, scan)) {
        FileMessage(J<"임시 화일을 만들지 못했어요">);
        return -2;
    }
    ConMax = int16_t(groups - 1);
    for (size_t g = 0; g < groups; ++g) ConFontPtr[g] = int32_t(scan.groups[g].start);
    ConFontPtr[groups] = int32_t(scan.length);
    *width = scan.groups[0].w + 1;
    *height = scan.groups[0].h + 1;
    return 0;
}

int SetLoadData(int handle) {
    const int file = handle >= 0 ? handle : pc::dos::Open(F.Name, pc::dos::kRead);
    if (file < 0) return -1;
    int w, h;
    if (const int result = FontConTest(file, &w, &h); result < 0) {
        pc::dos::Close(file);
        return result;
    }
    HoldFile(file);
    E.SizeNo = int16_t(ConMax > 0 ? 1 : 0);
    F.X = int16_t(w);
    F.Y = int16_t(h);
    F.Num = int16_t((ConFontPtr[1] - ConFontPtr[0]) / RecordBytes(w, h));
    return 0;
}

void ConFileChange() {
    const int handle = pc::dos::Open(StorePath(E.SizeNo).c_str(), pc::dos::kRead);
    if (handle >= 0) {
        uint8_t header[4];
        if (pc::dos::Read(handle, header, 4) == 4 && SizeValue(Word(header)) && SizeValue(Word(header + 2))) {
            F.X = int16_t(Word(header) + 1);
            F.Y = int16_t(Word(header + 2) + 1);
            F.Start = 0;
            F.Num = int16_t(pc::dos::FileLength(handle) / RecordBytes(F.X, F.Y));
        }
        pc::dos::Close(handle);
    }
    ShawFileData();
    SetFontList(1);
}

void DelConFile(int g) {
    for (int i = g; i <= ConMax; ++i) {
        pc::dos::Delete(StorePath(i).c_str());
        pc::dos::Rename(StorePath(i + 1).c_str(), StorePath(i).c_str());
    }
    E.Saved = 0;
    --ConMax;
}

bool JoinStore(int to, bool shown) {
    for (int g = 1; g <= ConMax + 1; ++g) {
        if (shown && g == E.SizeNo) {
            if (!WriteWorking(to)) return false;
            continue;
        }
        const std::string name = StorePath(g);
        if (!pc::dos::Exists(name.c_str())) continue;  // a missing size is left out
        const int from = pc::dos::Open(name.c_str(), pc::dos::kRead);
        const bool copied = from >= 0 && CopyRecords(from, 0, pc::dos::FileLength(from), to);
        if (from >= 0) pc::dos::Close(from);
        if (!copied) return false;
    }
    return true;
}

bool ReplaceHeld(const char* name, const pc::dos::FileWriter& write) {
    const int handle = pc::dos::ReplaceFileFrom(name, write);
    if (handle < 0) return false;
    HoldFile(handle);
    return true;
}

int ConFileCat() {
    return ReplaceHeld(F.Name, [](int to) { return JoinStore(to, false); }) ? 0 : -1;
}

int OpenWorking(bool* owned) {
    *owned = E.SizeNo != 0;
    return *owned ? pc::dos::Open(StorePath(E.SizeNo).c_str(), pc::dos::kRead) : HeldFile;
}

long ReadWorking(long at, uint8_t* buffer, long size) {
    bool owned;
    const int handle = OpenWorking(&owned);
    if (handle < 0) return -1;
    long read = pc::dos::Seek(handle, at, SEEK_SET) == at ? pc::dos::Read(handle, buffer, unsigned(size)) : 0;
    if (owned) pc::dos::Close(handle);
    return std::max(read, 0L);
}

void ShawFileData() {
    const int slash = LastBackslash(F.Name);
    const char* base = slash >= 0 ? F.Name + slash + 1 : F.Name;
    // The name's field holds twelve columns; a longer name typed for a new set must not run
    // over the values after it.
    char shown[13];
    std::snprintf(shown, sizeof shown, "%.*s", TextFit(base, 12), base);

    BkColor = uint8_t(DARKGRAY);
    ForColor = uint8_t(LIGHTGRAY);
    HprintfXY(0, 2, J<"  화 일: %12s   X:      Y:      갯수:      시작:     현재:     끝:      ">, "");
    StatusText(kStatusName, shown);
    StatusValue(kStatusX, F.X);
    StatusValue(kStatusY, F.Y);
    StatusCount();
    StatusValue(kStatusStart, F.Start + 1);
    StatusValue(kStatusCurrent, F.Start + 1);
    StatusValue(kStatusEnd, F.Num);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(LIGHTGRAY);
    rectangle(0, 0, 639, 19);
    setcolor(BLACK);
    rectangle(1, 1, 638, 18);
}

int ReplaceAppended(const char* name, int from, long place, const pc::dos::FileWriter& write, const char* backup) {
    const int handle = pc::dos::ReplaceFileFrom(
        name, [&](int to) { return (from < 0 || CopyRecords(from, 0, place, to)) && write(to); }, backup);
    if (from >= 0) pc::dos::Close(from);
    return handle;
}

int OpenForAppend(const char* name, int w, int h, long* place) {
    const int handle = pc::dos::Open(name, pc::dos::kRead);
    Scan scan;
    const ScanResult result = handle >= 0 ? ScanGroups(handle, &scan) : ScanResult::kUnreadable;
    const auto refused = [handle](const char* why) {
        if (handle >= 0) pc::dos::Close(handle);
        FileMessage(why);
        return -1;
    };
    if (result == ScanResult::kUnreadable) return refused(J<"화일을 읽지 못했어요">);
    if (result == ScanResult::kNoPictureFile) {
        if (scan.length != 0) return refused(J<"그림 화일이 아니에요">);
        *place = 0;
        return handle;
    }
    const size_t last = scan.groups.size() - 1;
    const SizeGroup& group = scan.groups[last];
    const bool sameSize = group.w + 1 == w && group.h + 1 == h;
    if (!sameSize && scan.groups.size() == kMaxGroups) return refused(J<"크기가 9가지를 넘게 돼요">);
    *place = group.start + scan.Pictures(last) * RecordBytes(group.w + 1, group.h + 1);
    return handle;
}

void SetFileWindow(int x, int y, int ex, int ey, int back, int line, int titleFore, int titleBack, const char* title) {
    W.x = int16_t(x - x % 8);
    W.y = int16_t(y);
    W.ex = int16_t(ex - ex % 8 + 7);
    W.ey = int16_t(ey);
    W.BckCol = int16_t(back);
    W.LineCol = int16_t(line);
    W.TitForCol = int16_t(titleFore);
    W.TitBckCol = int16_t(titleBack);
    std::snprintf(W.Title, sizeof W.Title, "%s", title);
}

void FileMessage(const char* text) {
    const WinRecord kept = W;
    SetFileWindow(30, 330, 330, 385, DARKGRAY, CYAN, LIGHTCYAN, RED, text);
    std::vector<uint8_t> under(imagesize(W.x, W.y, W.ex, W.ey));
    getimage(W.x, W.y, W.ex, W.ey, under.data());
    Beep(2000, 3);
    WinBox();
    ForColor = uint8_t(LIGHTGRAY);
    BkColor = uint8_t(DARKGRAY);
    HputsXY(W.x / 8 + 1, W.y + 33, J<"       아무 키나 누르세요        ">);
    GetCh(0);
    putimage(W.x, W.y, under.data(), COPY_PUT);
    W = kept;
}

}  // namespace zq2
