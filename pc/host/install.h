// Where the suite's files lie on the host, as DOS paths the programs open.
//
// The programs run from one of two layouts. In a build's directory (build/dist/) everything lies
// beside them. An installed suite under a prefix P has its programs in P/bin, the launcher's kernel
// in P/libexec/zq2 and the files they read in P/share/zq2 (the directories GNUInstallDirs names);
// the user may not be able to write any of them, so what a program keeps goes into the user's own
// configuration directory, and what it hands to a program it starts into a private directory.
#pragma once
#include <string>

namespace pc::install {

// True when this program runs from an installed suite.
bool Installed();
// The installed suite's directories as DOS paths ending in a backslash ("C:\USR\SHARE\ZQ2\"), or
// "" when the program does not run from an install: what the programs read, and the programs that
// only the suite's own programs start (the launcher's kernel).
std::string DataDir();
std::string HelperDir();

// The DOS path of a file the program ships: the first place holding `name` among the current
// directory (when `here`), the program's own directory and the installed data directory. When
// none holds it, `name` itself, so that opening it fails as it always did.
std::string Find(const char* name, bool here);

// The user's configuration directory for the suite, $XDG_CONFIG_HOME/zq2 (~/.config/zq2 when that
// is not set), as a DOS path ending in a backslash; made (mode 0700) when `make` asks and it is
// missing. "" when it is not there (and not made), there is no home, or no drive holds it.
std::string ConfigDir(bool make);
// The same for what the suite keeps of a session for the user to find later (the editor's
// recovery files): $XDG_STATE_HOME/zq2, ~/.local/state/zq2 when that is not set.
std::string StateDir(bool make);

// A private directory (mode 0700, see pc/host/private_dir.h) for the files this program hands to the
// programs it starts: made at the first call, given to the programs started from here through the
// environment, so that they find the same one, and removed with what it holds when the program that
// made it ends. A folder handed down that another user could write is not taken: a new one is made.
// A DOS path ending in a backslash, or "" when it cannot be made.
std::string SessionDir();

// A private directory of this program's alone, for what it keeps while it runs and no other
// program may share, not even one it starts: made at the first call (which sweeps away the ones of
// programs that are gone), removed with what it holds when the program ends. It is the root of a
// drive of its own ("E:\"), whatever the other drives' roots hold. "" when it cannot be made.
std::string ScratchDir();

}  // namespace pc::install
