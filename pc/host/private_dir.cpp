#include "pc/host/private_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

#include "pc/services/dos.h"

namespace pc::install {
namespace {

namespace fs = std::filesystem;

// mkdtemp's pattern: an 8-letter name, so that the folder is its own DOS name, never an alias
// numbered among its neighbours' that could change while the programs run.
constexpr std::string_view kPrefix = "zq";
constexpr std::string_view kPattern = "zqXXXXXX";

// The locks of the folders this process made: a lock is held by an open descriptor of the folder,
// and goes with the process however it ends.
std::map<std::string, int>& Held() {
    static std::map<std::string, int> held;
    return held;
}

bool OwnFolder(const struct stat& st) { return S_ISDIR(st.st_mode) && st.st_uid == geteuid(); }

fs::path Absolute(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

// The user's own folder for what may be thrown away, made (0700) when missing.
fs::path CacheFolder() {
    fs::path home = Absolute("XDG_CACHE_HOME");
    if (home.empty()) {
        const fs::path user = Absolute("HOME");
        if (user.empty()) return {};
        home = user / ".cache";
    }
    std::error_code error;
    fs::create_directories(home, error);
    const fs::path folder = home / "zq2";
    mkdir(folder.c_str(), 0700);
    return folder;
}

// A folder of this kind whose lock can be taken has lost its process.
void SweepStale(const fs::path& base) {
    DIR* dir = opendir(base.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != kPattern.size() || name.substr(0, kPrefix.size()) != kPrefix) continue;
        const fs::path path = base / entry->d_name;
        if (Held().count(path.string())) continue;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !OwnFolder(st)) continue;
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code error;
            fs::remove_all(path, error);
        }
        close(fd);
    }
    closedir(dir);
}

// A locked new folder under `base`, which a drive leads to under its own name when `onDrive`;
// "" when none could be made there.
std::string MakeIn(const fs::path& base, bool onDrive) {
    SweepStale(base);
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string made = (base / kPattern).string();
        if (mkdtemp(made.data()) == nullptr) return "";
        const int fd = open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        // Another program's sweep may have taken the folder before it was locked: its link count
        // is 0 then, and another is made.
        if (fd >= 0 && flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) {
            std::error_code error;
            made = fs::weakly_canonical(made, error).string();
            const std::string dosPath = onDrive ? dos::DosPath(made) : "";
            if (!onDrive || (!dosPath.empty() && dos::HostPath(dosPath.c_str()) == made)) {
                Held()[made] = fd;
                return made;
            }
        }
        if (fd >= 0) close(fd);
        rmdir(made.c_str());
    }
    return "";
}

}  // namespace

bool OnlyMine(const struct stat& st) { return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0; }

bool HandOverFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && OnlyMine(st);
}

bool TrustedFolder(const std::string& path) {
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return OnlyMine(st) || (st.st_uid == 0 && (st.st_mode & S_ISVTX) != 0);
}

std::string MakePrivateFolder(bool onDrive) {
    for (const fs::path& base : {Absolute("XDG_RUNTIME_DIR"), Absolute("TMPDIR"), fs::path("/tmp")}) {
        if (!TrustedFolder(base.string())) continue;
        if (std::string made = MakeIn(base, onDrive); !made.empty()) return made;
    }
    const fs::path cache = CacheFolder();
    return TrustedFolder(cache.string()) ? MakeIn(cache, onDrive) : "";
}

void RemovePrivateFolder(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (auto held = Held().find(path); held != Held().end()) {
        close(held->second);
        Held().erase(held);
    }
}

}  // namespace pc::install
