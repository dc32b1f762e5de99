// MS-DOS services over the host's file system. Names are DOS names (upper-case 8.3, Johab text);
// every call that fails returns -1 (or nullptr) and leaves the DOS error code in dos::Error().
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pc::dos {

// DOS error codes callers test.
enum : int {
    kOk = 0, kInvalidFunction = 1, kFileNotFound = 2, kPathNotFound = 3, kTooManyOpen = 4,
    kAccessDenied = 5, kInvalidHandle = 6, kInvalidDrive = 15, kNoMoreFiles = 18,
    kNotReady = 21, kFileExists = 80,
};
int Error();

// ---- Drives and directories (drive numbers 0 = A:, 1 = B:, 2 = C: ...) ---------------------------
int GetDrive();
int SetDrive(int drive);                       // returns the number of drives (LASTDRIVE)
bool DriveExists(int drive);
bool DriveReady(int drive);                    // A:/B: only when PC_DRIVE_A is set
// Absolute sector read (interrupt 0x25): 0 on success, -1 (kNotReady) when the drive is not ready.
int AbsRead(int drive, int sectors, long first, void* buffer);
// Current directory of a drive (0 = current drive, 1 = A: ...) without drive and leading
// backslash, as DOS function 0x47 gives it; buffer of 64 bytes.
int GetCurDir(int drive, char* buffer);
std::string GetCwd();                          // "C:\DIR\SUB"
int ChDir(const char* path);                   // may name a drive: changes that drive's directory
int MkDir(const char* path);
int RmDir(const char* path);

// ---- Directory search (functions 0x4E/0x4F) ------------------------------------------------------
enum : uint8_t {
    kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kLabel = 0x08, kDirectory = 0x10,
    kArchive = 0x20,
};
struct FindData {
    char name[13] = {};       // 8.3 name as DOS shows it (alias for host names that are not 8.3)
    uint8_t attrib = 0;
    uint32_t size = 0;
    uint16_t time = 0, date = 0;
    // search state
    std::vector<std::string> pending;
    uint8_t wanted = 0;
};
int FindFirst(const char* pattern, FindData* found, uint8_t attrib);
int FindNext(FindData* found);

// ---- Files (handles) ---------------------------------------------------------------------------
enum : int { kRead = 0, kWrite = 1, kReadWrite = 2 };
int Open(const char* name, int mode);
int Create(const char* name, uint8_t attrib = 0);   // truncates an existing file
int Read(int handle, void* buffer, unsigned count);
int Write(int handle, const void* buffer, unsigned count);  // count 0 truncates at the position
long Seek(int handle, long offset, int whence);     // SEEK_SET/SEEK_CUR/SEEK_END
long FileLength(int handle);
int ChSize(int handle, long size);
int Close(int handle);
int Delete(const char* name);
int Rename(const char* oldName, const char* newName);
bool Exists(const char* name);
// Standard-library stream on a DOS name ("rb", "wb", "r+b", "a", "wt" ...).
FILE* FOpen(const char* name, const char* mode);

// The host path behind a DOS path, for the project's tools and tests.
std::string HostPath(const char* dosPath);
// The DOS name of a host path, as a directory search would show it.
std::string DosPath(const std::string& hostPath);

// ---- Programs ----------------------------------------------------------------------------------
// The environment as the program sees it; COMSPEC names the command interpreter.
const char* GetEnv(const char* name);
// Starts a program by DOS path (any file name, no search along PATH) with a DOS command tail and
// waits for it. Returns its exit status, or -1 when it cannot be started. When the path names the
// command interpreter, a tail "/c FILE.BAT" runs the batch file's lines in one host shell and
// "/c COMMAND" runs that command line.
int Exec(const char* path, const char* tail);
// The editor's DOS shell: the user's $SHELL on the terminal the program was started from.
// Returns at once when there is none. Returns the shell's exit status or -1.
int Shell();

}  // namespace pc::dos
