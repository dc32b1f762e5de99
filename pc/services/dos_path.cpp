// DOS paths over host paths: drive, separators, ".", ".." (never above the drive's root), and
// the look-up of each DOS name among the host names of its directory.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"
#include "pc/services/johab.h"

namespace pc::dos {
namespace detail {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Takes a leading "X:" off the path and gives its drive, or the current drive.
int TakeDrive(std::string_view* path) {
    if (path->size() >= 2 && (*path)[1] == ':' && IsAsciiLetter((*path)[0])) {
        // Clearing bit 0x20 turns a lower-case letter into upper case, so "c:" gives 0x43 - 0x41 =
        // 2, the same drive as "C:".
        const int drive = ((*path)[0] & ~0x20) - 'A';
        path->remove_prefix(2);
        return drive;
    }
    return CurrentDrive();
}

// The path's parts after its drive, and whether it starts at the root. "" and a trailing
// separator leave an empty last part; only a path of nothing but the drive may end so.
struct Parts {
    bool absolute = false;
    std::vector<std::string> names;
};
Parts Split(std::string_view path) {
    Parts p;
    p.names = SplitPath(path);
    // A leading separator leaves an empty first part: "\A" splits into "" and "A", and dropping
    // the first marks the path absolute. "\" keeps one empty part after the drop, while "" has a
    // single part from the start and stays relative.
    if (p.names.size() > 1 && p.names.front().empty()) {
        p.absolute = true;
        p.names.erase(p.names.begin());
    }
    return p;
}

}  // namespace

// The drive must be one FindDrive knows, since its result is used unchecked; Resolve makes sure of
// that before it calls this.
std::string Location::HostDir() const { return JoinHost(FindDrive(drive)->root, dir); }

std::string Location::HostPath() const {
    if (given.empty()) return HostDir();
    const std::string dirPath = HostDir();
    // A root of "/" is dropped before the separator is added, so the result is "/NAME" and not
    // "//NAME". An entry found on the host goes by its real spelling, a new one by `made`.
    return (dirPath == "/" ? "" : dirPath) + "/" + (host.empty() ? made : host);
}

std::string Location::DosDir() const { return JoinDos(dir); }

// Walks the parts from left to right, looking each directory up on the host before going into it.
// `where` is filled on the way, so after a false return it may hold half a path.
bool Resolve(const char* path, Location* where, bool wildcards) {
    *where = {};
    if (!path || !*path) return Failed(kPathNotFound);
    std::string_view text = path;
    where->drive = TakeDrive(&text);
    const DriveState* drive = FindDrive(where->drive);
    if (!drive) return Failed(kInvalidDrive);
    if (drive->root.empty()) return Failed(kNotReady);
    Parts parts = Split(text);
    // Each drive has its own current directory: "D:X" starts from D's, whichever drive is current.
    if (!parts.absolute) where->dir = drive->cwd;
    for (size_t i = 0; i < parts.names.size(); ++i) {
        const std::string& name = parts.names[i];
        const bool last = i + 1 == parts.names.size();
        if (name.empty()) {
            if (parts.names.size() == 1) break;  // "C:" or "\": the directory itself
            // An empty part among others comes from a doubled or trailing separator, as in "A\\B"
            // or "A\".
            return Failed(kPathNotFound);
        }
        if (name == ".") continue;
        if (name == "..") {
            // At the root there is nothing to pop, so ".." stays there. A path that ends in "." or
            // ".." leaves `given` empty, and HostPath then gives the directory itself.
            if (!where->dir.empty()) where->dir.pop_back();
            continue;
        }
        if (last) {
            if (!IsValidName(name, wildcards)) return Failed(kFileNotFound);
            where->given = name;
            where->name = Upper(name);
            where->made = johab::ToUtf8(name);
            // A pattern names no single entry, so it is not looked up and `host` stays empty.
            if (name.find_first_of("*?") == std::string::npos) {
                const HostName found = FindHostName(where->HostDir(), where->name);
                if (found.exists) where->host = found.name;
                // A name given out earlier is still returned when its entry is gone. `made` then
                // takes the old host name, so a file created again under its alias gets its long
                // name back.
                if (!found.name.empty()) where->made = found.name;
            }
            break;
        }
        if (!IsValidName(name, false)) return Failed(kPathNotFound);
        const HostName found = FindHostName(where->HostDir(), name);
        if (!found.exists || !IsDirectory(where->HostDir() + "/" + found.name)) return Failed(kPathNotFound);
        where->dir.push_back({found.name, Upper(name)});
    }
    // The loop checks only the directories it enters. This also covers the starting one, as the
    // current directory may have vanished from the host since it was set.
    if (!Fits(where->dir, where->name) || !IsDirectory(where->HostDir())) return Failed(kPathNotFound);
    return true;
}

// Works on the text alone, without looking at the host, so the path need not exist. With \GAMES
// current on C:, "..\a.txt" gives "C:\A.TXT". An unknown drive or a stray empty part gives "".
std::string FullDosPath(const char* path) {
    std::string_view text = path ? path : "";
    const int drive = TakeDrive(&text);
    const DriveState* d = FindDrive(drive);
    if (!d) return "";
    Parts parts = Split(text);
    std::vector<std::string> names;
    if (!parts.absolute) {
        for (const Component& c : d->cwd) names.push_back(c.dos);
    }
    for (const std::string& name : parts.names) {
        if (name.empty() && parts.names.size() > 1) return "";
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(Upper(name));
        }
    }
    std::string full = std::string(1, static_cast<char>('A' + drive)) + ":";
    if (names.empty()) return full + "\\";
    for (const std::string& name : names) full += "\\" + name;
    return full;
}

}  // namespace detail

using namespace detail;

std::string HostPath(const char* dosPath) {
    Location where;
    return Resolve(dosPath, &where) ? where.HostPath() : "";
}

std::string DosPath(const std::string& hostPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist yet, and resolves links in the
    // part that does.
    const fs::path path = fs::weakly_canonical(fs::absolute(hostPath, ec), ec);
    if (ec) return "";
    const std::string text = path.string();
    // The drive whose root holds the path most closely: D: or A: may lie inside C:'s.
    int best = -1;
    size_t bestLength = 0;
    for (int drive : {0, 2, 3}) {
        const DriveState* d = FindDrive(drive);
        if (!d || d->root.empty()) continue;
        const std::string& root = d->root;
        // Comparing with the separator included keeps /home/dos2 from passing as inside /home/dos.
        const bool inside = root == "/" || text == root || text.compare(0, root.size() + 1, root + "/") == 0;
        // Roots that hold the same path are prefixes of one another, so the longer is the deeper.
        // With equal roots the first drive tried stays.
        if (inside && (best < 0 || root.size() > bestLength)) best = drive, bestLength = root.size();
    }
    if (best < 0) return "";
    const std::string& root = FindDrive(best)->root;
    std::string dos = std::string(1, static_cast<char>('A' + best)) + ":";
    std::string host = root;
    for (const fs::path& part : fs::path(text).lexically_relative(root)) {
        if (part == ".") continue;
        // `host` follows `dos` one level behind, because DosNameOf needs the host directory that
        // holds the part. It may give out a new alias here, which FindHostName later understands.
        dos += "\\" + DosNameOf(host, part.string());
        host = (host == "/" ? "" : host) + "/" + part.string();
    }
    // The path was the drive's root itself, whose relative form is the "." skipped above.
    if (dos.size() == 2) return dos + "\\";
    return dos.size() <= kMaxPath ? dos : "";
}

}  // namespace pc::dos
