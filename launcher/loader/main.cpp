// tlv: the launcher's loader, a text program that stays while the user's commands run.
#include "launcher/loader/loader.h"
#include "pc/host/about.h"
#include "pc/pc.h"

namespace {

constexpr char kUsage[] = R"(usage: tlv
The launcher: ten windows of icons whose commands run in this terminal; its window comes
back when they end. F9 quits.
  --help     show this text
  --version  show the version
Exit status: 0 quit; 1 no display, the kernel could not start or stopped before asking (as
when a key script ran out in it), or TLV.DAT could not be written; 2 a bad command line or PC_
setting; 128+N ended by signal N.
See tlv(1).
)";

}  // namespace

int main(int argc, char** argv) {
    pc::ReadCommandLine(argc, argv, {"tlv", kUsage});
    pc::Boot(argc, argv, {"tlv", 0});
    return RunLoader();
}
