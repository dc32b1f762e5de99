// The loader: keeps the shared block, starts the kernel, runs the commands it leaves, and starts
// it again until the kernel asks to quit.
#pragma once

// Returns the exit status: 0 at a normal end, 1 when the kernel could not be started, ended
// without asking for anything, or ended with a failure of its own (changes it could not save).
int RunLoader();
