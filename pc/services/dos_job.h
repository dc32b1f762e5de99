// A program this one starts runs as a job of its own, as a shell with job control runs one: in a
// process group of its own that holds this program's terminal while it runs, so that the keys of
// the terminal (Ctrl-C, Ctrl-\, Ctrl-Z) reach it alone, and that ends whole when the session ends
// under this program.
#pragma once
#include <spawn.h>

#include <chrono>

namespace pc::dos::job {

// Spawn settings that make the program started a job: a process group of its own, and this
// program's terminal when this program holds it (its group is the terminal's foreground).
void Prepare(posix_spawnattr_t* attributes, posix_spawn_file_actions_t* actions);

// Waits for the job whose first process is `pid` to end and gives its wait status; the terminal is
// this program's again. While it runs, pc::process::WhileChildRuns hears what ends the session,
// and a hang-up of the terminal counts as the hang-up signal. A job stopped from the terminal
// (Ctrl-Z) stops this program with it, and goes on when this program is continued.
int Wait(int pid);

// The session ended under this program while a job runs: the job hears `signal` at once (0: none,
// the display went away) ...
void Tell(int signal);
// ... and has until `by` to end; then what is left of its group is killed. The terminal is this
// program's again.
void End(std::chrono::steady_clock::time_point by);

}  // namespace pc::dos::job
