// The project that a stand-alone player plays: a whole project file, byte for
// byte, stored in the program's own resources as type "KQB", name 107 (the
// editor's export writes it into a copy of the template, in language 1033;
// any language is read).
#pragma once

#include <windows.h>

#include "desktop/PlayerProject.h"

inline constexpr wchar_t kEmbeddedProjectType[] = L"KQB";
inline constexpr int kEmbeddedProjectId = 107;

// The project embedded in module (the program's own, or a copy mapped as
// data). Throws kProjectOpenError when there is no such resource or it is
// empty, and the stream's QN_StreamError when it is too short or damaged (the
// template's one-byte placeholder among them). The magic string is read and
// skipped, not compared: the export writes only current projects.
PlayerProject ReadEmbeddedProject(HMODULE module);
