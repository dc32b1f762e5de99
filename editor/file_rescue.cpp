// The recovery file: when the session ends under the editor (the display goes, a hang-up, a
// SIGTERM), the pictures not yet saved are written as a save would write them, the picture being
// edited included, under the picture file's name with the extension ".SAV" (".SA1" ... when that
// name is taken: an older recovery file is never replaced). It goes beside the picture file, or
// into the user's state folder where that folder cannot be written. The picture file itself is
// never touched: it keeps what the user saved last.
#include <cstdio>
#include <string>

#include "editor/file.h"
#include "editor/shell.h"
#include "pc/host/install.h"
#include "pc/services/dos.h"

namespace zq2 {

namespace {

// The names a recovery file of `picture` may take, in order: .SAV, .SA1 ... .SA9, .S10 ... .S99.
constexpr int kRecoveryNames = 100;

std::string RecoveryName(const char* picture, int n) {
    char extension[8];
    std::snprintf(extension, sizeof extension, n == 0 ? ".SAV" : n < 10 ? ".SA%d" : ".S%d", n);
    return SiblingName(picture, extension);
}

// Writes the set under the first free recovery name of `picture`: that name, or "" when the
// folder cannot take it.
std::string PlaceRecovery(const char* picture) {
    for (int n = 0; n < kRecoveryNames; ++n) {
        const std::string name = RecoveryName(picture, n);
        if (name.empty()) continue;  // the picture file is itself a recovery file
        if (pc::dos::PlaceNewFile(name.c_str(), WriteSet) == 0) return name;
        if (pc::dos::Error() != pc::dos::kFileExists) break;
    }
    return "";
}

// The whole DOS path of a name, as the line to the user gives it.
std::string FullPath(const std::string& name) {
    if (name.size() > 1 && name[1] == ':') return name;
    const std::string cwd = pc::dos::GetCwd();
    if (name[0] == '\\') return cwd.substr(0, 2) + name;
    return cwd + (cwd.back() == '\\' ? "" : "\\") + name;
}

}  // namespace

void RescuePictures() {
    StoreEditBeforeEnd();
    if (E.Saved != 0) return;
    const std::string picture = F.Name[0] != 0 ? F.Name : "NONAME";
    std::string kept = PlaceRecovery(picture.c_str());
    if (kept.empty()) {
        const int slash = LastBackslash(picture.c_str());
        const std::string state = pc::install::StateDir(true);
        if (!state.empty()) kept = PlaceRecovery((state + picture.substr(size_t(slash + 1))).c_str());
    }
    if (kept.empty()) {
        std::printf("zq2: the unsaved pictures could not be kept beside %s nor in the state folder\n",
                    FullPath(picture).c_str());
        return;
    }
    std::printf("zq2: the unsaved pictures are kept in %s\n", FullPath(kept).c_str());
}

}  // namespace zq2
