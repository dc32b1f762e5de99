// The recovery file: when the session ends under the editor (the display goes, a hang-up, a
// SIGTERM), the pictures not yet saved are written beside the picture file, as a save would write
// them, under the picture file's name with the extension ".SAV". The picture file itself is never
// touched: it keeps what the user saved last.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/file.h"
#include "editor/shell.h"
#include "pc/dos.h"

namespace zq2 {

namespace {

// The recovery file's name; a picture file that is itself a recovery file gets ".SA1" instead.
void RecoveryName(char* name) {
    const char* picture = F.Name[0] != 0 ? F.Name : "NONAME";
    if (!SiblingName(name, picture, ".SAV")) SiblingName(name, picture, ".SA1");
}

// The whole DOS path of a name, as the line to the user gives it.
std::string FullPath(const char* name) {
    if (name[0] != 0 && name[1] == ':') return name;
    const std::string cwd = pc::dos::GetCwd();
    if (name[0] == '\\') return cwd.substr(0, 2) + name;
    return cwd + (cwd.back() == '\\' ? "" : "\\") + name;
}

}  // namespace

void RescuePictures() {
    if (E.Saved != 0) {
        DelTempStore();
        return;
    }
    char name[kSiblingRoom];
    RecoveryName(name);
    std::vector<uint8_t> bytes;
    const std::string path = FullPath(name);
    if (!SavedSet(&bytes) || pc::dos::ReplaceFile(name, bytes.data(), bytes.size()) != 0) {
        // The store may hold pictures that are nowhere else: it stays.
        std::printf("zq2: the unsaved pictures could not be kept in %s\n", path.c_str());
        return;
    }
    DelTempStore();
    std::printf("zq2: the unsaved pictures are kept in %s\n", path.c_str());
}

}  // namespace zq2
