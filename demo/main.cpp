// zq2demo: the slide show of pictures made with the editor. It ends only through Escape or
// Alt-X, which the key reader takes at any wait.
#include "demo/mell_utl.h"
#include "demo/zq2demo.h"
#include "pc/host/about.h"
#include "pc/pc.h"

extern const unsigned char WindowIcon[];

namespace {

constexpr char kUsage[] = R"(usage: zq2demo
The slide show of pictures made with the icon editor, in a window, until Esc or Alt-X.
  --help     show this text
  --version  show the version
Exit status: 0 the show ended; 1 no display; 2 a bad command line or PC_ setting;
124 a key script ran out; 128+N ended by signal N.
See zq2demo(6).
)";

}  // namespace

int main(int argc, char** argv) {
    pc::ReadCommandLine(argc, argv, {"zq2demo", kUsage});
    pc::Boot(argc, argv, {"zq2demo", 0x011B, {"zq2demo", "ZQ2 Slide Show", WindowIcon}});
    zq2demo::Initialize();
    zq2demo::SetDemoWindow();
    zq2demo::DemoStart();
}
