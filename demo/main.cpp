// zq2demo: the slide show of pictures made with the editor. It ends only through Escape or
// Alt-X, which the key reader takes at any wait.
#include "demo/mell_utl.h"
#include "demo/zq2demo.h"
#include "pc/pc.h"

int main(int argc, char** argv) {
    pc::Boot(argc, argv, {"zq2demo", 0x011B});
    zq2demo::Initialize();
    zq2demo::SetDemoWindow();
    zq2demo::DemoStart();
}
