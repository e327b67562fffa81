// With the undefined-behaviour checks compiled in trap mode, a check that
// fires executes an illegal instruction. Turn that into a clear message and a
// failing exit code instead of a crash that waits for a debugger.
#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace {

LONG CALLBACK ReportTrap(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION) return EXCEPTION_CONTINUE_SEARCH;
  std::fputs("undefined behaviour detected (sanitizer trap)\n", stderr);
  std::fflush(stderr);
  std::_Exit(3);
}

const PVOID g_handler = AddVectoredExceptionHandler(1, ReportTrap);

}  // namespace
