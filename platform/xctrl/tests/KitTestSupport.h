// Shared scaffolding of the kit's tests: a framework host window, controls'
// pixels read back through WM_PRINTCLIENT, a solid-colour icon, and a timer
// that answers a modal dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "mfc/Wnd.h"

// A visible popup that the framework owns, so that its children's
// notifications are reflected to their wrappers. WM_CTLCOLORSTATIC gets the
// brush of kStaticBackground.
class KitHost : public CWnd {
 public:
  static constexpr COLORREF kStaticBackground = RGB(0, 160, 0);
  KitHost();
  ~KitHost() override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT ctlColorMessage) override;

 private:
  HBRUSH brush_;
};

// The client area of a window as drawn for WM_PRINTCLIENT.
class Pixels {
 public:
  explicit Pixels(HWND window);
  int Width() const { return width_; }
  int Height() const { return height_; }
  COLORREF At(int x, int y) const;
  // Pixels matching a colour (within tolerance per channel) and their mean x.
  int Count(const std::function<bool(COLORREF)>& match) const;
  double MeanX(const std::function<bool(COLORREF)>& match) const;
  // The smallest x and y of a matching pixel (-1, -1 when none).
  POINT First(const std::function<bool(COLORREF)>& match) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> rgb_;
};

std::function<bool(COLORREF)> Near(COLORREF color, int tolerance = 0);
std::function<bool(COLORREF)> Dark();

// The next modal dialog of this thread is answered with the button id, as
// if the user pressed it.
void AnswerNextDialog(UINT button);

// A 16 x 16 icon of one colour; destroyed by the holder.
class SolidIcon {
 public:
  explicit SolidIcon(COLORREF color);
  ~SolidIcon() { DestroyIcon(icon_); }
  SolidIcon(const SolidIcon&) = delete;
  SolidIcon& operator=(const SolidIcon&) = delete;
  operator HICON() const { return icon_; }

 private:
  HICON icon_;
};
