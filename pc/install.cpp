#include "pc/install.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "pc/dos.h"
#include "pc/pc.h"
#include "pc/private_dir.h"

// ZQ_INSTALL_BINDIR, ZQ_INSTALL_HELPERDIR and ZQ_INSTALL_DATADIR are the install rules' directories
// relative to the prefix ("bin", "libexec/zq2", "share/zq2"), set by the top-level CMakeLists.txt.

namespace pc::install {
namespace {

namespace fs = std::filesystem;

// The host path of the directory SessionDir made, for the programs this one starts.
constexpr const char* kSessionVariable = "PC_SESSION_DIR";

std::string DosDir(const fs::path& host) {
    const std::string dos = dos::DosPath(host.string());
    return dos.empty() || dos.back() == '\\' ? dos : dos + "\\";
}

fs::path ProgramHostDir() { return fs::path(dos::HostPath(ProgramPath())).parent_path(); }

// The prefix P of an installed program: it lies in P/bin or P/libexec/zq2, and P/share/zq2 is there.
// Empty for a program anywhere else.
fs::path Prefix() {
    const fs::path dir = ProgramHostDir();
    for (const fs::path kind : {ZQ_INSTALL_BINDIR, ZQ_INSTALL_HELPERDIR}) {
        fs::path prefix = dir;
        for (auto part = kind.begin(); part != kind.end(); ++part) prefix = prefix.parent_path();
        std::error_code error;
        if (prefix / kind == dir && fs::is_directory(prefix / ZQ_INSTALL_DATADIR, error)) return prefix;
    }
    return {};
}

std::string InstalledDir(const char* relative) {
    const fs::path prefix = Prefix();
    return prefix.empty() ? "" : DosDir(prefix / relative);
}

// $XDG_CONFIG_HOME, which counts only when it is an absolute path, else ~/.config.
fs::path ConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0) return fs::path(home) / ".config";
    return {};
}

// The folder SessionDir made, removed when this program ends.
std::string gMadeSession;

void RemoveSession() { RemovePrivateFolder(gMadeSession); }

}  // namespace

bool Installed() { return !Prefix().empty(); }

std::string DataDir() { return InstalledDir(ZQ_INSTALL_DATADIR); }

std::string HelperDir() { return InstalledDir(ZQ_INSTALL_HELPERDIR); }

std::string Find(const char* name, bool here) {
    if (here && dos::Exists(name)) return name;
    for (const std::string& dir : {DosDir(ProgramHostDir()), DataDir()})
        if (!dir.empty() && dos::Exists((dir + name).c_str())) return dir + name;
    return name;
}

std::string ConfigDir(bool make) {
    const fs::path home = ConfigHome();
    if (home.empty()) return "";
    const fs::path dir = home / "zq2";
    std::error_code error;
    if (make && !fs::is_directory(dir, error)) {
        fs::create_directories(home, error);
        mkdir(dir.c_str(), 0700);
    }
    return fs::is_directory(dir, error) ? DosDir(dir) : "";
}

std::string SessionDir() {
    // A folder handed down by the program that started this one is taken only where no other
    // user could have put anything into it.
    if (const char* given = std::getenv(kSessionVariable); given != nullptr && given[0] != 0 && TrustedFolder(given))
        return DosDir(given);
    if (!gMadeSession.empty()) return DosDir(gMadeSession);
    gMadeSession = MakePrivateFolder();
    if (gMadeSession.empty()) return "";
    std::atexit(RemoveSession);
    setenv(kSessionVariable, gMadeSession.c_str(), 1);
    return DosDir(gMadeSession);
}

std::string ScratchDir() {
    static std::string made;
    if (made.empty()) {
        made = MakePrivateFolder();
        if (made.empty()) return "";
        std::atexit([] { RemovePrivateFolder(made); });
    }
    return DosDir(made);
}

}  // namespace pc::install
