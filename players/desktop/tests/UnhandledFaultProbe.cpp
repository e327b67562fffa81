// Raises an exception that cannot be continued on a thread of its own, as the
// system raises an invalid handle that it meets in a lock on a streaming
// thread, and leaves it unhandled: the exit code is the code under which the
// system reports the crash. With the argument "player" the players' filter is
// set first, as the players set it. No crash box and no debugger: the process
// ends with that code at once.
#include <windows.h>

#include <cstring>

#include "desktop/UnhandledFaults.h"

namespace {

DWORD WINAPI RaiseFault(void*) {
  RaiseException(static_cast<DWORD>(STATUS_INVALID_HANDLE), EXCEPTION_NONCONTINUABLE, 0, nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  SetErrorMode(SEM_NOGPFAULTERRORBOX);
  if (argc > 1 && std::strcmp(argv[1], "player") == 0) ReportFaultsThatCannotContinue();
  const HANDLE thread = CreateThread(nullptr, 0, RaiseFault, nullptr, 0, nullptr);
  if (thread) WaitForSingleObject(thread, INFINITE);
  return 0;
}
