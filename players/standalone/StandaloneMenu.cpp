/*
 * Builds the tray icon and tray menu from the program's language resources and turns the menu's
 * WM_COMMAND ids into player actions through a table indexed from the first command id. The range
 * check and the static_assert keep the table, the command count and the resource ids in step.
 */
#include "StandaloneMenu.h"

#include <array>

#include "LanguageTexts.h"
#include "StandaloneResources.h"
#include "StandaloneSettingsDialog.h"
#include "desktop/PlayerActions.h"
#include "desktop/PlayerSettings.h"
#include "desktop/PlayerUi.h"
#include "ui/WebAddress.h"

namespace {

using Command = void (*)();

// Indexed by wParam − 40001.
constexpr std::array<Command, kMenuCommandCount> kCommands = {
    ClosePlayer,                                                   // 40001 Exit
    nullptr,                                                       //
    nullptr,                                                       //
    nullptr,                                                       //
    nullptr,                                                       //
    [] { OpenWebAddress(LangString(IDS_GALLERY_URL)); },           // 40006 Get more wallpapers
    nullptr,                                                       //
    ShowStandaloneSettings,                                        // 40008 Settings...
    ToggleDesktopIcons,                                            // 40009 Show desktop icons
    [] { SetMuted(!Settings().Muted()); },                         // 40010 (mute, no menu item)
    nullptr,                                                       //
    [] { SetIconSmoothing(!Settings().IconSmoothing()); },         // 40012 Icon smoothing
    nullptr,                                                       //
    [] { SetPicturePositionSetting(kStretch); },                   // 40014 Stretch
    [] { SetPicturePositionSetting(kFit); },                       // 40015 Fit
    [] { SetPicturePositionSetting(kFill); },                      // 40016 Fill
};

// Fails the build when ID_ZUVEX_EXIT through ID_ZUVEX_FILL no longer spans kMenuCommandCount ids,
// which would shift every table entry against its id.
static_assert(ID_ZUVEX_FILL - ID_ZUVEX_EXIT + 1 == kMenuCommandCount);

}  // namespace

void AddStandaloneTrayIcon() {
  AddTrayIconWithBalloon(LangString(IDS_TRAY_BALLOON_TITLE), LangString(IDS_TRAY_BALLOON_TEXT));
}

TrayMenu StandaloneTrayMenu() {
  return TrayMenu(LoadLangMenu(PlayerUi().instance, ProgramLanguage(), IDM_ZUVEX_TRAY), kStandaloneTrayLayout);
}

void ShowStandaloneTrayMenu(LPARAM mouseMessage) {
  if (OpensTrayMenu(mouseMessage)) TrackTrayMenu(StandaloneTrayMenu());
}

void OnPlayerMenuCommand(WPARAM command) {
  // The whole wParam is compared, so a command with a nonzero high word falls outside 40001..40016
  // and does nothing. For example, 40014 runs index 13, Stretch.
  if (command < kFirstMenuCommand || command >= kFirstMenuCommand + kMenuCommandCount) return;
  // The table's gaps are null and are skipped.
  if (const Command run = kCommands[command - kFirstMenuCommand]) run();
}
