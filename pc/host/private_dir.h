// Folders of this user's alone on a machine that others share: where a program keeps what no other
// program may see, change or swap under it.
#pragma once
#include <sys/stat.h>

#include <string>

namespace pc::install {

// True for an entry of this user's that neither its group nor others can write.
bool OnlyMine(const struct stat& st);

// True when the host folder `path` is one OnlyMine holds for: where files one program hands to
// another may lie, since no other user can put anything there or swap what is there.
bool HandOverFolder(const std::string& path);

// True when only this user (or root) can add, remove or rename entries in the host folder `path`:
// a folder owned by this user that neither its group nor others can write, or a sticky folder
// owned by root (as /tmp is), where each entry is its owner's alone.
bool TrustedFolder(const std::string& path);

// A new folder (mode 0700) of this process's own, with a name DOS can hold, under the first trusted
// one of $XDG_RUNTIME_DIR, $TMPDIR and /tmp, else in the user's own cache folder
// ($XDG_CACHE_HOME/zq2, ~/.cache/zq2); with `onDrive`, only where one of the drives leads to it.
// It is locked for as long as the process runs; folders of this kind whose process is gone (killed
// before it could remove them) are removed first. The host path, or "" when none can be made.
std::string MakePrivateFolder(bool onDrive = true);

// Removes a folder MakePrivateFolder made, with what it holds.
void RemovePrivateFolder(const std::string& path);

}  // namespace pc::install
