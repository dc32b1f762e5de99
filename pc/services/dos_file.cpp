// Files by DOS name: handles, streams, delete and rename, and the replacement of a whole file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"

namespace pc::dos {
namespace detail {
namespace {

// DOS's handle numbers: 0-4 are the standard devices (of which the host has 0-2), files get the
// lowest free one from 5 on.
constexpr int kHandles = 20, kFirstFile = 5, kStandardStreams = 3;

class HandleTable {
public:
    HandleTable() { fds_.fill(-1); }
    ~HandleTable() { CloseAll(); }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The host descriptor behind a handle, or -1.
    int Fd(int handle) const {
        if (handle >= 0 && handle < kStandardStreams) return handle;
        return handle >= kFirstFile && handle < kHandles ? fds_[handle] : -1;
    }
    int FreeHandle() const {
        for (int h = kFirstFile; h < kHandles; ++h) {
            if (fds_[h] < 0) return h;
        }
        return -1;
    }
    void Set(int handle, int fd) { fds_[handle] = fd; }
    void Release(int handle) {
        if (handle >= kFirstFile) close(fds_[handle]);
        if (handle >= 0 && handle < kHandles) fds_[handle] = -1;
    }
    void CloseAll() {
        for (int h = kFirstFile; h < kHandles; ++h) {
            if (fds_[h] >= 0) Release(h);
        }
    }

private:
    std::array<int, kHandles> fds_;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

// Resolves a name that must be a file: an existing one unless `mayBeNew`. A directory, or a
// read-only file when `writing`, is kAccessDenied.
bool ResolveFile(const char* name, bool mayBeNew, bool writing, Location* where) {
    if (!Resolve(name, where)) return false;
    if (where->given.empty()) return Failed(kAccessDenied);
    if (where->host.empty()) return mayBeNew ? true : Failed(kFileNotFound);
    const std::string path = where->HostPath();
    if (IsDirectory(path) || (writing && IsReadOnly(path))) return Failed(kAccessDenied);
    return true;
}

// The host's open() of a DOS file: only a plain file is one. A FIFO, a device or a socket that
// another program put under the name could block the program for good or feed it what it likes,
// so it is refused without waiting on it (kAccessDenied).
int OpenPlain(const std::string& path, int flags, mode_t mode = 0666) {
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

int Register(int fd) {
    if (fd < 0) return FailFromErrno();
    const int handle = Handles().FreeHandle();
    Handles().Set(handle, fd);
    return handle;
}

// ---- Whole-file replacement ----

// A hidden file a save makes: ".new-" (the new bytes) or ".old-" (the old file's second link, on
// its way to the backup name), then a tag of the process number and a count that the two of one
// save share.
constexpr std::string_view kNewStem = ".new-", kOldStem = ".old-";

std::string StagedPath(const std::string& dir, std::string_view stem, const std::string& tag) {
    return dir + "/" + std::string(stem) + tag;
}

// The tag of a hidden file of that stem, or "" for any other name.
std::string_view StagedTag(std::string_view name, std::string_view stem) {
    if (name.substr(0, stem.size()) != stem) return {};
    const std::string_view tag = name.substr(stem.size());
    const size_t dash = tag.find('-');
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(tag.substr(0, dash)) && digits(tag.substr(dash + 1)) ? tag : "";
}

bool WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The whole file at `from` to the end of the open descriptor `to`, a block at a time.
bool CopyInto(const std::string& from, int to) {
    const int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::vector<char> block(1 << 20);
    ssize_t n;
    while ((n = read(fd, block.data(), block.size())) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || !WriteAll(to, block.data(), static_cast<size_t>(n))) break;
    }
    const int error = errno;
    close(fd);
    errno = error;
    return n == 0;
}

// A file made beside the one it will replace, locked for as long as it is open here: removed
// again unless it was put in place.
class Staged {
public:
    Staged() = default;
    Staged(std::string path, std::string tag, int fd) : path_(std::move(path)), tag_(std::move(tag)), fd_(fd) {}
    ~Staged() {
        const int error = errno;
        if (!path_.empty()) unlink(path_.c_str());
        if (fd_ >= 0) close(fd_);
        errno = error;
    }
    Staged(Staged&& other) noexcept
        : path_(std::exchange(other.path_, {})), tag_(std::move(other.tag_)), fd_(std::exchange(other.fd_, -1)) {}
    Staged& operator=(Staged&& other) noexcept {
        std::swap(path_, other.path_);
        std::swap(tag_, other.tag_);
        std::swap(fd_, other.fd_);
        return *this;
    }
    bool Made() const { return !path_.empty(); }
    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    const std::string& Tag() const { return tag_; }
    // Renames it to `target`, replacing what is there.
    bool PutAt(const std::string& target) {
        if (rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    std::string path_, tag_;
    int fd_ = -1;
};

// A new, empty hidden file in `dir`, locked, with the permissions `mode`; without them, with what
// the host gives a new file (0666 less the umask). Not made: errno tells why.
Staged StageEmpty(const std::string& dir, std::optional<mode_t> mode) {
    for (int n = 0; n < 1000; ++n) {
        std::string tag = std::to_string(getpid()) + "-" + std::to_string(n);
        std::string path = StagedPath(dir, kNewStem, tag);
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode ? 0600 : 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return {};
        // Another program's sweep may have taken the file before it was locked: it has no name then,
        // and another is made. Where the host has no locks, no sweep takes it either.
        struct stat st;
        if (flock(fd, LOCK_EX) == 0 && (fstat(fd, &st) != 0 || st.st_nlink == 0)) {
            close(fd);
            continue;
        }
        Staged staged(std::move(path), std::move(tag), fd);
        if (mode && fchmod(fd, *mode) != 0) return {};
        return staged;
    }
    errno = EEXIST;
    return {};
}

// A DOS handle of the open file behind `fd` that the programs this one starts do not get (dup's
// copy is made so; the browser's file system has no F_DUPFD_CLOEXEC); -1 with the DOS error.
int RegisterCopy(int fd) {
    if (Handles().FreeHandle() < 0) return Fail(kTooManyOpen);
    const int copy = dup(fd);
    if (copy >= 0) fcntl(copy, F_SETFD, FD_CLOEXEC);
    return Register(copy);
}

// The bytes `write` gives in a new hidden file of `dir`, flushed to the disk, and a handle of it
// (at its start), which the caller releases. The handle the writer wrote through is closed again
// first: a host that follows the files written and closed (the browser's drive) sees this one.
// Not made: -1 in `handle` and the DOS error recorded.
Staged StageWritten(const std::string& dir, std::optional<mode_t> mode, const FileWriter& write, int* handle) {
    *handle = -1;
    Staged staged = StageEmpty(dir, mode);
    if (!staged.Made()) {
        FailFromErrno();
        return {};
    }
    const int writer = RegisterCopy(staged.Fd());
    if (writer < 0) return {};
    bool good = write(writer);
    if (good && fsync(staged.Fd()) != 0) {
        FailFromErrno();
        good = false;
    }
    const int kept = good ? RegisterCopy(staged.Fd()) : -1;
    Handles().Release(writer);
    if (kept < 0) return {};
    if (lseek(Handles().Fd(kept), 0, SEEK_SET) != 0) {
        FailFromErrno();
        Handles().Release(kept);
        return {};
    }
    *handle = kept;
    return staged;
}

bool NoHardLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK; }

// A second name in `dir` for the file at `from` (tagged as `staged`, the new bytes it makes way
// for), or a flushed copy of it where the host cannot link the two.
Staged StageLink(const std::string& dir, const std::string& from, mode_t mode, const Staged& staged) {
    std::string path = StagedPath(dir, kOldStem, staged.Tag());
    if (link(from.c_str(), path.c_str()) == 0) return Staged(std::move(path), staged.Tag(), -1);
    if (!NoHardLinks(errno)) return {};
    Staged copy = StageEmpty(dir, mode);
    if (!copy.Made() || !CopyInto(from, copy.Fd()) || fsync(copy.Fd()) != 0) return {};
    return copy;
}

// The open descriptor `fd`, locked here, is still the file `path` names, a regular file of this user.
bool StillNamed(int fd, const std::string& path) {
    struct stat held, named;
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && S_ISREG(held.st_mode) &&
           held.st_uid == geteuid() && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Takes the lock of the hidden file `path` when no save holds it: the descriptor that holds it, or
// -1 (also for a file that is not this user's, or not there).
int TakeAbandoned(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)) return fd;
    close(fd);
    return -1;
}

// Removes the hidden files of saves whose program is gone: a new-bytes file whose lock is free,
// and an old file's second link whose save has no locked new-bytes file. Each is removed while its
// lock is held here, so that a save that is just making one finds it gone and makes another.
void SweepStaged(const std::string& dir) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) names.emplace_back(entry->d_name);
    closedir(listing);
    for (const std::string& name : names) {
        const std::string path = dir + "/" + name;
        if (!StagedTag(name, kNewStem).empty()) {
            if (const int fd = TakeAbandoned(path); fd >= 0) {
                unlink(path.c_str());
                close(fd);
            }
            continue;
        }
        const std::string_view tag = StagedTag(name, kOldStem);
        struct stat st;
        if (tag.empty() || lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
        const std::string partner = StagedPath(dir, kNewStem, std::string(tag));
        const int fd = TakeAbandoned(partner);
        if (fd < 0 && access(partner.c_str(), F_OK) == 0) continue;  // its save runs
        unlink(path.c_str());
        if (fd >= 0) {
            unlink(partner.c_str());
            close(fd);
        }
    }
}

// The renames last through a power cut only once their directory is on the disk too.
void SyncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

FileStamp StampOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace

void CloseAllHandles() { Handles().CloseAll(); }

}  // namespace detail

using namespace detail;

int Open(const char* name, int mode) {
    constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    const int access = mode & 7;
    if (access > kReadWrite) return Fail(kInvalidAccess);
    Location where;
    if (!ResolveFile(name, false, access != kRead, &where)) return -1;
    if (Handles().FreeHandle() < 0) return Fail(kTooManyOpen);
    return Register(OpenPlain(where.HostPath(), kFlags[access]));
}

namespace {

// Create and CreateNew: `how` says what becomes of a file that is there.
int CreateWith(const char* name, uint8_t attrib, int how) {
    Location where;
    if (!ResolveFile(name, true, true, &where)) return -1;
    if (Handles().FreeHandle() < 0) return Fail(kTooManyOpen);
    const int handle = Register(OpenPlain(where.HostPath(), O_RDWR | O_CREAT | how));
    struct stat st;
    if (handle >= 0 && (attrib & kReadOnly) && fstat(Handles().Fd(handle), &st) == 0) {
        fchmod(Handles().Fd(handle), st.st_mode & ~0222);
    }
    return handle;
}

}  // namespace

int Create(const char* name, uint8_t attrib) { return CreateWith(name, attrib, O_TRUNC); }

int CreateNew(const char* name, uint8_t attrib) {
    Location where;
    if (!Resolve(name, &where)) return -1;
    // A link that points nowhere is no file to the DOS side, but it holds the name all the same.
    if (!where.host.empty()) return Fail(kFileExists);
    const int handle = CreateWith(name, attrib, O_EXCL | O_NOFOLLOW);
    return handle < 0 && errno == EEXIST ? Fail(kFileExists) : handle;
}

int Read(int handle, void* buffer, unsigned count) {
    const int fd = Handles().Fd(handle);
    if (fd < 0) return Fail(kInvalidHandle);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done ? static_cast<int>(done) : FailFromErrno();
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int>(done);
}

int Write(int handle, const void* buffer, unsigned count) {
    const int fd = Handles().Fd(handle);
    if (fd < 0) return Fail(kInvalidHandle);
    if (count == 0) {
        const off_t here = lseek(fd, 0, SEEK_CUR);
        return here >= 0 && ftruncate(fd, here) == 0 ? 0 : FailFromErrno();
    }
    size_t done = 0;
    while (done < count) {
        const ssize_t n = write(fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return done ? static_cast<int>(done) : FailFromErrno();
        done += static_cast<size_t>(n);
    }
    return static_cast<int>(done);
}

long Seek(int handle, long offset, int whence) {
    const int fd = Handles().Fd(handle);
    if (fd < 0) return Fail(kInvalidHandle);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return Fail(kInvalidFunction);
    const off_t at = lseek(fd, offset, whence);
    return at < 0 ? FailFromErrno() : static_cast<long>(at);
}

long FileLength(int handle) {
    const int fd = Handles().Fd(handle);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) return Fail(kInvalidHandle);
    return static_cast<long>(st.st_size);
}

int ChSize(int handle, long size) {
    const int fd = Handles().Fd(handle);
    if (fd < 0) return Fail(kInvalidHandle);
    if (size < 0) return Fail(kInvalidFunction);
    return ftruncate(fd, size) == 0 ? 0 : FailFromErrno();
}

int Close(int handle) {
    if (Handles().Fd(handle) < 0) return Fail(kInvalidHandle);
    Handles().Release(handle);
    return 0;
}

int Delete(const char* name) {
    Location where;
    if (!ResolveFile(name, false, true, &where)) return -1;
    return unlink(where.HostPath().c_str()) == 0 ? 0 : FailFromErrno();
}

int Rename(const char* oldName, const char* newName) {
    Location from, to;
    if (!Resolve(oldName, &from)) return -1;
    if (from.given.empty() || from.host.empty()) return Fail(kFileNotFound);
    if (!Resolve(newName, &to)) return -1;
    if (FindDrive(to.drive) != FindDrive(from.drive)) return Fail(kNotSameDevice);
    if (to.given.empty() || !to.host.empty()) return Fail(kAccessDenied);
    return rename(from.HostPath().c_str(), to.HostPath().c_str()) == 0 ? 0 : FailFromErrno();
}

bool Exists(const char* name) {
    Location where;
    return Resolve(name, &where) && (where.given.empty() || !where.host.empty());
}

FILE* FOpen(const char* name, const char* mode) {
    if (!mode || !*mode || !strchr("rwa", mode[0])) {
        Fail(kInvalidAccess);
        return nullptr;
    }
    const bool writing = mode[0] != 'r' || strchr(mode, '+');
    Location where;
    if (!ResolveFile(name, mode[0] != 'r', writing, &where)) return nullptr;
    std::string hostMode;
    for (const char* m = mode; *m; ++m) {
        if (*m != 't') hostMode += *m;
    }
    struct Kind {
        char first;
        int flags;
    };
    static constexpr Kind kKinds[] = {{'r', 0}, {'w', O_CREAT | O_TRUNC}, {'a', O_CREAT | O_APPEND}};
    int flags = strchr(mode, '+') ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    for (const Kind& kind : kKinds)
        if (kind.first == mode[0]) flags |= kind.flags;
    const int fd = OpenPlain(where.HostPath(), flags);
    FILE* file = fd >= 0 ? fdopen(fd, hostMode.c_str()) : nullptr;
    if (!file) {
        FailFromErrno();
        if (fd >= 0) close(fd);
    }
    return file;
}

int ReplaceFileFrom(const char* name, const FileWriter& write, const char* backup) {
    Location where, kept;
    if (!ResolveFile(name, true, true, &where)) return -1;
    if (backup) {
        if (!ResolveFile(backup, true, true, &kept)) return -1;
        if (FindDrive(kept.drive) != FindDrive(where.drive)) return Fail(kNotSameDevice);
        if (kept.HostPath() == where.HostPath()) return Fail(kAccessDenied);
    }
    const std::string target = where.HostPath();
    struct stat old;
    const bool exists = !where.host.empty() && stat(target.c_str(), &old) == 0;
    const std::optional<mode_t> mode = exists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt;
    SweepStaged(where.HostDir());
    int handle;
    Staged staged = StageWritten(where.HostDir(), mode, write, &handle);
    if (!staged.Made()) return -1;
    const auto failed = [handle] {
        FailFromErrno();
        Handles().Release(handle);
        return -1;
    };
    if (backup && exists) {
        if (kept.HostDir() != where.HostDir()) SweepStaged(kept.HostDir());
        Staged copy = StageLink(kept.HostDir(), target, *mode, staged);
        if (!copy.Made() || !copy.PutAt(kept.HostPath())) return failed();
        SyncDirectory(kept.HostDir());
    }
    if (!staged.PutAt(target)) return failed();
    SyncDirectory(where.HostDir());
    return handle;
}

int ReplaceFile(const char* name, const void* bytes, size_t size, const char* backup) {
    const auto writeAll = [bytes, size](int handle) {
        for (size_t done = 0; done < size;) {
            const unsigned n = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 30));
            if (Write(handle, static_cast<const char*>(bytes) + done, n) != static_cast<int>(n)) return false;
            done += n;
        }
        return true;
    };
    const int handle = ReplaceFileFrom(name, writeAll, backup);
    if (handle < 0) return -1;
    Close(handle);
    return 0;
}

int PlaceNewFile(const char* name, const FileWriter& write) {
    Location where;
    if (!Resolve(name, &where)) return -1;
    if (where.given.empty()) return Fail(kAccessDenied);
    if (!where.host.empty()) return Fail(kFileExists);
    const std::string target = where.HostPath();
    SweepStaged(where.HostDir());
    int handle;
    Staged staged = StageWritten(where.HostDir(), std::nullopt, write, &handle);
    if (!staged.Made()) return -1;
    Handles().Release(handle);
    // A link never goes over a name; where the host has none, the name is looked at just before
    // the rename.
    if (link(staged.Path().c_str(), target.c_str()) != 0) {
        if (errno == EEXIST) return Fail(kFileExists);
        if (!NoHardLinks(errno)) return FailFromErrno();
        struct stat st;
        if (lstat(target.c_str(), &st) == 0) return Fail(kFileExists);
        if (!staged.PutAt(target)) return FailFromErrno();
    }
    SyncDirectory(where.HostDir());
    return 0;
}

FileStamp GetFileStamp(int handle) {
    const int fd = Handles().Fd(handle);
    struct stat st;
    return fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? StampOf(st) : FileStamp{};
}

FileStamp GetFileStamp(const char* name) {
    Location where;
    struct stat st;
    if (!Resolve(name, &where) || where.given.empty() || where.host.empty()) return {};
    return stat(where.HostPath().c_str(), &st) == 0 && S_ISREG(st.st_mode) ? StampOf(st) : FileStamp{};
}

}  // namespace pc::dos
