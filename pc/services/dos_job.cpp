#include "pc/services/dos_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "pc/host/process.h"

namespace pc::dos::job {
namespace {

using Clock = std::chrono::steady_clock;

// The first process of the job running, whose number its group has; 0 when none runs.
pid_t gJob = 0;

// This program's controlling terminal, or -1 when it has none.
int Terminal() {
    static const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    return terminal;
}

bool HoldsTerminal() { return Terminal() >= 0 && tcgetpgrp(Terminal()) == getpgrp(); }

// Hands the terminal's foreground to `group`. A program that is not in the foreground would be
// stopped for trying (SIGTTOU), so only one that is, or whose job is, does it; the signal is held
// off meanwhile.
void GiveTerminal(pid_t group) {
    sigset_t ttou, was;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &was);
    tcsetpgrp(Terminal(), group);
    sigprocmask(SIG_SETMASK, &was, nullptr);
}

void TakeTerminalBack() {
    if (gJob != 0 && Terminal() >= 0 && tcgetpgrp(Terminal()) == gJob) GiveTerminal(getpgrp());
}

void WakeUp(int) {}

// While the job runs, the signals that bring news are held off but while the wait sleeps, so that
// none comes between the look and the sleep; the end of the job is one of them (SIGCHLD), and
// wakes the sleep.
class SignalsHeld {
public:
    SignalsHeld() {
        struct sigaction wake {};
        wake.sa_handler = WakeUp;
        sigemptyset(&wake.sa_mask);
        sigaction(SIGCHLD, &wake, &savedChild_);
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGTTOU}) sigaddset(&held, sig);
        sigprocmask(SIG_BLOCK, &held, &was_);
        sleeping_ = was_;
        sigdelset(&sleeping_, SIGCHLD);
        sigaddset(&sleeping_, SIGTTOU);
    }
    ~SignalsHeld() {
        sigprocmask(SIG_SETMASK, &was_, nullptr);
        sigaction(SIGCHLD, &savedChild_, nullptr);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    // Sleeps until a signal comes, the terminal hangs up or `ms` pass (-1: no limit).
    void Sleep(int ms) {
        pollfd hangUp{Terminal(), 0, 0};
        const timespec limit{ms / 1000, (ms % 1000) * 1'000'000L};
        const bool watch = Terminal() >= 0 && !hungUp_;
        ppoll(&hangUp, watch ? 1 : 0, ms < 0 ? nullptr : &limit, &sleeping_);
        // The terminal closed under the job: the session ended as a hang-up ends it. The signal is
        // heard in the next sleep, which no longer looks at the terminal and so waits for it.
        if (watch && (hangUp.revents & (POLLHUP | POLLERR))) {
            hungUp_ = true;
            kill(getpid(), SIGHUP);
        }
    }

private:
    struct sigaction savedChild_ {};
    sigset_t was_, sleeping_;
    bool hungUp_ = false;
};

// Ctrl-Z stopped the job. This program stops too, so that the shell it was started from sees what
// the user started stopped; when that shell continues it in the foreground, the job goes on in
// the foreground too. Where nothing could continue this program (no shell with job control
// started it), the stop is not taken and the job goes on at once.
void StopWithJob() {
    raise(SIGTSTP);
    if (HoldsTerminal()) GiveTerminal(gJob);
    kill(-gJob, SIGCONT);
}

}  // namespace

void Prepare(posix_spawnattr_t* attributes, posix_spawn_file_actions_t* actions) {
    short flags = 0;
    posix_spawnattr_getflags(attributes, &flags);
    posix_spawnattr_setflags(attributes, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
    posix_spawnattr_setpgroup(attributes, 0);
    if (HoldsTerminal()) posix_spawn_file_actions_addtcsetpgrp_np(actions, Terminal());
}

int Wait(int pid) {
    gJob = pid;
    int status = 0;
    {
        SignalsHeld held;
        for (;;) {
            const pid_t ended = waitpid(pid, &status, WNOHANG | WUNTRACED);
            if (ended == pid && WIFSTOPPED(status)) {
                StopWithJob();
                continue;
            }
            if (ended != 0) break;
            held.Sleep(process::WhileChildRuns());
        }
    }
    TakeTerminalBack();
    gJob = 0;
    return status;
}

void Tell(int signal) {
    if (gJob == 0 || signal == 0) return;
    kill(-gJob, signal);
    // A stopped process hears nothing until it goes on.
    kill(-gJob, SIGCONT);
}

void End(Clock::time_point by) {
    if (gJob == 0) return;
    bool reaped = false;
    int status = 0;
    while (Clock::now() < by) {
        reaped = reaped || waitpid(gJob, &status, WNOHANG) == gJob;
        if (reaped && kill(-gJob, 0) != 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-gJob, SIGKILL);
    while (!reaped && waitpid(gJob, &status, 0) < 0 && errno == EINTR) {}
    TakeTerminalBack();
    gJob = 0;
}

}  // namespace pc::dos::job
