// MS-DOS services over the host's file system. Names are DOS names (upper-case 8.3, Johab text);
// every call that fails returns -1 (or nullptr) and leaves the DOS error code in dos::Error().
//
// Drives: C: is the host's root, or the directory PC_DRIVE_C names; D: exists when PC_DRIVE_D
// names a directory; A: (and B:, the same floppy) is ready only when PC_DRIVE_A names one. The
// settings are read at the first call. At start the current drive is C: and its directory the
// host's current directory; when that lies outside C:'s root it is C:\ instead. Each drive keeps
// its own current directory; the host process's own working directory never changes (children
// start in the DOS one).
//
// Paths: the programs work in the host's folders, which lie deeper than the 63 bytes DOS has
// for a directory, so a DOS path ("C:\DIR\NAME.EXT", each part 8.3) may be as long as a host
// path (kMaxPath). A buffer of kMaxPath + 1 bytes holds every path these services take or give.
//
// Names: a DOS name is looked up case-insensitively among the host names of its directory; a
// host name that is no valid 8.3 name (too long, several dots, blanks, a leading dot, characters
// without a Johab counterpart) shows as an alias NAME~N.EXT, numbered in host-name order when a
// program first looks at its directory. A DOS name once given keeps meaning the same host entry
// for the rest of the program's life and in the programs it starts: entries that come later get
// aliases no entry of that directory had before, and an entry that went away keeps its name
// for when it comes back (so a file made under that name gets its host name again). A new file
// or directory gets the name as the program wrote it, in UTF-8. Names longer than 8.3, with
// characters DOS refuses, or a path longer than kMaxPath are errors, never cut short.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace pc::dos {

// DOS error codes callers test.
enum : int {
    kOk = 0,
    kInvalidFunction = 1,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpen = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kInvalidAccess = 12,
    kInvalidDrive = 15,
    kCurrentDirectory = 16,
    kNotSameDevice = 17,
    kNoMoreFiles = 18,
    kNotReady = 21,
    kDiskFull = 39,  // insufficient disk space
    kFileExists = 80,
};
int Error();

// Forgets drives, current directories, open handles and the last error; the PC_DRIVE_*
// settings are read again at the next call. For tests.
void Reset();

// The longest DOS path, drive included: as long as a host path may be (4,096 bytes with its end).
inline constexpr size_t kMaxPath = 4095;

// ---- Drives and directories (drive numbers 0 = A:, 1 = B:, 2 = C: ...) ---------------------------
int GetDrive();
int SetDrive(int drive);  // returns the number of drives (LASTDRIVE)
bool DriveExists(int drive);
bool DriveReady(int drive);  // A:/B: only when PC_DRIVE_A is set
// Absolute sector read (interrupt 0x25): 0 on success, -1 (kNotReady) when the drive is not ready.
// A ready drive reads as zero-filled 512-byte sectors.
int AbsRead(int drive, int sectors, long first, void* buffer);
// The current directory of a drive (0 = the current drive, 1 = A: ...) as "C:\DIR\SUB"; "" when
// there is no such drive.
std::string GetCwd(int drive = 0);
int ChDir(const char* path);  // may name a drive: changes that drive's directory
int MkDir(const char* path);
int RmDir(const char* path);  // only an empty directory that is no current one

// ---- Directory search (functions 0x4E/0x4F) ------------------------------------------------------
enum : uint8_t {
    kReadOnly = 0x01,
    kHidden = 0x02,
    kSystem = 0x04,
    kLabel = 0x08,
    kDirectory = 0x10,
    kArchive = 0x20,
};
struct FindEntry {
    char name[13] = {};  // 8.3 name as DOS shows it (alias for host names that are not 8.3)
    uint8_t attrib = 0;
    uint32_t size = 0;
    uint16_t time = 0, date = 0;  // DOS packed: hour<<11|min<<5|sec/2, (year-1980)<<9|month<<5|day
};
struct FindData : FindEntry {
    // search state: the entries still to come
    std::vector<FindEntry> pending;
    size_t next = 0;
};
// Wildcards as DOS has them: '*' fills the rest of the name or extension part, '?' matches one
// character or none at the end of a part, so "*.*" matches every name and "*" only names without
// extension. Ordinary files are always found; directories (with "." and ".." first below the
// root), hidden (host dot-files) and system entries (neither file nor directory) only when
// `attrib` asks for them. Files the host does not let us write are read-only; files have the
// archive bit. The volume label bit asks for the label alone, which these drives do not have.
// No match is kNoMoreFiles.
int FindFirst(const char* pattern, FindData* found, uint8_t attrib);
int FindNext(FindData* found);

// ---- Files (handles) ---------------------------------------------------------------------------
// Handles 0-2 are the host's standard streams; files get 5 and up (DOS's 20 handles in all).
// Opening a read-only file for writing is kAccessDenied, as on DOS, whatever the host allows.
enum : int { kRead = 0, kWrite = 1, kReadWrite = 2 };
int Open(const char* name, int mode);
int Create(const char* name, uint8_t attrib = 0);  // truncates an existing file; kReadOnly kept
// Creates a file whose name nothing holds yet (function 0x5B): kFileExists when a file, a
// directory or a link of any kind has it, and a link is never followed.
int CreateNew(const char* name, uint8_t attrib = 0);
int Read(int handle, void* buffer, unsigned count);
int Write(int handle, const void* buffer, unsigned count);  // count 0 truncates at the position
long Seek(int handle, long offset, int whence);             // SEEK_SET/SEEK_CUR/SEEK_END
long FileLength(int handle);
int ChSize(int handle, long size);
int Close(int handle);
int Delete(const char* name);
int Rename(const char* oldName, const char* newName);  // same drive; never over an existing name
bool Exists(const char* name);                         // a file or a directory
// Standard-library stream on a DOS name ("rb", "wb", "r+b", "a", "wt" ...). Text mode is binary:
// no CR LF translation, so programs write the CR LF of DOS text files themselves.
FILE* FOpen(const char* name, const char* mode);

// The host path behind a DOS path, for the project's tools and tests ("" when it cannot be
// resolved; a final name that does not exist comes as it would be created).
std::string HostPath(const char* dosPath);
// The DOS name of a host path, as a directory search would show it ("" when no drive holds it,
// or its DOS path would be longer than kMaxPath).
std::string DosPath(const std::string& hostPath);

// The names given out so far, which a program hands to the programs it starts and takes back
// from them, so that parent and children share one meaning of every name.
struct GivenName {
    std::string dir, host, dos;  // host directory, host name in it, its DOS name
};
std::vector<GivenName> GivenNamesSoFar();
// Adds names another program gave; a host entry or a name already given here keeps its own.
void AdoptGivenNames(const std::vector<GivenName>& names);

// ---- Programs ----------------------------------------------------------------------------------
// Every child gets the host environment plus pc::process::ChildEnvironment(), starts in the host
// directory of the current DOS directory, and cannot change this program's directories. While it
// runs, Ctrl-C and Ctrl-\ reach the child only.

// The environment as the program sees it, in Johab; COMSPEC names the command interpreter
// ("C:\COMMAND.COM"), which is the host's /bin/sh, or $COMSPEC when that is a host program.
const char* GetEnv(const char* name);
// Starts a program by DOS path (any file name, no search along PATH) with a DOS command tail
// (at most 127 bytes) and waits for it. The tail's words become the arguments, in UTF-8; the
// program's own host path comes first. Returns its exit status, or -1 when it cannot be started.
// When the path names the command interpreter, a tail "/c FILE.BAT" runs the batch file's lines
// (CR LF or LF, Johab text given to the shell in UTF-8) in one host shell, so that a cd carries
// from line to line; "/c COMMAND" runs that command line; no "/c" starts the interpreter to be
// used interactively.
int Exec(const char* path, const char* tail);
// The editor's DOS shell: the user's $SHELL on the terminal the program was started from.
// Returns -1 at once when there is none (no $SHELL or standard input no terminal). Returns the
// shell's exit status or -1.
int Shell();

}  // namespace pc::dos

// ---- Whole-file saves ----------------------------------------------------------------------------
namespace pc::dos {

// Writes a new file's bytes into the open handle, from its start; false when they could not all be
// written (the DOS error of the call that failed tells why).
using FileWriter = std::function<bool(int handle)>;

// Puts the bytes `write` gives in place of the file `name` (a new one, or one that exists) so that
// at every moment `name` holds either all its old bytes or all the new ones: the new bytes go to a
// hidden file beside it (a host dot-file, which directory searches show only when asked for hidden
// entries), are flushed to the disk, and take the name in one rename. The file keeps its host name
// and permissions. With a `backup` name, that name takes the old file's bytes first (an older
// backup makes way for it in one rename, too): a second link to the old file, which costs no room
// on the disk, or a copy where the host has no such links. On failure (a read-only file or backup,
// a directory, a full disk, a writer that failed) nothing has changed and no hidden file is left:
// -1 with the DOS error. DOS's own Rename never goes over an existing name; this service does.
// Returns a handle of the new file, open for reading and writing at its start, which the caller
// closes: whatever is renamed over `name` later, it reads the bytes written here.
//
// The hidden file is locked while its save runs; hidden files that saves killed half-way left in the
// directory (this user's, their lock free) are removed first.
int ReplaceFileFrom(const char* name, const FileWriter& write, const char* backup = nullptr);
// The same with the bytes given; 0 on success.
int ReplaceFile(const char* name, const void* bytes, size_t size, const char* backup = nullptr);
// Puts the bytes `write` gives under `name` as ReplaceFileFrom does, but only where no file has that
// name: kFileExists, and nothing written, when one has, even one that appears meanwhile. 0 on
// success.
int PlaceNewFile(const char* name, const FileWriter& write);

// Which file a handle or a name leads to and when it was last written: two stamps are equal only
// for the same file with the same bytes between them, as far as the host's clock tells. The stamp
// of a name that leads to no file is the empty one, FileStamp{}.
struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = 0, written = 0;  // written: nanoseconds since 1970
    bool operator==(const FileStamp&) const = default;
};
FileStamp GetFileStamp(int handle);
FileStamp GetFileStamp(const char* name);

}  // namespace pc::dos
