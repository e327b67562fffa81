// CXButtonXP: a push button that draws itself (owner-drawn) with an optional
// icon left or right of its text, in one of two looks: a raised push button,
// or the flat toolbar look (no border until the mouse is over it). A
// "pressed" look shows a checked state that stays after the click, for tab
// and switch buttons. Disabled buttons draw a grey icon and grey text. A tool
// tip is made on first use of SetTooltipText.
//
// It attaches to a dialog's button (SubclassDlgItem, DDX_Control) or creates
// one (Create); either way the window becomes BS_OWNERDRAW and keeps being a
// push button for the dialog manager (default-button handling, Enter). The
// drawing arrives through the parent's WM_DRAWITEM, which the framework
// reflects to this object, so the parent must be a framework window.
#pragma once

#include <windows.h>

#include <string>

#include "mfc/Controls.h"

class CXButtonXP : public CButton {
 public:
  enum class IconSide { Left, Right };

  // Side of an icon's square in the button, in pixels.
  static constexpr int kIconSize = 16;

  CXButtonXP() = default;
  ~CXButtonXP() override;
  CXButtonXP(const CXButtonXP&) = delete;
  CXButtonXP& operator=(const CXButtonXP&) = delete;

  // An icon of the program's resources; the button owns the loaded icon. An
  // id that does not load leaves the button without an icon.
  CXButtonXP& SetIcon(UINT iconId, IconSide side = IconSide::Left);
  // An icon that the caller keeps alive while the button shows it.
  CXButtonXP& SetIcon(HICON icon, IconSide side = IconSide::Left);
  HICON GetIcon() const { return icon_; }
  CXButtonXP& SetIconSide(IconSide side);
  IconSide GetIconSide() const { return side_; }

  // true: the flat toolbar look; false: the raised push-button look.
  CXButtonXP& SetToolbarStyle(bool flat);
  bool GetToolbarStyle() const { return flat_; }

  // The checked look, kept until changed (BM_SETCHECK sets it too).
  CXButtonXP& SetPressed(bool pressed);
  bool IsPressed() const { return pressed_; }

  CXButtonXP& SetTooltipText(const std::wstring& text);
  std::wstring GetTooltipText() const { return tipText_; }

  // The dialog's default button (it has lost BS_DEFPUSHBUTTON to
  // BS_OWNERDRAW, so the button remembers it).
  bool IsDefault() const { return default_; }

 protected:
  void PreSubclassWindow() override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void DrawItem(const DRAWITEMSTRUCT& item);

 private:
  void ReleaseOwnedIcon();
  void TrackHover();
  void Redraw();

  HICON icon_ = nullptr;
  bool ownsIcon_ = false;
  IconSide side_ = IconSide::Left;
  bool flat_ = false;
  bool pressed_ = false;
  bool default_ = false;
  bool hover_ = false;
  std::wstring tipText_;
  CToolTipCtrl tip_;
};
