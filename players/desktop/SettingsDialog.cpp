/*
 * Creates and drives the modeless start dialog, either the preview or the settings dialog, and
 * keeps it in PlayerUi().settingsDialog. On WM_INITDIALOG the settings dialog fills its controls
 * from Settings(), and every later command or slider move goes to a player action. The Refresh
 * functions push later state changes back into whichever controls still exist, and do nothing
 * while the dialog is gone.
 */
#include "SettingsDialog.h"

#include <commctrl.h>

#include <array>
#include <string>

#include "Autorun.h"
#include "BrontaluResources.h"
#include "DialogControls.h"
#include "PlayerActions.h"
#include "PlayerCommands.h"
#include "PlayerSettings.h"
#include "PlayerUi.h"
#include "RegistryUrl.h"

namespace {

const std::array<std::wstring, 3> kPriorityNames = {L"High", L"Normal", L"Low"};
const std::array<std::wstring, 3> kPositionNames = {L"Stretch", L"Fit", L"Fill"};
// The trackbar's position is mirrored against the volume: volume 30 is placed at position 70, and
// OnVolumeSlider turns position 70 back into 30.
constexpr int kVolumeTop = 100;  // the slider's top is full volume

const SettingsControlIds& Ids() { return PlayerUi().settingsControls; }

// Nothing happens while no settings dialog exists or the id is 0, since GetSettingsControl then
// gives null.
void SetCheck(int id, bool checked) {
  if (HWND box = GetSettingsControl(id)) SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void InitSettingsDialog(HWND dialog) {
  // Stored here because CreateDialogParamW has not yet returned at WM_INITDIALOG, and the Refresh
  // calls below find their controls through this handle.
  PlayerUi().settingsDialog = dialog;
  RefreshIconSmoothing();
  RefreshDontShow();
  RefreshProjectPath();
  // The selection passed is the setting's own value, so the order of the names is the order of the
  // values that the setting takes.
  FillComboBox(dialog, IDC_PRIORITY, kPriorityNames, Settings().SleepTime());
  FillComboBox(dialog, IDC_PICTURE_POSITION, kPositionNames, Settings().PicturePosition());
  SetCheck(IDC_MUTE, Settings().Muted());
  InitVolumeTrackBar(dialog, IDC_VOLUME, kVolumeTop - Settings().SoundVolume());
  RefreshIconsVisible();
  SetCheck(IDC_AUTORUN, IsAutorunOn());
}

void OnSettingsCommand(HWND dialog, int id, int notification) {
  switch (id) {
    case IDCANCEL: ShowWindow(dialog, SW_HIDE); break;
    case IDC_GALLERY: OpenRegistryUrl(kGalleryUrlValue); break;
    case IDC_ONLINE_HELP: OpenRegistryUrl(kHelpUrlValue); break;
    case IDC_AUTORUN: SetAutorun(IsChecked(dialog, IDC_AUTORUN)); break;
    // The box means "don't show", so its checked state is inverted before it is stored.
    case IDC_DONT_SHOW: SetShowDialogAtStart(!IsChecked(dialog, IDC_DONT_SHOW)); break;
    case IDC_OPEN: OpenProjectCommand(); break;
    case IDC_EXIT: ClosePlayer(); break;
    case IDC_SHOW_ICONS: ToggleDesktopIcons(); break;
    case IDC_MUTE: SetMuted(IsChecked(dialog, IDC_MUTE)); break;
    case IDC_ICON_SMOOTHING: SetIconSmoothing(IsChecked(dialog, IDC_ICON_SMOOTHING)); break;
    case IDC_PRIORITY:
      // Only a confirmed choice (CBN_SELENDOK) changes the setting, not every move through the
      // open list.
      if (notification == CBN_SELENDOK) SetSleepTime(ComboBoxSelection(dialog, IDC_PRIORITY));
      break;
    case IDC_PICTURE_POSITION:
      if (notification == CBN_SELENDOK) SetPicturePositionSetting(ComboBoxSelection(dialog, IDC_PICTURE_POSITION));
      break;
    default: break;
  }
}

void OnVolumeSlider(HWND dialog) {
  SetSoundVolume(kVolumeTop - TrackBarPosition(dialog, IDC_VOLUME));
}

HWND CreateStartDialog(int id, DLGPROC procedure) {
  return CreateDialogParamW(PlayerUi().instance, MAKEINTRESOURCEW(id), nullptr, procedure, 0);
}

}  // namespace

void ShowStartDialog(bool force) {
  PlayerUiState& ui = PlayerUi();
  HWND dialog = nullptr;
  // Preview mode wins over both the show-dialog flag and force.
  if (ui.preview) {
    dialog = CreateStartDialog(IDD_PREVIEW, PreviewDialogProc);
  } else if (ui.showDialog || force) {
    // Registered before the dialog is made, because the settings dialog holds the volume trackbar.
    RegisterTrackBarClass();
    dialog = CreateStartDialog(IDD_SETTINGS, SettingsDialogProc);
  } else {
    return;
  }
  // Null when creation failed, which CurrentSettingsDialog then reports as no dialog.
  ui.settingsDialog = dialog;
  if (dialog) ShowWindow(dialog, SW_SHOW);
}

void ShowSettingsDialog() {
  if (HWND dialog = CurrentSettingsDialog()) {
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
  } else {
    ShowStartDialog(true);
  }
}

HWND CurrentSettingsDialog() {
  const HWND dialog = PlayerUi().settingsDialog;
  // A stored handle whose window has since been destroyed counts as no dialog.
  return dialog && IsWindow(dialog) ? dialog : nullptr;
}

HWND GetSettingsControl(int id) {
  if (id == 0) return nullptr;
  const HWND dialog = CurrentSettingsDialog();
  return dialog ? GetDlgItem(dialog, id) : nullptr;
}

void RefreshPicturePosition() {
  if (HWND combo = GetSettingsControl(Ids().picturePosition))
    SendMessageW(combo, CB_SETCURSEL, Settings().PicturePosition(), 0);
}

void RefreshIconSmoothing() { SetCheck(Ids().iconSmoothing, Settings().IconSmoothing()); }

void RefreshDontShow() { SetCheck(Ids().dontShow, !PlayerUi().showDialog); }

void RefreshProjectPath() {
  if (HWND text = GetSettingsControl(Ids().projectPath)) SetWindowTextW(text, PlayerUi().projectPath.c_str());
}

void RefreshIconsVisible() {
  const PlayerHost* host = PlayerUi().host;
  SetCheck(Ids().showIcons, host && host->AreIconsVisible());
}

void RefreshMute() { SetCheck(Ids().mute, Settings().Muted()); }

INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitSettingsDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      OnSettingsCommand(dialog, LOWORD(wParam), HIWORD(wParam));
      return FALSE;
    case WM_VSCROLL:
      OnVolumeSlider(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK PreviewDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  // The exit button and Escape both close the whole player, not only the dialog.
  if (message == WM_COMMAND && (LOWORD(wParam) == IDC_EXIT_PREVIEW || LOWORD(wParam) == IDCANCEL)) ClosePlayer();
  return FALSE;
}
