// Folders of this user's alone on a machine that others share: where a program keeps what no other
// program may see, change or swap under it.
#pragma once
#include <string>

namespace pc::install {

// True when only this user (or root) can add, remove or rename entries in the host folder `path`:
// a folder owned by this user that neither its group nor others can write, or a sticky folder
// owned by root (as /tmp is), where each entry is its owner's alone.
bool TrustedFolder(const std::string& path);

// A new folder (mode 0700) of this process's own, with a name DOS can hold, under the first trusted
// one of $XDG_RUNTIME_DIR, $TMPDIR and /tmp, else in the user's own cache folder
// ($XDG_CACHE_HOME/zq2, ~/.cache/zq2). It is locked for as long as the process runs; folders of
// this kind whose process is gone (killed before it could remove them) are removed first. The host
// path, or "" when none can be made.
std::string MakePrivateFolder();

// Removes a folder MakePrivateFolder made, with what it holds.
void RemovePrivateFolder(const std::string& path);

}  // namespace pc::install
