// zq2, the icon editor.
#include <cstring>
#include <string>

#include "editor/edit.h"
#include "editor/file.h"
#include "editor/johab_text.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/host/about.h"
#include "pc/pc.h"
#include "pc/services/dos.h"

extern const unsigned char WindowIcon[];

namespace {

constexpr char kUsage[] = R"(usage: zq2 [/w] [--] [FILE]
The icon editor: 16-colour pictures up to 100x100, kept in picture files (.zq2).
  /w         start in the MS-Windows colour arrangement
  FILE       a picture file to open at start (after -- when it starts with a dash)
  --help     show this text
  --version  show the version
Exit status: 0 ended by the user; 1 no display or no adapter it takes; 2 a bad command line or
PC_ setting; 124 a key script ran out; 128+N ended by signal N; 255 no ZQ2.ZQT, or the screen
was not in colour text mode.
See zq2(1) for the keys, the files and the settings.
)";

// The picture file named on the command line (a host path), loaded as the load command loads a
// name typed into its prompt. A name that cannot be opened leaves the empty start.
void LoadNamedFile(const char* hostPath) {
    using namespace zq2;
    const std::string name = pc::dos::DosPath(hostPath);
    if (name.empty() || name.size() >= sizeof F.Name || !OpensAsFile(name.c_str())) {
        FileMessage(J<"해당 화일이 없어요">);
        return;
    }
    Of = F;
    std::strcpy(F.Name, name.c_str());
    // A file in the current directory goes by its name alone, as the load command names it.
    SkipCurPath();
    if (const int result = SetLoadData(); result < 0) {
        if (result == -1) FileMessage(J<"그림 화일이 아니에요">);
        F = Of;
        return;
    }
    std::strcpy(FilePath, F.Name);
    F.Start = 0;
    ShawFileData();
    SetFontList(1);
}

}  // namespace

int main(int argc, char** argv) {
    const pc::Arguments given = pc::ReadCommandLine(argc, argv, {"zq2", kUsage, {"/w"}, 1});
    pc::Boot(argc, argv, {"zq2", 0x2D00, {"zq2", "ZQ2 Icon Editor", WindowIcon}});
    FastKey();
    zq2::StartScr();
    // From here on the records say what is unsaved.
    pc::OnSessionLost(zq2::RescuePictures);
    if (!given.switches.empty()) zq2::ChangePalette(1);
    if (!given.operands.empty()) LoadNamedFile(given.operands[0]);
    zq2::FontMenu();
    CloseHan();
    return 0;
}
