/*
 * Thin wrappers that send the standard Win32 messages to a dialog's check boxes, combo boxes and
 * track bars by control id, so both settings dialogs fill and read them the same way.
 */
#include "DialogControls.h"

#include <commctrl.h>

namespace {

constexpr int kVolumeRange = 100;

}  // namespace

void RegisterTrackBarClass() {
  // A function-local static runs the registration once, on the first call, and C++ makes that
  // initialisation thread-safe; later calls do nothing.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
}

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void FillComboBox(HWND dialog, int id, std::span<const std::wstring> names, DWORD selected) {
  SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
  for (const std::wstring& name : names)
    SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, selected, 0);
}

DWORD ComboBoxSelection(HWND dialog, int id) {
  const LRESULT index = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected, which maps to index 0.
  return index < 0 ? 0 : static_cast<DWORD>(index);
}

void InitVolumeTrackBar(HWND dialog, int id, int position) {
  const HWND slider = GetDlgItem(dialog, id);
  SendMessageW(slider, TBM_SETTICFREQ, 10, 0);
  SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, kVolumeRange));
  SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

int TrackBarPosition(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
}
