/*
 * Binds dialog controls to media parameters as buttons, and holds the click handling of the value
 * buttons and the font button. Each Bind function wraps the control of an id, binds it to its
 * parameter only when the wrap succeeded, and then sets what that button needs (argument, value or
 * icon). A null wrap is passed back with nothing else done.
 */
#include "ButtonMediaControls.h"

#include "MediaDialog.h"
#include "PageBuilders.h"

void ValueButton::OnParamChanged(MediaControl* /*source*/) {
  // Refreshes only the pressed look; a switch whose value is 5 still shows pressed, since
  // PressedAt tests for nonzero.
  if (param && m_hWnd) SetPressed(PressedAt(param->Value()));
}

bool ValueButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!IsButtonClick(message, wParam)) return CXButtonXP::OnChildNotify(message, wParam, lParam, result);
  // The look follows only a change that SetValue accepted, read back from the parameter: a switch
  // at 0 becomes 1 and shows pressed. Returning false lets the click go on to the dialog.
  if (param && param->SetValue(ValueAfterClick(param->Value()), this)) SetPressed(PressedAt(param->Value()));
  return false;
}

bool FontMediaCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!IsButtonClick(message, wParam)) return CXButtonXP::OnChildNotify(message, wParam, lParam, result);
  if (param) param->Choose(this);
  return false;
}

namespace {

template <class W, class P>
W* BindButtonControl(MediaDialog& dialog, int id, P& param) {
  W* button = dialog.WrapControl<W>(id);
  if (button) BindControl(param, *button);
  return button;
}

}  // namespace

IconButtonMediaCtrl* BindIconButton(MediaDialog& dialog, int id, MediaParam& param, int argument, int icon) {
  auto* button = BindButtonControl<IconButtonMediaCtrl>(dialog, id, param);
  if (!button) return nullptr;
  button->argument = argument;
  button->SetIcon(static_cast<UINT>(icon), CXButtonXP::IconSide::Right).SetToolbarStyle(true);
  return button;
}

void BindListButtons(MediaDialog& dialog, MediaParam& list, int addIcon) {
  struct ListButton {
    int id, command, icon;
  };
  // The add button's icon comes from the caller; the remove, up and down buttons keep fixed icons.
  const ListButton buttons[] = {{1015, -1, addIcon}, {1016, -2, 133}, {1031, -3, 135}, {1032, -4, 136}};
  for (const ListButton& button : buttons) BindIconButton(dialog, button.id, list, button.command, button.icon);
}

ButtonMediaCtrl* BindButton(MediaDialog& dialog, int id, MediaParam& param, int argument) {
  auto* button = BindButtonControl<ButtonMediaCtrl>(dialog, id, param);
  if (button) button->argument = argument;
  return button;
}

TabButtonMediaCtrl* BindTabButton(MediaDialog& page, int id, MediaParamTB<int>& param, int value) {
  auto* button = page.WrapControl<TabButtonMediaCtrl>(id);
  if (!button) return nullptr;
  button->value = value;  // before the refresh that draws the look
  BindControl(param, *button);
  return button;
}

SwitchButtonMediaCtrl* BindSwitchButton(MediaDialog& dialog, MediaParamTB<int>& param) {
  auto* button = BindButtonControl<SwitchButtonMediaCtrl>(dialog, kSwitchButtonId, param);
  if (button) button->SetIcon(static_cast<UINT>(kSwitchButtonIcon));
  return button;
}

void BindSliderSpinEdit(MediaDialog& page, int spinId, int maximum, int sliderId, int editId,
                        MediaParamTB<unsigned int>& param, int minimum) {
  // The arguments come in a different order here (spin, maximum, slider, edit) from the one
  // SharedRangeRow takes (edit, spin, slider, minimum, maximum).
  BindRow(page, SharedRangeRow(editId, spinId, sliderId, minimum, maximum), param);
}
