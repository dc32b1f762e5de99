// In the browser there is no host to start programs on: program start and the DOS shell say so
// in one line on the text screen and fail as they would for a program that is not there, and no
// job ever runs.
#include <cstdio>

#include "pc/hardware/machine.h"
#include "pc/services/dos.h"
#include "pc/services/dos_internal.h"
#include "pc/services/dos_job.h"

namespace pc::dos {
namespace {

int Unavailable(const char* what) {
    std::fprintf(stderr, "%s: %s\n", TheMachine().program.name, what);
    return detail::Fail(kFileNotFound);
}

}  // namespace

int Exec(const char*, const char*) { return Unavailable("cannot start programs here"); }

int Shell() { return Unavailable("the DOS shell is not available in the browser"); }

namespace job {
void Tell(int) {}
void End(std::chrono::steady_clock::time_point) {}
}  // namespace job

}  // namespace pc::dos
