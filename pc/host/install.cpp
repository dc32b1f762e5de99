#include "pc/host/install.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "pc/host/private_dir.h"
#include "pc/pc.h"
#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"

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

// The folder an XDG variable names, which counts only when it is an absolute path, else the
// folder of that kind in the home folder.
fs::path XdgHome(const char* variable, const char* inHome) {
    const char* xdg = std::getenv(variable);
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0) return fs::path(home) / inHome;
    return {};
}

// The suite's folder zq2 in that XDG folder.
std::string UserDir(const char* variable, const char* inHome, bool make) {
    const fs::path home = XdgHome(variable, inHome);
    if (home.empty()) return "";
    const fs::path dir = home / "zq2";
    std::error_code error;
    if (make && !fs::is_directory(dir, error)) {
        fs::create_directories(home, error);
        mkdir(dir.c_str(), 0700);
    }
    return fs::is_directory(dir, error) ? DosDir(dir) : "";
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

std::string ConfigDir(bool make) { return UserDir("XDG_CONFIG_HOME", ".config", make); }

std::string StateDir(bool make) { return UserDir("XDG_STATE_HOME", ".local/state", make); }

std::string SessionDir() {
    // A folder handed down by the program that started this one is taken only where no other
    // user could have put anything into it; the batch file in it is read only from such a folder.
    if (const char* given = std::getenv(kSessionVariable); given != nullptr && HandOverFolder(given))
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
        made = MakePrivateFolder(false);
        if (made.empty()) return "";
        std::atexit([] { RemovePrivateFolder(made); });
    }
    // Mounted at every call: a reset of the DOS layer (in tests) forgets the drive.
    return std::string(1, char('A' + dos::detail::MountPrivateDrive(made))) + ":\\";
}

}  // namespace pc::install
