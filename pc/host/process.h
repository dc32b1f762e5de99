// What goes from a program to the programs it starts through the DOS layer, and back: the rest
// of the key script, the virtual clock, and the blocks behind interrupt vectors.
#pragma once
#include <string>
#include <vector>

namespace pc::process {
// "NAME=VALUE" entries to add to a child's host environment.
std::vector<std::string> ChildEnvironment();
// Called by the DOS layer just before a child starts and just after it ended, so that the child
// goes on with the script where this program stands and this one goes on after the child's keys.
void BeforeChild();
void AfterChild();
// Called by the DOS layer whenever its wait for a child wakes: hears what ends the session (a
// signal, the display gone), and then does not return. The milliseconds after which it wants to
// be called again, or -1 when only a signal can bring news.
int WhileChildRuns();
}  // namespace pc::process
