// What the system reports of an exception that no one in a player handles:
// that exception itself.
//
// The C runtime that the programs are built with sets a top-level exception
// filter that answers "continue" for a few exception codes (an invalid
// handle, a misaligned access, an exceeded array bound, an integer overflow)
// whatever the exception's flags. An exception that cannot be continued, as
// the system raises one when it meets an invalid handle in a lock, then makes
// the system raise STATUS_NONCONTINUABLE_EXCEPTION in its place, and the
// crash is reported under that code instead of the fault's own.
#pragma once

// Puts a filter in front of the runtime's that leaves an exception which
// cannot be continued unhandled; every other exception gets the runtime's
// answer, as before. Called once at the start of a player. The filter serves
// every thread but the first: the runtime asks its own filter directly about
// what the program's entry point leaves unhandled.
void ReportFaultsThatCannotContinue();
