// The launcher's data: ten windows of eight icon slots, kept in TLV.DAT, and the icon pictures.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int kWindows = 10;
inline constexpr int kSlotColumns = 4;
inline constexpr int kSlotRows = 2;
inline constexpr int kCommands = 4;

struct IconEntry {
    char Caption[13];
    char IconFile[13];
    char Commands[kCommands][61];
};

struct WindowRecord {
    uint8_t Column, Row;        // text cell of the top-left corner
    uint8_t SelColumn, SelRow;  // the selected slot
    char Title[31];
    IconEntry Entries[kSlotRows][kSlotColumns];
};

inline constexpr size_t kIconEntrySize = 270;
inline constexpr size_t kWindowHeaderSize = 35;  // place, selection and title before the slots
inline constexpr size_t kWindowRecordSize = 2195;
inline constexpr size_t kLauncherDataSize = kWindows * kWindowRecordSize + kWindows;  // 21,960

extern WindowRecord Windows[kWindows];
extern uint8_t WindowOrder[kWindows];  // front window first

inline constexpr size_t kIconBufferSize = 2054;  // one 64x64 picture record
extern uint8_t IconBuffer[kIconBufferSize];

void LoadLauncherData();
// The records from the first `size` bytes of a TLV.DAT (the defaults where it is shorter), mended.
void TakeLauncherData(const uint8_t* bytes, size_t size);
// Writes back into TLV.DAT what this launcher changed since it loaded the file: the windows' places,
// selections and titles, the slots and the order of the windows, each only where it changed here,
// over the file as it is now, so that what another launcher saved meanwhile elsewhere stays. The
// records then hold what the file holds. 0, or the DOS error of a save that failed, which leaves
// the file and the records as they were.
int SaveLauncherData();
// 0 when IconBuffer holds a usable picture from the file at `path`.
int ReadIconFile(const char* path);

// Copies into the file image `onto` every part of it in which `changed` differs from `base`.
void TakeChanges(const uint8_t* base, const uint8_t* changed, uint8_t* onto);

// The file's bytes and the records, both ways, field by field.
void EncodeLauncherData(uint8_t* image);
void DecodeLauncherData(const uint8_t* image);
void SetDefaultLauncherData();
// Brings contents that no kernel writes back into range: a window off the screen, a selection
// beyond the slots, an order that is no permutation, texts without their end.
void MendLauncherData();
