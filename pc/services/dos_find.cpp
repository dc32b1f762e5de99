// Directory search. A search takes its snapshot of the directory at FindFirst, so that files a
// program creates or deletes while it walks the list do not disturb the walk.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"

namespace pc::dos {
namespace detail {
namespace {

// DOS's packed time and date; its dates run from 1980 to 2107, so other years are clamped.
void SetTime(time_t when, FindEntry* f) {
    tm t{};
    localtime_r(&when, &t);
    const int year = t.tm_year + 1900;
    if (year < 1980) {
        f->time = 0;
        f->date = 1 << 5 | 1;
    } else if (year > 2107) {
        f->time = 23 << 11 | 59 << 5 | 29;
        f->date = 127 << 9 | 12 << 5 | 31;
    } else {
        f->time = static_cast<uint16_t>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2);
        f->date = static_cast<uint16_t>((year - 1980) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
    }
}

void SetName(const std::string& dos, FindEntry* f) {
    memcpy(f->name, dos.c_str(), std::min(dos.size() + 1, sizeof f->name));
}

// The entry as DOS shows it: anything neither file nor directory (devices, sockets, dangling
// links) is a system entry.
FindEntry Describe(const std::string& hostPath, const Entry& e) {
    FindEntry f;
    SetName(e.dos, &f);
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) {
        f.attrib = kSystem;
        if (lstat(hostPath.c_str(), &st) == 0) SetTime(st.st_mtime, &f);
    } else if (S_ISDIR(st.st_mode)) {
        f.attrib = kDirectory;
        SetTime(st.st_mtime, &f);
    } else if (S_ISREG(st.st_mode)) {
        f.attrib = kArchive | (IsReadOnly(hostPath) ? kReadOnly : 0);
        f.size = static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
        SetTime(st.st_mtime, &f);
    } else {
        f.attrib = kSystem;
        SetTime(st.st_mtime, &f);
    }
    if (e.host[0] == '.' && e.host != "." && e.host != "..") f.attrib |= kHidden;
    return f;
}

// An entry is found when each of its hidden, system and directory bits was asked for.
bool Wanted(const FindEntry& f, uint8_t attrib) { return (f.attrib & (kHidden | kSystem | kDirectory) & ~attrib) == 0; }

}  // namespace

bool IsReadOnly(const std::string& hostPath) {
    struct stat st;
    return access(hostPath.c_str(), W_OK) != 0 || (stat(hostPath.c_str(), &st) == 0 && (st.st_mode & 0222) == 0);
}

}  // namespace detail

using namespace detail;

int FindFirst(const char* pattern, FindData* found, uint8_t attrib) {
    found->pending.clear();
    found->next = 0;
    Location where;
    if (!Resolve(pattern, &where, true)) return -1;
    if (where.given.empty() || (attrib & kLabel)) return Fail(kNoMoreFiles);
    const NamePattern wanted = MakePattern(where.name);
    const std::string dir = where.HostDir();
    if (!where.dir.empty() && (attrib & kDirectory)) {
        const std::string paths[] = {dir, dir.substr(0, dir.rfind('/'))};
        const char* names[] = {".", ".."};
        for (int i = 0; i < 2; ++i) {
            if (!Matches(wanted, names[i])) continue;
            found->pending.push_back(Describe(paths[i].empty() ? "/" : paths[i], {names[i], names[i]}));
        }
    }
    for (const Entry& e : ListDirectory(dir)) {
        if (!Matches(wanted, e.dos)) continue;
        const FindEntry f = Describe(dir + "/" + e.host, e);
        if (Wanted(f, attrib)) found->pending.push_back(f);
    }
    if (found->pending.empty()) return Fail(kNoMoreFiles);
    return FindNext(found);
}

int FindNext(FindData* found) {
    if (found->next >= found->pending.size()) return Fail(kNoMoreFiles);
    static_cast<FindEntry&>(*found) = found->pending[found->next++];
    return 0;
}

}  // namespace pc::dos
