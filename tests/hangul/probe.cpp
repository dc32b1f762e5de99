// A tiny program on the editor's engine for the tests that need a process of their own:
//   hangul_probe init          opens graphics, InitHan, prints "card N"
//   hangul_probe beep D T      Beep(D, T)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bgi/graphics.h"
#include "hangul/orra.h"
#include "pc/pc.h"

int main(int argc, char** argv) {
    pc::Boot(argc, argv, {"hangul_probe", 0x011B});
    if (argc >= 2 && std::strcmp(argv[1], "init") == 0) {
        bgi::registerbgidriver(bgi::EGAVGA_driver);
        int driver = bgi::VGA, mode = bgi::VGAHI;
        bgi::initgraph(&driver, &mode, "");
        InitHan();
        std::printf("card %d\n", CardType);
        CloseHan();
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "beep") == 0) {
        Beep(static_cast<unsigned>(std::atoi(argv[2])), static_cast<unsigned>(std::atoi(argv[3])));
        return 0;
    }
    return 2;
}
