/*
 * Runs the stand-alone player's modeless settings dialog. StandaloneSettingsProc hands
 * WM_INITDIALOG to InitDialog, which records the dialog in PlayerUi, sets the controls from
 * Settings() and replaces texts from the string table. Control commands and the volume slider then
 * go to the shared setting actions. The cancel button hides the dialog instead of destroying it,
 * so ShowStandaloneSettings reuses the one made by CreateStandaloneSettings.
 */
#include "StandaloneSettingsDialog.h"

#include <array>
#include <string>

#include "LanguageTexts.h"
#include "StandaloneResources.h"
#include "desktop/Autorun.h"
#include "desktop/DialogControls.h"
#include "desktop/PlayerActions.h"
#include "desktop/PlayerSettings.h"
#include "desktop/SettingsDialog.h"
#include "ui/WebAddress.h"

namespace {

struct ControlText {
  int control;
  UINT string;
};

// The texts the dialog takes from the string table; the rest stay as the
// dialog resource has them.
constexpr std::array<ControlText, 8> kControlTexts = {{
    {IDC_ZUVEX_DONT_SHOW, IDS_DONT_SHOW},
    {IDC_ZUVEX_SHOW_ICONS, IDS_SHOW_ICONS},
    {IDC_ZUVEX_AUTORUN, IDS_AUTORUN},
    {IDC_ZUVEX_GALLERY, IDS_GET_MORE_WALLPAPERS},
    {IDC_ZUVEX_FAQ, IDS_OPEN_FAQ},
    {IDCANCEL, IDS_HIDE_WINDOW},
    {IDC_ZUVEX_POSITION_LABEL, IDS_PICTURE_POSITION},
    {IDC_ZUVEX_MUTE, IDS_MUTE},
}};

// Three consecutive strings from first on: the entries of a drop-down list.
std::array<std::wstring, 3> ThreeStrings(UINT first) {
  // For example, IDS_PRIORITY_HIGH gives 316, 317, 318 (high, normal, low) and IDS_STRETCH gives
  // 321, 322, 323 (stretch, fit, fill), in the list's order.
  return {LangString(first), LangString(first + 1), LangString(first + 2)};
}

void SetTexts(HWND dialog) {
  SetWindowTextW(dialog, LangString(IDS_SETTINGS_TITLE).c_str());
  for (const ControlText& text : kControlTexts) SetDlgItemTextW(dialog, text.control, LangString(text.string).c_str());
  FillComboBox(dialog, IDC_ZUVEX_PRIORITY, ThreeStrings(IDS_PRIORITY_HIGH), Settings().SleepTime());
  FillComboBox(dialog, IDC_ZUVEX_PICTURE_POSITION, ThreeStrings(IDS_STRETCH), Settings().PicturePosition());
}

void InitDialog(HWND dialog) {
  // WM_INITDIALOG arrives before CreateDialogParamW returns, so the handle is stored here, ahead
  // of the refresh calls below. CreateStandaloneSettings stores it again afterwards.
  PlayerUi().settingsDialog = dialog;
  RefreshDontShow();
  RefreshMute();
  InitVolumeTrackBar(dialog, IDC_ZUVEX_VOLUME, Settings().SoundVolume());
  RefreshIconsVisible();
  CheckDlgButton(dialog, IDC_ZUVEX_AUTORUN, IsAutorunOn() ? BST_CHECKED : BST_UNCHECKED);
  SetTexts(dialog);
}

void OnCommand(HWND dialog, int id, int notification) {
  switch (id) {
    // Hides instead of destroying, so the tray's Settings... command can show the same dialog
    // again.
    case IDCANCEL: ShowWindow(dialog, SW_HIDE); break;
    case IDC_ZUVEX_GALLERY: OpenWebAddress(LangString(IDS_GALLERY_URL)); break;
    case IDC_ZUVEX_FAQ: OpenWebAddress(LangString(IDS_FAQ_URL)); break;
    case IDC_ZUVEX_AUTORUN: SetAutorun(IsChecked(dialog, IDC_ZUVEX_AUTORUN)); break;
    // The box means "don't show", so the stored setting is its inverse.
    case IDC_ZUVEX_DONT_SHOW: SetShowDialogAtStart(!IsChecked(dialog, IDC_ZUVEX_DONT_SHOW)); break;
    case IDC_ZUVEX_MUTE: SetMuted(IsChecked(dialog, IDC_ZUVEX_MUTE)); break;
    case IDC_ZUVEX_SHOW_ICONS: ToggleDesktopIcons(); break;
    case IDC_ZUVEX_PRIORITY:
      // Only a confirmed selection is applied, and its index goes to the setting as it is.
      if (notification == CBN_SELENDOK) SetSleepTime(ComboBoxSelection(dialog, IDC_ZUVEX_PRIORITY));
      break;
    case IDC_ZUVEX_PICTURE_POSITION:
      if (notification == CBN_SELENDOK)
        SetPicturePositionSetting(ComboBoxSelection(dialog, IDC_ZUVEX_PICTURE_POSITION));
      break;
    default: break;
  }
}

}  // namespace

SettingsControlIds StandaloneSettingsControls() {
  SettingsControlIds ids;
  ids.picturePosition = IDC_ZUVEX_PICTURE_POSITION;
  ids.dontShow = IDC_ZUVEX_DONT_SHOW;
  ids.showIcons = IDC_ZUVEX_SHOW_ICONS;
  ids.mute = IDC_ZUVEX_MUTE;
  return ids;
}

HWND CreateStandaloneSettings() {
  // The slider's class is registered first, because the template's controls are made inside
  // CreateDialogParamW.
  RegisterTrackBarClass();
  // With no owner window, the dialog is a top-level window of its own.
  const HWND dialog = CreateDialogParamW(PlayerUi().instance, MAKEINTRESOURCEW(IDD_ZUVEX_SETTINGS), nullptr,
                                         StandaloneSettingsProc, 0);
  PlayerUi().settingsDialog = dialog;
  return dialog;
}

void ShowStandaloneSettings() {
  HWND dialog = CurrentSettingsDialog();
  if (!dialog) dialog = CreateStandaloneSettings();
  if (dialog) ShowWindow(dialog, SW_SHOW);
}

INT_PTR CALLBACK StandaloneSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      // TRUE lets the system give the default control the focus.
      return TRUE;
    case WM_COMMAND:
      OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HSCROLL:
      // Every WM_HSCROLL is taken as a move of the volume slider, whose position is read back.
      SetSoundVolume(TrackBarPosition(dialog, IDC_ZUVEX_VOLUME));
      return TRUE;
    default:
      return FALSE;
  }
}
