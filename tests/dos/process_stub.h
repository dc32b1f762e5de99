// Counts of the hand-over calls the DOS layer made.
#pragma once

namespace process_stub {
extern int before;
extern int after;
}  // namespace process_stub
