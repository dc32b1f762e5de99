// What the parts of the DOS layer share: the error slot, DOS names, directory listings with their
// aliases, the drives, and the resolution of a DOS path into host names.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::dos::detail {

// The interpreter as programs name it; no such file needs to exist on the host.
inline constexpr const char* kInterpreter = "C:\\COMMAND.COM";

// Records a DOS error code and returns -1, the failure value of every call.
int Fail(int code);
// The same for calls that answer with false.
bool Failed(int code);
// The DOS error for a failed host call, from errno.
int FailFromErrno();

bool IsDirectory(const std::string& hostPath);

// ---- DOS names (Johab text; a byte of 0x80 or more starts a two-byte character) ----------------

// Upper case of the single-byte letters only: the second byte of a Johab character may look
// like a lower-case letter and must stay as it is.
std::string Upper(std::string_view name);
// A name of 1-8 characters, optionally a dot and 0-3 more; '*' and '?' only with `wildcards`.
bool IsValidName(std::string_view name, bool wildcards);
// Splits at '\' and '/' that are characters of their own (not second bytes of Johab ones).
std::vector<std::string> SplitPath(std::string_view path);

// A name or pattern in the directory-entry form of 8 + 3 blank-padded bytes, as DOS compares
// them: '*' turns the rest of its field into wildcards; a wildcard also matches the blank.
struct NamePattern {
    std::array<char, 11> bytes{};
    std::array<bool, 11> wild{};
};
NamePattern MakePattern(std::string_view name);
bool Matches(const NamePattern& pattern, std::string_view name);

// ---- Directory listings ------------------------------------------------------------------------

struct Entry {
    std::string host;  // UTF-8 name on the host
    std::string dos;   // the 8.3 name programs see: the host name itself, or its alias
};
// Every entry of a host directory but "." and "..", in host-name order, each with its DOS name.
// An entry keeps the name it was given before. A new one whose host name converts to a valid
// 8.3 name no entry of the directory was given keeps it; the others get NAME~N.EXT aliases
// numbered in that order, past every alias the directory has given out. So the first look at a
// directory gives the same aliases for the same contents, and later looks never move them.
std::vector<Entry> ListDirectory(const std::string& hostDir);
// The host entry a DOS name means in a directory: the one it was given for, else the one whose
// DOS name it is. `name` is "" when there is none; `exists` tells whether the host has it now.
struct HostName {
    std::string name;
    bool exists = false;
};
HostName FindHostName(const std::string& hostDir, std::string_view dosName);
// The DOS name a directory shows for one of its host entries (a made-up one when it is gone and
// was never given one).
std::string DosNameOf(const std::string& hostDir, const std::string& hostName);
// Forgets every name given out (called when the state is reset).
void ForgetGivenNames();

// Read-only as DOS shows it: the host refuses writing, or the file has no write permission at
// all (which the host ignores for root, but a program should still see).
bool IsReadOnly(const std::string& hostPath);

// ---- Drives and paths --------------------------------------------------------------------------

using Component = Entry;

// Where a DOS path leads: a directory that exists on the host and, unless the path names that
// directory itself, a final name in it which may or may not exist.
struct Location {
    int drive = 0;
    std::vector<Component> dir;
    std::string given;  // the final name as the program wrote it ("" for the directory itself)
    std::string name;   // the same in upper case
    std::string host;   // its host name when such an entry exists, else ""
    std::string made;   // the host name a new entry gets: the one the name was given for, or
                        // else the given name in UTF-8

    std::string HostDir() const;
    std::string HostPath() const;  // the final entry; for a new one, its `made` name
    std::string DosDir() const;    // "DIR\SUB" as GetCurDir gives it
};

struct DriveState {
    bool present = false;
    std::string root;            // host directory of the drive's root; "" for an empty floppy drive
    std::vector<Component> cwd;  // its current directory below the root
};
// The state of a drive (0 = A:; B: is the same floppy as A:), or nullptr when there is none.
DriveState* FindDrive(int drive);
int CurrentDrive();
// Makes drive E: (the last DOS has) the host folder `hostRoot` for this program alone, as a RAM
// disk holds what a program keeps for itself: a private folder reached by a DOS path whatever the
// other drives' roots hold. The programs it starts have no E:. Returns the drive's number.
int MountPrivateDrive(const std::string& hostRoot);
// The host directory below a drive root.
std::string JoinHost(const std::string& root, const std::vector<Component>& dir);
std::string JoinDos(const std::vector<Component>& dir);
// Whether a directory of a drive, and a name in it, make a DOS path of at most kMaxPath bytes.
bool Fits(const std::vector<Component>& dir, std::string_view name = {});

// Resolves a DOS path; the final name may hold wildcards when `wildcards`. On failure records
// the DOS error and returns false.
bool Resolve(const char* path, Location* where, bool wildcards = false);
// The absolute DOS path ("C:\DIR\NAME") of a DOS path, by text alone; "" when it is malformed.
std::string FullDosPath(const char* path);
// The host directory of the current directory of the current drive.
std::string CurrentHostDir();
// Forgets the open handles (called when the state is reset).
void CloseAllHandles();

}  // namespace pc::dos::detail
