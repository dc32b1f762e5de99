#include "tools/zq2tool/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zq2tool {

using tools::Fail;
using tools::Result;

namespace {

std::string Reason(const std::string& path) { return path + ": " + std::strerror(errno); }

std::string NotPlain(const std::string& path, const struct stat& st) {
    return path + (S_ISDIR(st.st_mode) ? ": is a directory" : ": is no plain file");
}

bool SameFile(const struct stat& a, const std::string& path) {
    struct stat b;
    return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file a write to `path` lands in: the file itself, or the end of its chain of links.
Result<std::string> Target(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return Fail(path + ": is a symbolic link to no file");
    return std::string(resolved);
}

std::string Directory(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return fsync(fd) == 0;
}

// So that the new name survives a crash as well as the new contents.
void SyncDirectory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Where a write to `path` lands, and whether that file is there already (then `st` is its status).
struct Output {
    std::string target;
    bool exists = false;
    struct stat st {};
};

// The output a command may write: a plain file or none yet, none of its inputs, not read-only.
Result<Output> CheckOutput(const std::string& path, const std::vector<std::string>& inputs) {
    const Result<std::string> found = Target(path);
    if (!found) return Fail(found.Error());
    Output out{*found};
    out.exists = stat(out.target.c_str(), &out.st) == 0;
    if (!out.exists) return out;
    // A device or a pipe would be replaced by a file.
    if (!S_ISREG(out.st.st_mode)) return Fail(NotPlain(path, out.st));
    for (const std::string& input : inputs)
        if (SameFile(out.st, input)) return Fail(path + ": is the input " + input + "; give the output another name");
    // Replacing the file by another name would get past its being read-only.
    if (access(out.target.c_str(), W_OK) != 0 || (out.st.st_mode & 0222) == 0) return Fail(path + ": is read-only");
    return out;
}

// A new file beside the output, flushed to the disk, renamed over it.
Result<> Replace(const std::string& path, const Output& out, const std::vector<uint8_t>& bytes) {
    std::string staged = out.target + ".XXXXXX";
    const int fd = mkstemp(staged.data());
    if (fd < 0) return Fail(path + ": cannot be written (" + std::strerror(errno) + ")");
    // mkstemp makes the file private; the new file is as readable as the old one, or as any
    // other new file.
    const mode_t mask = umask(0);
    umask(mask);
    const mode_t mode = out.exists ? out.st.st_mode & 07777 : 0666 & ~mask;
    bool good = WriteAll(fd, bytes) && fchmod(fd, mode) == 0;
    good = close(fd) == 0 && good;
    good = good && std::rename(staged.c_str(), out.target.c_str()) == 0;
    if (!good) {
        unlink(staged.c_str());
        return Fail(path + ": cannot be written");
    }
    SyncDirectory(Directory(out.target));
    return {};
}

// The bytes of the open file `fd`, which `path` names in the message.
Result<std::vector<uint8_t>> ReadOpen(int fd, const std::string& path) {
    struct stat st;
    if (fstat(fd, &st) != 0) return Fail(Reason(path));
    if (!S_ISREG(st.st_mode)) return Fail(NotPlain(path, st));
    std::vector<uint8_t> bytes(size_t(st.st_size));
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return Fail(path + ": cannot be read");
        done += size_t(n);
    }
    return bytes;
}

}  // namespace

Result<std::vector<uint8_t>> ReadFile(const std::string& path) {
    // Opening a pipe would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return Fail(path + ": cannot be read (" + std::strerror(errno) + ")");
    Result<std::vector<uint8_t>> bytes = ReadOpen(fd, path);
    close(fd);
    return bytes;
}

Result<> WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes,
                    const std::vector<std::string>& inputs) {
    const Result<Output> out = CheckOutput(path, inputs);
    if (!out) return Fail(out.Error());
    return Replace(path, *out, bytes);
}

Result<> WriteInto(const std::string& path, const std::vector<uint8_t>& bytes, const std::vector<std::string>& inputs) {
    const Result<Output> out = CheckOutput(path, inputs);
    if (!out) return Fail(out.Error());
    if (!out->exists) return Replace(path, *out, bytes);
    // What is opened must still be the file checked, not a link or a pipe swapped in meanwhile
    // (a pipe would hold the open until someone reads it).
    const int fd = open(out->target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Fail(path + ": cannot be written (" + std::strerror(errno) + ")");
    struct stat now {};
    bool good = fstat(fd, &now) == 0 && now.st_dev == out->st.st_dev && now.st_ino == out->st.st_ino;
    good = good && ftruncate(fd, 0) == 0 && WriteAll(fd, bytes);
    good = close(fd) == 0 && good;
    if (!good) return Fail(path + ": cannot be written");
    return {};
}

}  // namespace zq2tool
