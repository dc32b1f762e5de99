// zq2, the icon editor.
#include <cstring>

#include "editor/file.h"
#include "editor/shell.h"
#include "editor/special.h"
#include "hangul/orra.h"
#include "pc/pc.h"

int main(int argc, char** argv) {
    pc::Boot(argc, argv, {"zq2", 0x2D00});
    FastKey();
    zq2::StartScr();
    // From here on the records say what is unsaved.
    pc::OnSessionLost(zq2::RescuePictures);
    if (argc == 2 && std::strcmp(argv[1], "/w") == 0) zq2::ChangePalette(1);
    zq2::FontMenu();
    CloseHan();
    return 0;
}
