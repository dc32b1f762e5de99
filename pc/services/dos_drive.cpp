// Drives, their current directories, and the directory calls.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"

namespace pc::dos {
namespace detail {
namespace {

// Keeps one table of drive slots, each with a host root and a current directory, and answers the
// drive and directory calls from it. Loaded() fills the table from the environment on first use,
// and FindDrive() and CurrentDrive() go through it. Resolve() splits a DOS path into a drive,
// directory components and a last name; ChDir stores such components, while MkDir and RmDir join
// them into a host path. Failures pass through Fail(), which records the code that Error()
// reports.
constexpr int kDriveA = 0, kDriveB = 1, kDriveC = 2, kDriveD = 3, kDriveE = 4;
// DOS's LASTDRIVE default: A: to E:.
constexpr int kLastDrive = 5;
constexpr long kSectorSize = 512;

struct State {
    bool loaded = false;
    int current = kDriveC;
    DriveState drives[5];  // A:, (B: is A:), C:, D:, E: (MountPrivateDrive)
};
State state;
int lastError = kOk;

// An absolute host directory without symbolic links, so that it compares with getcwd()'s.
std::string Canonical(const char* path) {
    char buffer[PATH_MAX];
    if (realpath(path, buffer)) return buffer;
    return path;
}

// The host's current directory as a path below the C: root, when it lies there and DOS can
// hold it; else the root.
std::vector<Component> StartDirectory(const std::string& root) {
    char buffer[PATH_MAX];
    if (!getcwd(buffer, sizeof buffer)) return {};
    const std::string cwd = buffer;
    std::string rest;
    if (root == "/") {
        rest = cwd.substr(1);
    } else if (cwd.compare(0, root.size() + 1, root + "/") == 0) {
        // The slash in the comparison keeps "/srv/cd" from counting as below "/srv/c". A current
        // directory equal to the root fails it too, and the empty result again means the root.
        rest = cwd.substr(root.size() + 1);
    } else {
        return {};
    }
    std::vector<Component> dir;
    size_t begin = 0;
    while (begin < rest.size()) {
        size_t end = rest.find('/', begin);
        if (end == std::string::npos) end = rest.size();
        const std::string name = rest.substr(begin, end - begin);
        // The DOS name depends on the parent directory, so `dir` must already hold the components
        // before this one.
        dir.push_back({name, DosNameOf(JoinHost(root, dir), name)});
        begin = end + 1;
    }
    return Fits(dir) ? dir : std::vector<Component>{};
}

const char* Setting(const char* name) {
    const char* value = getenv(name);
    return value && *value ? value : nullptr;
}

State& Loaded() {
    if (state.loaded) return state;
    // Set before the slots are filled, so a call that comes back here meanwhile gets the table
    // instead of filling it again.
    state.loaded = true;
    const char* c = Setting("PC_DRIVE_C");
    state.drives[kDriveC] = {true, c ? Canonical(c) : "/", {}};
    state.drives[kDriveC].cwd = StartDirectory(state.drives[kDriveC].root);
    const char* d = Setting("PC_DRIVE_D");
    if (d && IsDirectory(d)) state.drives[kDriveD] = {true, Canonical(d), {}};
    const char* a = Setting("PC_DRIVE_A");
    // A: is present even without a setting; its empty root marks it as existing but not ready.
    state.drives[kDriveA] = {true, a && IsDirectory(a) ? Canonical(a) : "", {}};
    return state;
}

bool Ready(const DriveState* d) { return d && !d->root.empty(); }

}  // namespace

// Success never clears the recorded code, so it means something only after a call that failed.
int Fail(int code) {
    lastError = code;
    return -1;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Failed(int code) {
    Fail(code);
    return false;
}

// Must run straight after the failing host call, before another one changes errno. Unlisted
// values, such as EEXIST, become kAccessDenied.
int FailFromErrno() {
    switch (errno) {
    case ENOENT: return Fail(kFileNotFound);
    case ENOTDIR: return Fail(kPathNotFound);
    case EMFILE:
    case ENFILE: return Fail(kTooManyOpen);
    case EBADF: return Fail(kInvalidHandle);
    case EINVAL: return Fail(kInvalidFunction);
    case ENOSPC:
    case EDQUOT: return Fail(kDiskFull);
    default: return Fail(kAccessDenied);
    }
}

DriveState* FindDrive(int drive) {
    State& s = Loaded();
    // B: shares A:'s slot, so changing the directory on one changes it on both.
    if (drive == kDriveB) drive = kDriveA;
    if (drive < 0 || drive > kDriveE || !s.drives[drive].present) return nullptr;
    return &s.drives[drive];
}

int CurrentDrive() { return Loaded().current; }

int MountPrivateDrive(const std::string& hostRoot) {
    DriveState& e = Loaded().drives[kDriveE];
    // Mounting the root already stored keeps E:'s current directory; another root starts at its
    // top.
    if (!e.present || e.root != hostRoot) e = {true, Canonical(hostRoot.c_str()), {}};
    return kDriveE;
}

std::string JoinHost(const std::string& root, const std::vector<Component>& dir) {
    // Dropping a root of "/" avoids "//usr"; if nothing is added, the last line restores "/".
    std::string path = root == "/" ? "" : root;
    for (const Component& c : dir) path += "/" + c.host;
    return path.empty() ? "/" : path;
}

std::string JoinDos(const std::vector<Component>& dir) {
    std::string path;
    for (const Component& c : dir) path += (path.empty() ? "" : "\\") + c.dos;
    return path;
}

bool Fits(const std::vector<Component>& dir, std::string_view name) {
    const size_t drive = 3;  // "C:" and the root's backslash
    // With "DIR\SUB" and "A.TXT" the sum is 3 + 7 + 1 + 5 = 16.
    const size_t separator = !dir.empty() && !name.empty() ? 1 : 0;
    return drive + JoinDos(dir).size() + separator + name.size() <= kMaxPath;
}

std::string CurrentHostDir() {
    const DriveState* d = FindDrive(CurrentDrive());
    return Ready(d) ? JoinHost(d->root, d->cwd) : "/";
}

}  // namespace detail

using namespace detail;

int Error() { return lastError; }

void Reset() {
    CloseAllHandles();
    ForgetGivenNames();
    state = {};
    lastError = kOk;
}

int GetDrive() { return CurrentDrive(); }

int SetDrive(int drive) {
    // A drive that exists but is not ready can be selected; an unknown one changes nothing and
    // records no error.
    if (FindDrive(drive)) Loaded().current = drive;
    return kLastDrive;
}

bool DriveExists(int drive) { return FindDrive(drive) != nullptr; }

bool DriveReady(int drive) { return Ready(FindDrive(drive)); }

int AbsRead(int drive, int sectors, long first, void* buffer) {
    const DriveState* d = FindDrive(drive);
    if (!d) return Fail(kInvalidDrive);
    if (!Ready(d)) return Fail(kNotReady);
    if (sectors < 0 || first < 0) return Fail(kInvalidFunction);
    memset(buffer, 0, static_cast<size_t>(sectors) * kSectorSize);
    return 0;
}

std::string GetCwd(int drive) {
    // 3 becomes slot 2, shown as "C:\".
    const int number = drive == 0 ? CurrentDrive() : drive - 1;
    const DriveState* d = FindDrive(number);
    if (!d) return "";
    return std::string(1, static_cast<char>('A' + number)) + ":\\" + JoinDos(d->cwd);
}

int ChDir(const char* path) {
    Location where;
    if (!Resolve(path, &where)) return -1;
    std::vector<Component> dir = where.dir;
    if (!where.given.empty()) {
        // An empty `host` means that no host entry has the given name.
        if (where.host.empty() || !IsDirectory(where.HostPath())) return Fail(kPathNotFound);
        dir.push_back({where.host, where.name});
    }
    FindDrive(where.drive)->cwd = std::move(dir);
    return 0;
}

int MkDir(const char* path) {
    Location where;
    if (!Resolve(path, &where)) return -1;
    // Here the host entry must be absent; HostPath() then gives the path to create.
    if (where.given.empty() || !where.host.empty()) return Fail(kAccessDenied);
    return mkdir(where.HostPath().c_str(), 0777) == 0 ? 0 : FailFromErrno();
}

int RmDir(const char* path) {
    Location where;
    if (!Resolve(path, &where)) return -1;
    if (where.given.empty()) return Fail(kCurrentDirectory);
    if (where.host.empty() || !IsDirectory(where.HostPath())) return Fail(kPathNotFound);
    const DriveState* d = FindDrive(where.drive);
    const std::string host = where.HostPath();
    // The host would not refuse this, since the DOS current directory is not the process's own.
    if (JoinHost(d->root, d->cwd) == host) return Fail(kCurrentDirectory);
    return rmdir(host.c_str()) == 0 ? 0 : Fail(kAccessDenied);
}

}  // namespace pc::dos
