// A floating option window: a popup dialog made from its template as soon as
// the object exists, owned by the main window, hidden until it is shown. Its
// parameter's invoke toggles it between shown and hidden, and its own buttons
// are handled here rather than passed on to the frame.
#pragma once

#include <windows.h>

#include "MediaDialog.h"
#include "core/MediaParam.h"

// Puts the window's lower-left corner at (x, y) on the screen, keeping its
// size and its place in the Z order; flags go to SetWindowPos as well
// (SWP_SHOWWINDOW shows it too).
void PlaceLowerLeftAt(HWND window, int x, int y, UINT flags = 0);

class AdvancedOptDlg : public MediaDialog, public MediaParam {
 public:
  explicit AdvancedOptDlg(UINT templateId, CWnd* owner = nullptr);

  // Shown when hidden, hidden when shown.
  void Invoke(int arg, MediaControl* source) override;
  void Toggle();
  // Shows the window with its lower-left corner at (x, y) on the screen,
  // keeping its size, in front of the frame.
  void ShowWithLowerLeftAt(int x, int y);
  // Shows the window in front of the frame, without taking the activation.
  void ShowOnTop();
  bool IsShown() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }

 protected:
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
};
