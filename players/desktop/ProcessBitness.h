// Whether a process runs 32-bit or 64-bit code, which decides the layout of
// the structures we place in its memory.
#pragma once

#include <windows.h>

enum class Bitness { Bits32, Bits64 };

// The bitness of `process`, opened with PROCESS_QUERY_INFORMATION (or the
// limited right). Systems without IsWow64Process are 32-bit throughout.
Bitness BitnessOf(HANDLE process);
