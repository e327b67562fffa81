// Where the running program lies.
#pragma once

#include <string>

// The full path of the running program, whatever its length; empty when the
// system cannot tell.
std::wstring ProgramPath();

// The folder of the running program, with its trailing separator.
std::wstring ProgramFolder();
