// Stands in for the machine's process hand-over: it counts the calls and gives every child one
// variable, so the tests can see that the DOS layer brackets each child and passes the entries on.
#include "tests/dos/process_stub.h"

#include "pc/host/process.h"

namespace process_stub {
int before = 0;
int after = 0;
}  // namespace process_stub

namespace pc::process {
std::vector<std::string> ChildEnvironment() { return {"DOS_TEST_CHILD=" + std::to_string(process_stub::before)}; }
void BeforeChild() { ++process_stub::before; }
void AfterChild() { ++process_stub::after; }
int WhileChildRuns() { return -1; }
}  // namespace pc::process
