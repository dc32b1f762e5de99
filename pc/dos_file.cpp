// Files by DOS name: handles, streams, delete and rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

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

int Create(const char* name, uint8_t attrib) {
    Location where;
    if (!ResolveFile(name, true, true, &where)) return -1;
    if (Handles().FreeHandle() < 0) return Fail(kTooManyOpen);
    const int handle = Register(open(where.HostPath().c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    struct stat st;
    if (handle >= 0 && (attrib & kReadOnly) && fstat(Handles().Fd(handle), &st) == 0) {
        fchmod(Handles().Fd(handle), st.st_mode & ~0222);
    }
    return handle;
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

}  // namespace pc::dos
