// Files by DOS name: handles, streams, delete and rename, and the replacement of a whole file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/dos.h"
#include "pc/dos_internal.h"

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

int Register(int fd) {
    if (fd < 0) return FailFromErrno();
    const int handle = Handles().FreeHandle();
    Handles().Set(handle, fd);
    return handle;
}

// ---- Whole-file replacement ----

// Writes all of `size` bytes; a write that takes none reports a full disk.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(const std::string& path, std::vector<uint8_t>* bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t block[1 << 16];
    ssize_t n;
    while ((n = read(fd, block, sizeof block)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes->insert(bytes->end(), block, block + n);
    }
    const int error = errno;
    close(fd);
    errno = error;
    return n == 0;
}

// A hidden name in `dir` that nothing holds yet, made by `make` (false with errno EEXIST when the
// name is taken); "" with errno set when `make` fails otherwise. Names left behind by a process
// that was killed carry another process number.
template <typename Make>
std::string UniqueName(const std::string& dir, const char* stem, Make make) {
    for (int n = 0; n < 1000; ++n) {
        std::string path = dir + "/." + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(n);
        if (make(path)) return path;
        if (errno != EEXIST) return "";
    }
    return "";
}

// A file made beside the one it will replace: removed again unless it was put in place.
class Staged {
public:
    Staged() = default;
    explicit Staged(std::string path) : path_(std::move(path)) {}
    ~Staged() {
        if (!path_.empty()) unlink(path_.c_str());
    }
    Staged(Staged&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    Staged& operator=(Staged&& other) noexcept {
        std::swap(path_, other.path_);
        return *this;
    }
    bool Made() const { return !path_.empty(); }
    // Renames it to `target`, replacing what is there.
    bool PutAt(const std::string& target) {
        if (rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    std::string path_;
};

// The bytes in a new hidden file of `dir`, flushed to the disk, with the permissions `mode`; without
// them, with what the host gives a new file (0666 less the umask).
Staged StageBytes(const std::string& dir, const void* bytes, size_t size, std::optional<mode_t> mode) {
    int fd = -1;
    Staged staged(UniqueName(dir, "new", [&](const std::string& path) {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
        return fd >= 0;
    }));
    if (!staged.Made()) return staged;
    bool good =
        (!mode || fchmod(fd, *mode) == 0) && WriteAll(fd, static_cast<const uint8_t*>(bytes), size) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && good) {
        good = false;
        error = errno;
    }
    if (!good) {
        staged = Staged();
        errno = error;
    }
    return staged;
}

// A second name in `dir` for the file at `from`, or a flushed copy of it where the host cannot
// link the two (a file system without hard links, another device).
Staged StageLink(const std::string& dir, const std::string& from, mode_t mode) {
    Staged staged(
        UniqueName(dir, "old", [&](const std::string& path) { return link(from.c_str(), path.c_str()) == 0; }));
    if (staged.Made() || (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK)) return staged;
    std::vector<uint8_t> bytes;
    if (!ReadAll(from, &bytes)) return Staged();
    return StageBytes(dir, bytes.data(), bytes.size(), mode);
}

// The renames last through a power cut only once their directory is on the disk too.
void SyncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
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
    return Register(open(where.HostPath().c_str(), kFlags[access] | O_CLOEXEC));
}

namespace {

// Create and CreateNew: `how` says what becomes of a file that is there.
int CreateWith(const char* name, uint8_t attrib, int how) {
    Location where;
    if (!ResolveFile(name, true, true, &where)) return -1;
    if (Handles().FreeHandle() < 0) return Fail(kTooManyOpen);
    const int handle = Register(open(where.HostPath().c_str(), O_RDWR | O_CREAT | how | O_CLOEXEC, 0666));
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
    FILE* file = fopen(where.HostPath().c_str(), (hostMode + "e").c_str());
    if (!file) FailFromErrno();
    return file;
}

int ReplaceFile(const char* name, const void* bytes, size_t size, const char* backup) {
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
    Staged staged = StageBytes(where.HostDir(), bytes, size, mode);
    if (!staged.Made()) return FailFromErrno();
    if (backup && exists) {
        Staged copy = StageLink(kept.HostDir(), target, *mode);
        if (!copy.Made() || !copy.PutAt(kept.HostPath())) return FailFromErrno();
        SyncDirectory(kept.HostDir());
    }
    if (!staged.PutAt(target)) return FailFromErrno();
    SyncDirectory(where.HostDir());
    return 0;
}

}  // namespace pc::dos
