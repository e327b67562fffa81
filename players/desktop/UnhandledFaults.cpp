/*
 * Chains a top-level filter in front of the runtime's: the runtime's answer stands, except that
 * "continue execution" becomes "continue search" for an exception flagged as noncontinuable.
 */
#include "UnhandledFaults.h"

#include <windows.h>

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER g_runtimeFilter = nullptr;

LONG WINAPI FilterUnhandledException(EXCEPTION_POINTERS* exception) {
  const LONG answer = g_runtimeFilter ? g_runtimeFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
  const bool continuable = (exception->ExceptionRecord->ExceptionFlags & EXCEPTION_NONCONTINUABLE) == 0;
  return answer == EXCEPTION_CONTINUE_EXECUTION && !continuable ? EXCEPTION_CONTINUE_SEARCH : answer;
}

}  // namespace

void ReportFaultsThatCannotContinue() {
  const LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(FilterUnhandledException);
  // A repeated call gets this filter back as the previous one, and storing that would make the
  // filter call itself.
  if (previous != FilterUnhandledException) g_runtimeFilter = previous;
}
