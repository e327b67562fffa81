// The system's common dialogs, owned by the active window.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>

// The screen-font dialog, started at font; on OK font holds the choice.
bool RunFontDialog(LOGFONTW& font);

// The open-file dialog (hide read-only, overwrite prompt, plus extraFlags).
// filter: pairs of shown name and pattern, each ended by a NUL, the list by
// another. The choice is written into buffer; false when cancelled.
bool RunOpenFileDialog(std::wstring_view filter, std::span<wchar_t> buffer, DWORD extraFlags);
