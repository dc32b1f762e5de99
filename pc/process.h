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
void ChildStarted(int pid);
void AfterChild();
}  // namespace pc::process
