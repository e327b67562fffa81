/*
 * Maps the tray menu's WM_COMMAND ids to actions through a table indexed from kFirstPlayerCommand.
 * It also implements the Open command: the file dialog runs inside an OwnedModalBox, and
 * SwitchProject then loads the chosen file through the host. Only after a successful load does
 * SwitchProject apply the stored picture position and volume and record the path.
 */
#include "PlayerCommands.h"

#include <commdlg.h>

#include <array>

#include "BrontaluResources.h"
#include "OwnedModalBox.h"
#include "PlayerActions.h"
#include "PlayerSettings.h"
#include "PlayerUi.h"
#include "SettingsDialog.h"
#include "RegistryUrl.h"

namespace {

void IconSmoothingCommand() { SetIconSmoothing(!Settings().IconSmoothing()); }

using Command = void (*)();

// Indexed by wParam − 40001.
constexpr std::array<Command, kPlayerCommandCount> kCommands = {
    ClosePlayer,                                    // 40001 Exit
    nullptr,                                        //
    [] { OpenRegistryUrl(kHelpUrlValue); },         // 40003 Online Help...
    nullptr,                                        //
    OpenProjectCommand,                             // 40005 Open...
    [] { OpenRegistryUrl(kGalleryUrlValue); },      // 40006 Get more wallpapers
    nullptr,                                        //
    ShowSettingsDialog,                             // 40008 Configuration...
    nullptr,                                        //
    ToggleDesktopIcons,                             // 40010 Show desktop icons
    nullptr,                                        //
    IconSmoothingCommand,                           // 40012 Icon smoothing
    [] { SetPicturePositionSetting(kStretch); },    // 40013 Stretch
    [] { SetPicturePositionSetting(kFit); },        // 40014 Fit
    [] { SetPicturePositionSetting(kFill); },       // 40015 Fill
};

// If ids are added or renumbered in the resources, this fails to compile until kPlayerCommandCount
// matches.
static_assert(ID_PLAYER_FILL - ID_PLAYER_EXIT + 1 == kPlayerCommandCount);

std::optional<std::wstring> AskForProjectFile() {
  std::array<wchar_t, MAX_PATH> file{};
  // The scope lives until the function returns. The owner's top-level window is enabled again even
  // if the player ends while the dialog is open.
  const OwnedModalBox box(PlayerUi().playerWindow);
  OPENFILENAMEW dialog{};
  // The form without the Windows 2000 tail: the plain dialog without places bar.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
  dialog.hwndOwner = box.Owner();
  dialog.lpstrFilter = L"Quillora Files (*.kve)\0*.kve\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = L"Open Media File...";
  dialog.lpstrDefExt = L"*";
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_READONLY;
  // Cancel and a dialog error both give nothing, and OpenProjectCommand then does nothing.
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::wstring(file.data());
}

}  // namespace

bool IsPlayerCommand(WPARAM wParam) {
  // 40001 is index 0 and 40015 is index 14; 40016 and anything below 40001 are not player
  // commands.
  return wParam >= kFirstPlayerCommand && wParam < kFirstPlayerCommand + kPlayerCommandCount;
}

void OnPlayerCommand(int index) {
  if (index < 0 || index >= kPlayerCommandCount) return;
  if (const Command command = kCommands[static_cast<std::size_t>(index)]) command();
}

std::optional<std::wstring> SwitchProject(const std::wstring& path) {
  PlayerUiState& ui = PlayerUi();
  // Without a host the load cannot be tried, so the wrong-format text is returned.
  if (!ui.host) return std::wstring(kWrongFileFormatMessage);
  // A failed load returns before any setting, registry value or path is touched.
  if (auto failure = ui.host->LoadProject(path)) return failure;
  ui.host->SetPicturePosition(static_cast<int>(Settings().PicturePosition()));
  ApplyStoredVolume(*ui.host);
  // The path is written only once the project plays, so the next start never picks up a file that
  // failed to load.
  WriteProjectPath(path);
  ui.projectPath = path;
  RefreshProjectPath();
  return std::nullopt;
}

void OpenProjectCommand() {
  const auto file = AskForProjectFile();
  if (!file) return;
  if (const auto failure = SwitchProject(*file)) ShowPlayerError(*failure);
}
