// The buttons of the property pages and panels. A command button (plain or
// themed with an icon) calls its parameter's invoke with its argument: a list
// command (-1 add, -2 remove, -3 up, -4 down), a page index, a dialog. A tab
// button sets an integer to its own value and looks pressed while the value
// is its own; a switch button toggles 0 and 1 and looks pressed while on. The
// font button runs the font dialog on its font.
//
// A click acts first and then goes on to the dialog (and so to the frame's
// command table). A click may rebuild the page that holds the button, so
// nothing of the button is touched after its parameter has acted.
#pragma once

#include <windows.h>

#include "ChoiceMediaControls.h"
#include "core/FontMediaParam.h"
#include "core/MediaParamT.h"
#include "mfc/Controls.h"
#include "xctrl/XButtonXP.h"

class MediaDialog;

template <class ButtonBase>
class InvokingButton : public ButtonBase, public MediaControlT<MediaParam> {
 public:
  using ParamType = MediaParam;

  void OnParamChanged(MediaControl* /*source*/) override {}
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (!IsButtonClick(message, wParam)) return ButtonBase::OnChildNotify(message, wParam, lParam, result);
    if (param) param->Invoke(argument, this);
    return false;
  }

  int argument = 0;
};

class ButtonMediaCtrl final : public InvokingButton<CButton> {};
class IconButtonMediaCtrl final : public InvokingButton<CXButtonXP> {};

// The themed buttons that show an integer value by their pressed look.
class ValueButton : public CXButtonXP, public MediaControlT<MediaParamTB<int>> {
 public:
  using ParamType = MediaParamTB<int>;

  void OnParamChanged(MediaControl* source) override;
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  virtual int ValueAfterClick(int value) const = 0;
  virtual bool PressedAt(int value) const = 0;
};

class TabButtonMediaCtrl final : public ValueButton {
 public:
  int value = 0;

 private:
  int ValueAfterClick(int) const override { return value; }
  bool PressedAt(int current) const override { return current == value; }
};

class SwitchButtonMediaCtrl final : public ValueButton {
 private:
  int ValueAfterClick(int current) const override { return current == 0 ? 1 : 0; }
  bool PressedAt(int current) const override { return current != 0; }
};

class FontMediaCtrl final : public CXButtonXP, public MediaControlT<FontMediaParam> {
 public:
  using ParamType = FontMediaParam;

  void OnParamChanged(MediaControl* /*source*/) override {}
  bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// The switch button of a page and its icon.
inline constexpr int kSwitchButtonId = 1143;
inline constexpr int kSwitchButtonIcon = 242;

// Command button id of dialog with icon right of its text, in the flat
// toolbar look. Each returns the button (reused when the control already is
// one), or null when the dialog lacks the control.
IconButtonMediaCtrl* BindIconButton(MediaDialog& dialog, int id, MediaParam& param, int argument, int icon);
ButtonMediaCtrl* BindButton(MediaDialog& dialog, int id, MediaParam& param, int argument);
TabButtonMediaCtrl* BindTabButton(MediaDialog& page, int id, MediaParamTB<int>& param, int value);
SwitchButtonMediaCtrl* BindSwitchButton(MediaDialog& dialog, MediaParamTB<int>& param);

// The add, remove, move-up and move-down buttons of a list panel (1015,
// 1016, 1031, 1032) as icon buttons invoking the list's commands (-1 to -4);
// only the add button's icon differs from list to list.
void BindListButtons(MediaDialog& dialog, MediaParam& list, int addIcon);

// A spin, a slider and an unsigned edit over one value: spin and slider
// ranges minimum..maximum.
void BindSliderSpinEdit(MediaDialog& page, int spinId, int maximum, int sliderId, int editId,
                        MediaParamTB<unsigned int>& param, int minimum);
