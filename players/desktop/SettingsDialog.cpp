#include "SettingsDialog.h"

#include <commctrl.h>

#include <array>

#include "Autorun.h"
#include "BrontaluResources.h"
#include "PlayerActions.h"
#include "PlayerCommands.h"
#include "PlayerSettings.h"
#include "PlayerUi.h"
#include "WebAddress.h"

namespace {

constexpr std::array kPriorityNames = {L"High", L"Normal", L"Low"};
constexpr std::array kPositionNames = {L"Stretch", L"Fit", L"Fill"};
constexpr int kVolumeTop = 100;  // the slider's top is full volume

// The track bar lives in the common controls library, which must register its
// classes before a dialog that holds one is made.
void RegisterCommonControls() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
}

HWND SettingsDialog() {
  const HWND dialog = PlayerUi().settingsDialog;
  return dialog && IsWindow(dialog) ? dialog : nullptr;
}

void SetCheck(int id, bool checked) {
  if (HWND box = GetSettingsControl(id)) SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

template <std::size_t N>
void FillCombo(HWND dialog, int id, const std::array<const wchar_t*, N>& names, DWORD selected) {
  for (const wchar_t* name : names) SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, selected, 0);
}

DWORD ComboSelection(HWND dialog, int id) {
  const LRESULT index = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
  return index < 0 ? 0 : static_cast<DWORD>(index);
}

void InitVolumeSlider(HWND dialog) {
  const HWND slider = GetDlgItem(dialog, IDC_VOLUME);
  SendMessageW(slider, TBM_SETTICFREQ, 10, 0);
  SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, kVolumeTop));
  SendMessageW(slider, TBM_SETPOS, TRUE, kVolumeTop - Settings().SoundVolume());
}

void InitSettingsDialog(HWND dialog) {
  PlayerUi().settingsDialog = dialog;
  RefreshIconSmoothing();
  RefreshDontShow();
  RefreshProjectPath();
  FillCombo(dialog, IDC_PRIORITY, kPriorityNames, Settings().SleepTime());
  FillCombo(dialog, IDC_PICTURE_POSITION, kPositionNames, Settings().PicturePosition());
  SetCheck(IDC_MUTE, Settings().Muted());
  InitVolumeSlider(dialog);
  RefreshIconsVisible();
  SetCheck(IDC_AUTORUN, IsAutorunOn());
}

void OnSettingsCommand(HWND dialog, int id, int notification) {
  switch (id) {
    case IDCANCEL: ShowWindow(dialog, SW_HIDE); break;
    case IDC_GALLERY: OpenRegistryUrl(kGalleryUrlValue); break;
    case IDC_ONLINE_HELP: OpenRegistryUrl(kHelpUrlValue); break;
    case IDC_AUTORUN: SetAutorun(IsChecked(dialog, IDC_AUTORUN)); break;
    case IDC_DONT_SHOW: SetShowDialogAtStart(!IsChecked(dialog, IDC_DONT_SHOW)); break;
    case IDC_OPEN: OpenProjectCommand(); break;
    case IDC_EXIT: ClosePlayer(); break;
    case IDC_SHOW_ICONS: ToggleDesktopIcons(); break;
    case IDC_MUTE: SetMuted(IsChecked(dialog, IDC_MUTE)); break;
    case IDC_ICON_SMOOTHING: SetIconSmoothing(IsChecked(dialog, IDC_ICON_SMOOTHING)); break;
    case IDC_PRIORITY:
      if (notification == CBN_SELENDOK) SetSleepTime(ComboSelection(dialog, IDC_PRIORITY));
      break;
    case IDC_PICTURE_POSITION:
      if (notification == CBN_SELENDOK) SetPicturePositionSetting(ComboSelection(dialog, IDC_PICTURE_POSITION));
      break;
    default: break;
  }
}

void OnVolumeSlider(HWND dialog) {
  const auto position = static_cast<int>(SendDlgItemMessageW(dialog, IDC_VOLUME, TBM_GETPOS, 0, 0));
  SetSoundVolume(kVolumeTop - position);
}

HWND CreateStartDialog(int id, DLGPROC procedure) {
  return CreateDialogParamW(PlayerUi().instance, MAKEINTRESOURCEW(id), nullptr, procedure, 0);
}

}  // namespace

void ShowStartDialog(bool force) {
  PlayerUiState& ui = PlayerUi();
  HWND dialog = nullptr;
  if (ui.preview) {
    dialog = CreateStartDialog(IDD_PREVIEW, PreviewDialogProc);
  } else if (ui.showDialog || force) {
    RegisterCommonControls();
    dialog = CreateStartDialog(IDD_SETTINGS, SettingsDialogProc);
  } else {
    return;
  }
  ui.settingsDialog = dialog;
  if (dialog) ShowWindow(dialog, SW_SHOW);
}

void ShowSettingsDialog() {
  if (HWND dialog = SettingsDialog()) {
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
  } else {
    ShowStartDialog(true);
  }
}

HWND GetSettingsControl(int id) {
  const HWND dialog = SettingsDialog();
  return dialog ? GetDlgItem(dialog, id) : nullptr;
}

void RefreshPicturePosition() {
  if (HWND combo = GetSettingsControl(IDC_PICTURE_POSITION))
    SendMessageW(combo, CB_SETCURSEL, Settings().PicturePosition(), 0);
}

void RefreshIconSmoothing() { SetCheck(IDC_ICON_SMOOTHING, Settings().IconSmoothing()); }

void RefreshDontShow() { SetCheck(IDC_DONT_SHOW, !PlayerUi().showDialog); }

void RefreshProjectPath() {
  if (HWND text = GetSettingsControl(IDC_PROJECT_PATH)) SetWindowTextW(text, PlayerUi().projectPath.c_str());
}

void RefreshIconsVisible() {
  const PlayerHost* host = PlayerUi().host;
  SetCheck(IDC_SHOW_ICONS, host && host->AreIconsVisible());
}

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
  if (message == WM_COMMAND && (LOWORD(wParam) == IDC_EXIT_PREVIEW || LOWORD(wParam) == IDCANCEL)) ClosePlayer();
  return FALSE;
}
