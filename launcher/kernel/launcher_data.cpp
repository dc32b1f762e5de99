#include "launcher/kernel/launcher_data.h"

#include <cstdio>
#include <cstring>

#include "launcher/han/han_text.h"
#include "launcher/loader/handshake.h"
#include "pc/services/dos.h"

WindowRecord Windows[kWindows];
uint8_t WindowOrder[kWindows];
uint8_t IconBuffer[kIconBufferSize];

namespace {

// TLV.DAT as the records were loaded from it, mended: what this launcher changed since is what
// differs from it.
uint8_t Loaded[kLauncherDataSize];

// The parts of the file that one change of the launcher's makes, each taken whole: a window's
// place, its selection, its title and each of its slots, and the order of the windows.
static_assert(4 + sizeof WindowRecord::Title == kWindowHeaderSize);

template <typename Visit>
void ForEachPart(Visit visit) {
    for (size_t w = 0; w < kWindows; ++w) {
        const size_t window = w * kWindowRecordSize;
        visit(window, 2);
        visit(window + 2, 2);
        visit(window + 4, sizeof WindowRecord::Title);
        for (size_t slot = 0; slot < kSlotRows * kSlotColumns; ++slot)
            visit(window + kWindowHeaderSize + slot * kIconEntrySize, kIconEntrySize);
    }
    visit(kWindows * kWindowRecordSize, kWindows);
}

constexpr const char* kDefaultTitles[kWindows] = {
    J<"유틸리티">,      J<"그래픽">,        J<"프로그래밍 언어">,
    J<"워드 프로세서">, J<"노턴 유틸리티">, J<"캐드 / 3 차원">,
    J<"윈도우즈">,      J<"통신">,          "",
    J<"게임">,
};

uint8_t DefaultColumn(int w) { return uint8_t(2 + 2 * w); }
uint8_t DefaultRow(int w) { return uint8_t(12 - w); }

// Every window must lie wholly on the screen, frame included.
constexpr int kFirstColumn = 1, kLastColumn = 22, kFirstRow = 1, kLastRow = 13;

// The order of these visits is the file's layout. Encoding and decoding both go through it, so a
// field added or moved here changes both together and makes existing files read wrongly.
template <typename Visit>
void VisitFields(WindowRecord& w, Visit visit) {
    visit(&w.Column, 1);
    visit(&w.Row, 1);
    visit(&w.SelColumn, 1);
    visit(&w.SelRow, 1);
    visit(w.Title, sizeof w.Title);
    for (auto& row : w.Entries)
        for (IconEntry& e : row) {
            visit(e.Caption, sizeof e.Caption);
            visit(e.IconFile, sizeof e.IconFile);
            for (auto& command : e.Commands) visit(command, sizeof command);
        }
}

// Ends a text inside its field, and never after a lone first byte of a two-byte character.
void MendText(char* text, size_t size) {
    // The end is forced first, so the loop below cannot leave the field. If that cuts a pair in a
    // 13-byte field, with a first byte at index 11, index 11 becomes the new end.
    text[size - 1] = 0;
    size_t i = 0;
    while (text[i] != 0) {
        if (uint8_t(text[i]) >= 0x80) {
            if (text[i + 1] == 0) {
                text[i] = 0;
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

// Keeps the first mention of each valid window and appends the absent ones in ascending order: 3 3
// 12 0 1 2 4 5 6 7 becomes 3 0 1 2 4 5 6 7 8 9. SwitchWindow searches the order without a bound
// and depends on every window being in it.
void MendOrder() {
    bool seen[kWindows] = {};
    uint8_t order[kWindows];
    int n = 0;
    for (uint8_t w : WindowOrder)
        if (w < kWindows && !seen[w]) {
            seen[w] = true;
            order[n++] = w;
        }
    for (int w = 0; w < kWindows; ++w)
        if (!seen[w]) order[n++] = uint8_t(w);
    std::memcpy(WindowOrder, order, sizeof order);
}

}  // namespace

// The image must have room for kLauncherDataSize bytes.
void EncodeLauncherData(uint8_t* image) {
    size_t at = 0;
    auto out = [&](const void* field, size_t size) {
        std::memcpy(image + at, field, size);
        at += size;
    };
    for (WindowRecord& w : Windows) VisitFields(w, out);
    out(WindowOrder, sizeof WindowOrder);
}

void DecodeLauncherData(const uint8_t* image) {
    size_t at = 0;
    auto in = [&](void* field, size_t size) {
        std::memcpy(field, image + at, size);
        at += size;
    };
    for (WindowRecord& w : Windows) VisitFields(w, in);
    in(WindowOrder, sizeof WindowOrder);
}

void SetDefaultLauncherData() {
    std::memset(Windows, 0, sizeof Windows);
    for (int i = 0; i < kWindows; ++i) {
        Windows[i].Column = DefaultColumn(i);
        Windows[i].Row = DefaultRow(i);
        std::strcpy(Windows[i].Title, kDefaultTitles[i]);
        WindowOrder[i] = uint8_t(i);
    }
}

void MendLauncherData() {
    for (int i = 0; i < kWindows; ++i) {
        WindowRecord& w = Windows[i];
        if (w.Column < kFirstColumn || w.Column > kLastColumn || w.Row < kFirstRow || w.Row > kLastRow) {
            w.Column = DefaultColumn(i);
            w.Row = DefaultRow(i);
        }
        if (w.SelColumn >= kSlotColumns) w.SelColumn = 0;
        if (w.SelRow >= kSlotRows) w.SelRow = 0;
        MendText(w.Title, sizeof w.Title);
        for (auto& row : w.Entries)
            for (IconEntry& e : row) {
                MendText(e.Caption, sizeof e.Caption);
                MendText(e.IconFile, sizeof e.IconFile);
                for (auto& command : e.Commands) MendText(command, sizeof command);
            }
    }
    MendOrder();
}

void TakeLauncherData(const uint8_t* bytes, size_t size) {
    SetDefaultLauncherData();
    static uint8_t image[kLauncherDataSize];
    // The defaults go into the image before the file's bytes, because decoding always reads the
    // full size.
    EncodeLauncherData(image);
    // A shorter file replaces only the bytes it holds; the defaults stay behind them.
    std::memcpy(image, bytes, size < sizeof image ? size : sizeof image);
    DecodeLauncherData(image);
    MendLauncherData();
}

namespace {

// The records from TLV.DAT as it is now: the defaults where it is short or missing, mended.
void ReadLauncherFile() {
    char path[kPathSize];
    MakeDataPath(path, "TLV.DAT", false);
    FILE* f = pc::dos::FOpen(path, "rb");
    if (f == nullptr) {
        SetDefaultLauncherData();
        return;
    }
    static uint8_t bytes[kLauncherDataSize];
    const size_t size = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    TakeLauncherData(bytes, size);
}

}  // namespace

void LoadLauncherData() {
    ReadLauncherFile();
    EncodeLauncherData(Loaded);
}

void TakeChanges(const uint8_t* base, const uint8_t* changed, uint8_t* onto) {
    ForEachPart([&](size_t at, size_t size) {
        if (std::memcmp(base + at, changed + at, size) != 0) std::memcpy(onto + at, changed + at, size);
    });
}

int SaveLauncherData() {
    static uint8_t mine[kLauncherDataSize], merged[kLauncherDataSize];
    EncodeLauncherData(mine);
    // Another launcher may have saved since this one loaded the file: its changes stay.
    ReadLauncherFile();
    EncodeLauncherData(merged);
    TakeChanges(Loaded, mine, merged);
    char path[kPathSize];
    MakeDataPath(path, "TLV.DAT", true);
    // Replaced whole: a kernel that is killed or finds the disk full leaves the last complete file.
    if (pc::dos::ReplaceFile(path, merged, sizeof merged) != 0) {
        const int error = pc::dos::Error();
        DecodeLauncherData(mine);
        return error != 0 ? error : pc::dos::kAccessDenied;
    }
    DecodeLauncherData(merged);
    std::memcpy(Loaded, merged, sizeof merged);
    return 0;
}

// Returns a positive DOS error when the file does not open and -1 when its contents are no usable
// picture. The buffer is changed in either case.
int ReadIconFile(const char* path) {
    FILE* f = pc::dos::FOpen(path, "rb");
    if (f == nullptr) {
        std::memset(IconBuffer, 0, sizeof IconBuffer);
        int error = pc::dos::Error();
        return error != 0 ? error : pc::dos::kFileNotFound;
    }
    size_t got = std::fread(IconBuffer, 1, sizeof IconBuffer, f);
    std::fclose(f);
    if (got < 4) return -1;
    unsigned widthLess1 = IconBuffer[0] | IconBuffer[1] << 8;
    unsigned heightLess1 = IconBuffer[2] | IconBuffer[3] << 8;
    if (widthLess1 > 63 || heightLess1 > 63) return -1;
    // A picture cut short would show whatever the buffer held before.
    size_t rows = 4 + (heightLess1 + 1) * 4 * ((widthLess1 + 8) / 8);
    // Four planes per row, each rounded up to whole bytes: a 32x32 picture needs 4 + 32 * 4 * 4 =
    // 516 bytes, and the largest, 64x64, needs 2052, which fits the buffer.
    return got < rows ? -1 : 0;
}
