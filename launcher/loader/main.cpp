// tlv: the launcher's loader, a text program that stays while the user's commands run.
#include "launcher/loader/loader.h"
#include "pc/pc.h"

int main(int argc, char** argv) {
    pc::Boot(argc, argv, {"tlv", 0});
    return RunLoader();
}
