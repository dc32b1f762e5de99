// DOS names: 8.3 checks, upper case, wildcard patterns, and the DOS names of host directories.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"
#include "pc/services/johab.h"

namespace pc::dos {
namespace detail {
namespace {

bool IsLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Bytes a character starting at `i` spans: two for a Johab character, else one.
size_t CharLength(std::string_view s, size_t i) { return IsLead(s[i]) && i + 1 < s.size() ? 2 : 1; }

// Single-byte characters DOS accepts in a name.
bool IsNameChar(char c) {
    constexpr std::string_view kForbidden = "\"*+,./:;<=>?[\\]|";
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && kForbidden.find(c) == std::string_view::npos;
}

bool IsWildcard(char c) { return c == '*' || c == '?'; }

// Cuts a Johab text to at most `max` bytes without splitting a two-byte character.
std::string_view Prefix(std::string_view s, size_t max) {
    size_t n = 0;
    while (n < s.size() && n + CharLength(s, n) <= max) n += CharLength(s, n);
    return s.substr(0, n);
}

// The DOS name of a host name when it is a valid 8.3 name in any case, else "".
std::string ShortName(const std::string& host) {
    std::string johab;
    if (!johab::FromUtf8(host, &johab)) return "";
    std::string upper = Upper(johab);
    return IsValidName(upper, false) ? upper : "";
}

// Name characters for an alias: each UTF-8 character converted alone so that one without a
// Johab counterpart costs one '_' only; blanks and dots dropped, other unusable characters '_'.
std::string AliasChars(std::string_view utf8) {
    std::string out, johab;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        const std::string_view ch = utf8.substr(i, n);
        i += n;
        if (ch == " " || ch == ".") continue;
        if (!johab::FromUtf8(ch, &johab) || johab.empty()) {
            out.push_back('_');
        } else if (johab.size() == 1) {
            out.push_back(IsNameChar(johab[0]) ? Upper(johab)[0] : '_');
        } else {
            out.append(johab);
        }
    }
    return out;
}

// NAME~N.EXT with the smallest N not yet taken: up to six characters of the name (fewer as N
// grows), three of the extension after the last dot.
std::string MakeAlias(const std::string& host, const std::set<std::string>& taken) {
    const size_t dot = host.rfind('.');
    const bool hasExt = dot != std::string::npos && dot > 0;
    std::string stem = AliasChars(hasExt ? std::string_view(host).substr(0, dot) : host);
    const std::string ext(Prefix(hasExt ? AliasChars(std::string_view(host).substr(dot + 1)) : "", 3));
    if (stem.empty()) stem = "_";
    for (int n = 1;; ++n) {
        const std::string tail = "~" + std::to_string(n);
        std::string alias = std::string(Prefix(stem, std::min<size_t>(6, 8 - tail.size()))) + tail;
        if (!ext.empty()) alias += "." + ext;
        if (!taken.count(alias)) return alias;
    }
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

// The DOS names this program (and the one that started it) has given out, by host directory.
// A name once given keeps meaning its host entry, and the entry keeps its name, even when the
// entry goes away and comes back: a program that holds LONGNA~1.ZQ2 must never reach another
// file through it, however the directory changes.
struct GivenNames {
    std::map<std::string, std::string> dosOf;   // host name -> DOS name
    std::map<std::string, std::string> hostOf;  // DOS name -> host name
};
std::map<std::string, GivenNames> given;

// Records a name unless its host entry or the name itself is given already.
void Give(const std::string& hostDir, const std::string& host, const std::string& dos) {
    GivenNames& g = given[hostDir];
    if (g.dosOf.count(host) || g.hostOf.count(dos)) return;
    g.dosOf.emplace(host, dos);
    g.hostOf.emplace(dos, host);
}

const GivenNames* GivenIn(const std::string& hostDir) {
    const auto it = given.find(hostDir);
    return it == given.end() ? nullptr : &it->second;
}

bool HostEntryExists(const std::string& hostDir, const std::string& host) {
    struct stat st;
    return lstat((hostDir + "/" + host).c_str(), &st) == 0;
}

}  // namespace

std::string Upper(std::string_view name) {
    std::string out(name);
    for (size_t i = 0; i < out.size(); i += CharLength(out, i)) {
        if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    }
    return out;
}

bool IsValidName(std::string_view name, bool wildcards) {
    size_t base = 0, ext = 0;
    bool dot = false;
    for (size_t i = 0; i < name.size();) {
        const size_t n = CharLength(name, i);
        const char c = name[i];
        if (IsLead(c) && n < 2) return false;
        if (c == '.') {
            if (dot) return false;
            dot = true;
        } else if (n == 1 && !IsNameChar(c) && !(wildcards && IsWildcard(c))) {
            return false;
        } else {
            (dot ? ext : base) += n;
        }
        i += n;
    }
    std::string utf8;
    return base >= 1 && base <= 8 && ext <= 3 && johab::ToUtf8(name, &utf8);
}

std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < path.size();) {
        const size_t n = CharLength(path, i);
        if (n == 1 && (path[i] == '\\' || path[i] == '/')) {
            parts.emplace_back();
        } else {
            parts.back().append(path.substr(i, n));
        }
        i += n;
    }
    return parts;
}

NamePattern MakePattern(std::string_view name) {
    NamePattern p;
    p.bytes.fill(' ');
    if (name == "." || name == "..") {
        std::copy(name.begin(), name.end(), p.bytes.begin());
        return p;
    }
    size_t end = 8, at = 0;
    for (size_t i = 0; i < name.size();) {
        const size_t n = CharLength(name, i);
        const char c = name[i];
        if (n == 1 && c == '.') {
            at = 8;
            end = 11;
        } else if (n == 1 && c == '*') {
            for (; at < end; ++at) p.wild[at] = true;
        } else if (at + n <= end) {
            for (size_t k = 0; k < n; ++k, ++at) {
                p.bytes[at] = name[i + k];
                p.wild[at] = n == 1 && c == '?';
            }
        }
        i += n;
    }
    return p;
}

bool Matches(const NamePattern& pattern, std::string_view name) {
    const NamePattern target = MakePattern(name);
    for (size_t i = 0; i < 11; ++i) {
        if (!pattern.wild[i] && pattern.bytes[i] != target.bytes[i]) return false;
    }
    return true;
}

std::vector<Entry> ListDirectory(const std::string& hostDir) {
    std::vector<Entry> entries;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(hostDir.c_str()));
    if (!dir) return entries;
    while (const dirent* e = readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") entries.push_back({std::string(name), ""});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.host < b.host; });
    // Names given before stay; a new entry gets its own 8.3 name or an alias that no entry of
    // this directory has ever had, so a name that went away is never handed to another.
    std::set<std::string> taken;
    if (const GivenNames* g = GivenIn(hostDir)) {
        for (const auto& [name, host] : g->hostOf) taken.insert(name);
        for (Entry& e : entries) {
            if (const auto it = g->dosOf.find(e.host); it != g->dosOf.end()) e.dos = it->second;
        }
    }
    for (Entry& e : entries) {
        if (!e.dos.empty()) continue;
        std::string shortName = ShortName(e.host);
        if (!shortName.empty() && taken.insert(shortName).second) e.dos = std::move(shortName);
    }
    for (Entry& e : entries) {
        if (e.dos.empty()) e.dos = *taken.insert(MakeAlias(e.host, taken)).first;
        Give(hostDir, e.host, e.dos);
    }
    return entries;
}

HostName FindHostName(const std::string& hostDir, std::string_view dosName) {
    const std::string upper = Upper(dosName);
    const GivenNames* g = GivenIn(hostDir);
    if (g) {
        if (const auto it = g->hostOf.find(upper); it != g->hostOf.end())
            return {it->second, HostEntryExists(hostDir, it->second)};
    }
    // The upper-case spelling wins over its other spellings (it sorts first), so when it exists
    // on the host, and has no other name, it is the entry, without listing the directory.
    std::string utf8;
    if (johab::ToUtf8(upper, &utf8) && HostEntryExists(hostDir, utf8) && !(g && g->dosOf.count(utf8))) {
        Give(hostDir, utf8, upper);
        return {utf8, true};
    }
    for (const Entry& e : ListDirectory(hostDir)) {
        if (e.dos == upper) return {e.host, true};
    }
    return {};
}

std::string DosNameOf(const std::string& hostDir, const std::string& hostName) {
    for (const Entry& e : ListDirectory(hostDir)) {
        if (e.host == hostName) return e.dos;
    }
    if (const GivenNames* g = GivenIn(hostDir)) {
        if (const auto it = g->dosOf.find(hostName); it != g->dosOf.end()) return it->second;
    }
    return Upper(johab::FromUtf8(hostName));
}

void ForgetGivenNames() { given.clear(); }

}  // namespace detail

std::vector<GivenName> GivenNamesSoFar() {
    std::vector<GivenName> names;
    for (const auto& [dir, g] : detail::given) {
        for (const auto& [host, dos] : g.dosOf) names.push_back({dir, host, dos});
    }
    return names;
}

void AdoptGivenNames(const std::vector<GivenName>& names) {
    for (const GivenName& n : names) detail::Give(n.dir, n.host, n.dos);
}

}  // namespace pc::dos
