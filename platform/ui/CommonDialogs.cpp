/*
 * Thin wrappers that run the system font and open-file dialogs, owned by the active window. Each
 * returns true only when the user confirms.
 */
#include "ui/CommonDialogs.h"

#include <commdlg.h>

bool RunFontDialog(LOGFONTW& font) {
  CHOOSEFONTW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpLogFont = &font;
  // The dialog starts at the caller's font and overwrites it in place with the choice.
  dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
  return ChooseFontW(&dialog) != FALSE;
}

bool RunOpenFileDialog(std::wstring_view filter, std::span<wchar_t> buffer, DWORD extraFlags) {
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.data();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  // nMaxFile counts characters, the span's element count.
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | extraFlags;
  return GetOpenFileNameW(&dialog) != FALSE;
}
