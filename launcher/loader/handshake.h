// What the loader and the kernel share: the block behind interrupt vector 0xA2 and the rules by
// which both find their files.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pc/pc.h"
#include "pc/services/dos.h"

// The block's layout, little-endian, as both programs depend on it.
inline constexpr size_t kSharedBlockSize = 114;
inline constexpr size_t kStartKindAt = 0;  // 16-bit: 0 at the loader's first kernel start, then 10
inline constexpr size_t kRequestAt = 2;    // 16-bit: written by the kernel before it exits
inline constexpr size_t kMagicAt = 4;      // 10 bytes: the loader's marker
inline constexpr size_t kMagicSize = 10;
inline constexpr size_t kHomeDirAt = 14;  // 100 bytes: "C:\DIR" where the loader was started
inline constexpr size_t kHomeDirSize = 100;

inline constexpr char kMagicText[] = "TALVINE";
static_assert(sizeof kMagicText <= kMagicSize);

inline constexpr uint16_t kRequestQuit = 0;
inline constexpr uint16_t kRequestRun = 10;
inline constexpr uint16_t kNoRequest = 0xFFFF;  // left by the loader: the kernel has not asked yet
inline constexpr uint16_t kStartAgain = 10;

// Vector 0xA2 lives at 0000:0288 of the interrupt table, offset word first.
inline constexpr uint16_t kVectorA2At = 0xA2 * 4;

uint16_t GetBlockWord(const uint8_t* block, size_t at);
void PutBlockWord(uint8_t* block, size_t at, uint16_t value);
pc::FarPtr ReadVectorA2();
void WriteVectorA2(pc::FarPtr p);

// Every result buffer holds kPathSize bytes: any path the DOS layer takes.
inline constexpr size_t kPathSize = pc::dos::kMaxPath + 1;

// The drive and directory of `programPath` joined with the base name of `name` (its own drive
// and directory are dropped). A result that would not fit is empty, so that it opens nothing.
void JoinSiblingPath(char* result, const char* programPath, const char* name);
// The same for this program's own path.
void MakeSiblingPath(char* result, const char* name);

// Where the launcher's files are. A launcher run from its build directory keeps what it reads and
// what it keeps from run to run beside itself; an installed one cannot write there, so each kind
// has a place of its own.
// The kernel, started by the loader: its sibling, or the installed suite's helper program.
void MakeKernelPath(char* result);
// What the kernel only reads (fonts, icons): beside it, or in the installed data directory.
void MakeResourcePath(char* result, const char* name);
// What the kernel keeps from run to run (TLV.DAT): beside it, or in the user's configuration
// directory, made when `make` asks (for a save).
void MakeDataPath(char* result, const char* name, bool make);
// The batch file the kernel leaves to the loader, wherever they run: in the private directory the
// loader hands on to the kernel, which no other user can reach and no other launcher shares.
void MakeBatchPath(char* result);
// Length of the drive-and-directory part of a DOS path: up to and including its last '\', '/'
// or ':' that is a character of its own (a Johab second byte may look like a backslash).
size_t DirectoryLength(const char* path);
