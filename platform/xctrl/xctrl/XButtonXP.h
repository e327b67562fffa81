// The X-controls kit's themed button, as far as the editor uses it: an
// owner-drawn push button with an icon left or right of its text, a flat
// toolbar look (an edge only while the mouse is over it or it is pressed),
// and a checked ("pressed") look that stays until it is cleared.
//
// The button draws itself when its parent reflects WM_DRAWITEM to it, so its
// parent must be a permanent CWnd (a CDialog, a dialog bar, a frame).
#pragma once

#include "mfc/Controls.h"

class CXButtonXP : public CButton {
 public:
  enum IconAlignment { iconLeft, iconRight };

  CXButtonXP() = default;
  ~CXButtonXP() override;

  bool Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // An icon resource of the program, at its own size; 0 removes the icon.
  CXButtonXP& SetIcon(UINT iconId, IconAlignment alignment = iconLeft);
  // An icon the caller keeps; nullptr removes the icon.
  CXButtonXP& SetIcon(HICON icon, IconAlignment alignment = iconLeft);
  CXButtonXP& SetToolbarButton(bool flat);
  bool IsToolbarButton() const { return flat_; }
  // The checked look: drawn pressed while set.
  CXButtonXP& SetCheck(bool pressed);
  bool GetCheck() const { return pressed_; }

  void PreSubclassWindow() override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void DrawItem(const DRAWITEMSTRUCT& item);

 private:
  void DrawFace(HDC dc, const RECT& rect, bool down) const;
  void ReleaseOwnIcon();
  void Redraw() { if (m_hWnd) Invalidate(false); }

  HICON icon_ = nullptr;
  bool ownIcon_ = false;
  SIZE iconSize_{0, 0};
  IconAlignment alignment_ = iconLeft;
  bool flat_ = false;
  bool pressed_ = false;
  bool hot_ = false;
};
