// The stand-alone player's settings dialog, tray menu and menu commands as a
// user meets them: texts in the program's language, the shared registry values
// they write (read back through the registry API), the player they drive (a
// stand-in here), and the dialog and menu following each other.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "LanguageTexts.h"
#include "PlayerRegistryValues.h"
#include "PlayerStandIns.h"
#include "StandaloneMenu.h"
#include "StandaloneResources.h"
#include "StandaloneSettingsDialog.h"
#include "desktop/Autorun.h"
#include "desktop/PlayerSettings.h"
#include "desktop/PlayerUi.h"
#include "ui/WebAddress.h"

namespace {

// Per-user Run key. The tests read and delete the autorun value directly to see what the dialog
// wrote.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The player settings and the start-with-Windows value.
void DeleteSettingsAndAutorun() {
  DeleteStoredSettings();
  // The result is ignored, so an absent value is not a failure, and this can run both before and
  // after each test.
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kAutorunValue);
}

// With null buffers RegGetValueW only checks for a string (REG_SZ) value. If the value is absent
// or of another type, the call returns a non-success code.
bool RunValueExists() {
  return RegGetValueW(HKEY_CURRENT_USER, kRunKey, kAutorunValue, RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}


// Reads up to 299 characters. A failed read leaves the zeroed buffer, which gives an empty string.
std::wstring TextOf(HWND window) {
  wchar_t text[300] = {};
  GetWindowTextW(window, text, 300);
  return text;
}

// What the opened dialog's controls show.
struct ShownSettings {
  LRESULT volume;
  bool mute;
  LRESULT priority;
  LRESULT picturePosition;
  bool autorun;
  bool dontShow;
  bool showIcons;
};

class StandaloneSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteSettingsAndAutorun();
    Settings().Forget();
    window_ = StandInPlayerUi(host_);
    ASSERT_NE(window_, nullptr);
    // The shared player UI is given the stand-alone dialog's controls before any test opens a
    // dialog.
    PlayerUi().settingsControls = StandaloneSettingsControls();
    SetProgramLanguage(kEnglishLanguage);
  }

  void TearDown() override {
    EndStandInPlayerUi(window_);
    SetProgramLanguage(kEnglishLanguage);
    DeleteSettingsAndAutorun();
    Settings().Forget();
  }

  // Records the dialog so the helpers below address it. Without Open, dialog_ stays null and
  // GetDlgItem finds no controls.
  HWND Open() {
    dialog_ = CreateStandaloneSettings();
    return dialog_;
  }
  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void Click(int id) const { SendMessageW(Control(id), BM_CLICK, 0, 0); }
  LRESULT Selection(int id) const { return SendMessageW(Control(id), CB_GETCURSEL, 0, 0); }

  // Returns the combo box entries in list order. For a missing control the count is 0 and the list
  // is empty.
  std::vector<std::wstring> Entries(int id) const {
    std::vector<std::wstring> entries;
    const auto count = SendMessageW(Control(id), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t text[64] = {};
      SendMessageW(Control(id), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.emplace_back(text);
    }
    return entries;
  }

  // CB_SETCURSEL sends no notification, so the CBN_SELENDOK that a user's choice would produce is
  // sent to the dialog by hand, with the control handle as lParam as a real notification carries.
  void Choose(int id, int index) const {
    SendMessageW(Control(id), CB_SETCURSEL, index, 0);
    SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(Control(id)));
  }

  // The slider is not inverted: its position is the volume.
  void ExpectShown(const ShownSettings& expected) const {
    EXPECT_EQ(SendMessageW(Control(IDC_ZUVEX_VOLUME), TBM_GETPOS, 0, 0), expected.volume);
    EXPECT_EQ(Checked(IDC_ZUVEX_MUTE), expected.mute);
    EXPECT_EQ(Selection(IDC_ZUVEX_PRIORITY), expected.priority);
    EXPECT_EQ(Selection(IDC_ZUVEX_PICTURE_POSITION), expected.picturePosition);
    EXPECT_EQ(Checked(IDC_ZUVEX_AUTORUN), expected.autorun);
    EXPECT_EQ(Checked(IDC_ZUVEX_DONT_SHOW), expected.dontShow);
    EXPECT_EQ(Checked(IDC_ZUVEX_SHOW_ICONS), expected.showIcons);
  }

  // TBM_SETPOS does not notify the parent, so the WM_HSCROLL with TB_ENDTRACK that ends a user's
  // drag is sent to the dialog to make it act on the new position.
  void MoveVolumeSlider(int position) const {
    SendMessageW(Control(IDC_ZUVEX_VOLUME), TBM_SETPOS, TRUE, position);
    SendMessageW(dialog_, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(Control(IDC_ZUVEX_VOLUME)));
  }

  // Records the volumes, positions, filters and icon visibility the dialog asks of the player, so
  // the tests check those calls without a real player.
  RecordingHost host_;
  HWND window_ = nullptr;
  HWND dialog_ = nullptr;
};

// --- the dialog --------------------------------------------------------------

struct DialogTexts {
  WORD language;
  const wchar_t* title;
  const wchar_t* dontShow;
  const wchar_t* hide;
  const wchar_t* position;
  std::vector<std::wstring> priorities;
  std::vector<std::wstring> positions;
};

// The parameter is a language. Each test sets it before Open so the dialog is built in that
// language.
class DialogLanguage : public StandaloneSettings, public ::testing::WithParamInterface<DialogTexts> {};

TEST_P(DialogLanguage, TextsComeFromTheStringTableOfTheLanguageWord) {
  SetProgramLanguage(GetParam().language);
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(TextOf(dialog_), GetParam().title);
  EXPECT_EQ(TextOf(Control(IDC_ZUVEX_DONT_SHOW)), GetParam().dontShow);
  EXPECT_EQ(TextOf(Control(IDCANCEL)), GetParam().hide);
  EXPECT_EQ(TextOf(Control(IDC_ZUVEX_POSITION_LABEL)), GetParam().position);
  EXPECT_EQ(Entries(IDC_ZUVEX_PRIORITY), GetParam().priorities);
  EXPECT_EQ(Entries(IDC_ZUVEX_PICTURE_POSITION), GetParam().positions);
}

// Entries are compared in list order. Priority index 0 is the highest and position index 0 is
// Stretch, matching the indexes stored as "Sleep time" and "PicPos".
INSTANTIATE_TEST_SUITE_P(
    Languages, DialogLanguage,
    ::testing::Values(DialogTexts{1033,
                                  L"Settings",
                                  L"Don\u2019t show this at startup",
                                  L"Hide this window",
                                  L"Picture position:",
                                  {L"High", L"Normal", L"Low"},
                                  {L"Stretch", L"Fit", L"Fill"}},
                      DialogTexts{1031,
                                  L"Einstellungen",
                                  L"Beim Start nicht mehr anzeigen",
                                  L"Fenster ausblenden",
                                  L"Bildposition:",
                                  {L"Hoch", L"Normal", L"Niedrig"},
                                  {L"Strecken", L"Einpassen", L"F\u00fcllen"}},
                      DialogTexts{1036,
                                  L"Param\u00e8tres",
                                  L"Ne plus afficher au d\u00e9marrage",
                                  L"Masquer cette fen\u00eatre",
                                  L"Position de l\u2019image :",
                                  {L"Haute", L"Normale", L"Basse"},
                                  {L"\u00c9tirer", L"Ajuster", L"Remplir"}}));

// The fixture's English program language must give English for every control, and the dialog must
// be created hidden.
TEST_F(StandaloneSettings, EveryTextOfTheDialogIsEnglishWithTheProgramsLanguage) {
  ASSERT_NE(Open(), nullptr);
  const std::pair<int, const wchar_t*> texts[] = {
      {IDC_ZUVEX_DONT_SHOW, L"Don\u2019t show this at startup"},
      {IDC_ZUVEX_SHOW_ICONS, L"Show desktop icons"},
      {IDC_ZUVEX_AUTORUN, L"Autorun on Windows startup"},
      {IDC_ZUVEX_GALLERY, L"Get more wallpapers\u2026"},
      {IDC_ZUVEX_FAQ, L"Open FAQ"},
      {IDCANCEL, L"Hide this window"},
      {IDC_ZUVEX_POSITION_LABEL, L"Picture position:"},
      {IDC_ZUVEX_MUTE, L"Mute sound"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(TextOf(Control(id)), text) << id;
  EXPECT_FALSE(IsWindowVisible(dialog_)) << "made hidden; the start-up shows it";
}

// "Sleep time" 2 selects the third priority entry and "PicPos" 1 selects Fit. showDialog false
// shows as a checked don't-show box, so that box is the inverse of the setting.
TEST_F(StandaloneSettings, DialogOpensWithTheStoredSettings) {
  SetUserDword(L"\"Sound Volume\"", 30);
  SetUserDword(L"\"Mute\"", 0);
  SetUserDword(L"\"Sleep time\"", 2);
  SetUserDword(L"\"PicPos\"", 1);
  ASSERT_TRUE(SetAutorun(true));
  PlayerUi().showDialog = false;
  host_.iconsVisible = false;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(SendMessageW(Control(IDC_ZUVEX_VOLUME), TBM_GETRANGEMAX, 0, 0), 100);
  ExpectShown({.volume = 30, .mute = false, .priority = 2, .picturePosition = 1, .autorun = true, .dontShow = true,
               .showIcons = false});
}

// Autorun shows unchecked because SetUp deleted the Run value. The other fields are the defaults
// used for absent values.
TEST_F(StandaloneSettings, DefaultsWithNothingStored) {
  ASSERT_NE(Open(), nullptr);
  ExpectShown({.volume = 100, .mute = true, .priority = 1, .picturePosition = 2, .autorun = false, .dontShow = false,
               .showIcons = true});
}

// The slider position is stored as the volume without inversion. Each move also reaches the player
// with its flag true, because mute is on by default.
TEST_F(StandaloneSettings, VolumeSliderReadsLeftSilentRightFull) {
  ASSERT_NE(Open(), nullptr);
  const std::pair<int, DWORD> moves[] = {{0, 0}, {100, 100}, {30, 30}};
  for (const auto& [position, volume] : moves) {
    MoveVolumeSlider(position);
    EXPECT_EQ(UserDword(L"\"Sound Volume\""), volume);
  }
  EXPECT_EQ(host_.volumes, (std::vector<RecordingHost::Volume>{{0, true}, {100, true}, {30, true}}));
}

// Mute starts checked, so the first click turns it off: "Mute" becomes 0 and the player gets
// volume 100 unmuted. The first autorun click writes the Run value and the second deletes it.
TEST_F(StandaloneSettings, BoxesWriteTheirSettings) {
  ASSERT_NE(Open(), nullptr);
  Click(IDC_ZUVEX_MUTE);
  EXPECT_EQ(UserDword(L"\"Mute\""), 0u);
  EXPECT_EQ(host_.volumes.back(), (RecordingHost::Volume{100, false}));
  Click(IDC_ZUVEX_DONT_SHOW);
  EXPECT_EQ(UserDword(L"Show dialog"), 0u);
  EXPECT_FALSE(PlayerUi().showDialog);
  Click(IDC_ZUVEX_SHOW_ICONS);
  EXPECT_FALSE(host_.iconsVisible);
  Click(IDC_ZUVEX_AUTORUN);
  EXPECT_TRUE(RunValueExists());
  EXPECT_TRUE(IsAutorunOn());
  Click(IDC_ZUVEX_AUTORUN);
  EXPECT_FALSE(RunValueExists());
}

// Each priority index is stored as "Sleep time" and sets the frame period: indexes 0, 1 and 2 give
// 10, 30 and 60. The order 2, 0, 1 makes every step a change from the previous one.
TEST_F(StandaloneSettings, ListsWriteTheirSettings) {
  ASSERT_NE(Open(), nullptr);
  const std::pair<int, UINT> priorities[] = {{2, 60}, {0, 10}, {1, 30}};
  for (const auto& [index, period] : priorities) {
    Choose(IDC_ZUVEX_PRIORITY, index);
    EXPECT_EQ(UserDword(L"\"Sleep time\""), static_cast<DWORD>(index));
    EXPECT_EQ(FramePeriod(), period);
  }
  Choose(IDC_ZUVEX_PICTURE_POSITION, 0);
  EXPECT_EQ(UserDword(L"\"PicPos\""), 0u);
  EXPECT_EQ(host_.positions.back(), 0);
}

// Cancel only hides the dialog. The window survives with its control state, so the settings
// command shows the same handle again, still unmuted from the earlier click.
TEST_F(StandaloneSettings, HideKeepsTheDialogAndTheSettingsCommandShowsItAgain) {
  ASSERT_NE(Open(), nullptr);
  ShowWindow(dialog_, SW_SHOW);
  Click(IDC_ZUVEX_MUTE);
  Click(IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(dialog_));
  EXPECT_TRUE(IsWindow(dialog_));
  OnPlayerMenuCommand(ID_ZUVEX_SETTINGS);
  EXPECT_TRUE(IsWindowVisible(dialog_));
  EXPECT_EQ(PlayerUi().settingsDialog, dialog_);
  EXPECT_FALSE(Checked(IDC_ZUVEX_MUTE)) << "the controls are as they were";
}

// With no dialog opened, the command creates one, records it in PlayerUi() and shows it in
// English.
TEST_F(StandaloneSettings, SettingsCommandMakesTheDialogWhenThereIsNone) {
  OnPlayerMenuCommand(ID_ZUVEX_SETTINGS);
  dialog_ = PlayerUi().settingsDialog;
  ASSERT_NE(dialog_, nullptr);
  EXPECT_TRUE(IsWindowVisible(dialog_));
  EXPECT_EQ(TextOf(dialog_), L"Settings");
}

TEST_F(StandaloneSettings, WebPagesAreOpenableAddresses) {
  for (const UINT id : {IDS_GALLERY_URL, IDS_FAQ_URL}) EXPECT_TRUE(IsOpenableWebAddress(LangString(id))) << id;
}

// --- menu commands -----------------------------------------------------------

TEST_F(StandaloneSettings, IconSmoothingCommandChangesTheIconFilterAndNothingElse) {
  ASSERT_NE(Open(), nullptr);
  // Copying index 1 back from the earlier snapshot lets one comparison prove that only that
  // setting changed. The player gets filter 2 on the first toggle, 1 on the second, and no volume
  // or position calls.
  auto before = StoredSettings();
  OnPlayerMenuCommand(ID_ZUVEX_ICON_SMOOTHING);
  auto after = StoredSettings();
  EXPECT_EQ(after[1], 1u);
  after[1] = before[1];
  EXPECT_EQ(after, before) << "no other setting was written";
  EXPECT_EQ(host_.filters, std::vector<int>{2});
  EXPECT_TRUE(host_.volumes.empty());
  EXPECT_TRUE(host_.positions.empty());
  OnPlayerMenuCommand(ID_ZUVEX_ICON_SMOOTHING);
  EXPECT_EQ(UserDword(L"\"Icon smoothing\""), 0u);
  EXPECT_EQ(host_.filters, (std::vector<int>{2, 1}));
}

TEST_F(StandaloneSettings, MuteCommandTogglesMuteAndTheBoxFollows) {
  ASSERT_NE(Open(), nullptr);
  // Mute defaults to on, so the first command turns it off and the second turns it back on, and
  // the dialog's box follows both times.
  ASSERT_TRUE(Checked(IDC_ZUVEX_MUTE));
  OnPlayerMenuCommand(ID_ZUVEX_MUTE);
  EXPECT_EQ(UserDword(L"\"Mute\""), 0u);
  EXPECT_FALSE(Checked(IDC_ZUVEX_MUTE));
  EXPECT_EQ(host_.volumes.back(), (RecordingHost::Volume{100, false}));
  OnPlayerMenuCommand(ID_ZUVEX_MUTE);
  EXPECT_TRUE(Checked(IDC_ZUVEX_MUTE));
}

TEST_F(StandaloneSettings, ShowIconsCommandTogglesTheIconsAndTheBoxFollows) {
  ASSERT_NE(Open(), nullptr);
  OnPlayerMenuCommand(ID_ZUVEX_SHOW_ICONS);
  EXPECT_FALSE(host_.iconsVisible);
  EXPECT_FALSE(Checked(IDC_ZUVEX_SHOW_ICONS));
}

TEST_F(StandaloneSettings, PicturePositionCommandsStoreThePositionAndTheListFollows) {
  ASSERT_NE(Open(), nullptr);
  // Stretch, Fit and Fill map to indexes 0, 1 and 2. Each index is stored, passed to the player
  // and selected in the open dialog's list.
  const std::pair<WPARAM, DWORD> cases[] = {{ID_ZUVEX_STRETCH, 0}, {ID_ZUVEX_FIT, 1}, {ID_ZUVEX_FILL, 2}};
  for (const auto& [command, position] : cases) {
    OnPlayerMenuCommand(command);
    EXPECT_EQ(UserDword(L"\"PicPos\""), position);
    EXPECT_EQ(host_.positions.back(), static_cast<int>(position));
    EXPECT_EQ(Selection(IDC_ZUVEX_PICTURE_POSITION), static_cast<LRESULT>(position));
  }
}

TEST_F(StandaloneSettings, ExitCommandClosesThePlayerWindow) {
  OnPlayerMenuCommand(ID_ZUVEX_EXIT);
  // The close request is counted only once the queued messages are pumped.
  PumpWaitingMessages();
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(StandaloneSettings, ValuesWithoutACommandDoNothing) {
  const auto before = StoredSettings();
  // These values, including one with 1 in the high word, must change no setting, open no dialog,
  // request no close and send no filter.
  for (const WPARAM command : {40000u, 40002u, 40005u, 40007u, 40011u, 40013u, 40017u, 0x10000u + 40001u})
    OnPlayerMenuCommand(command);
  PumpWaitingMessages();
  EXPECT_EQ(closeRequests, 0);
  EXPECT_EQ(PlayerUi().settingsDialog, nullptr);
  EXPECT_EQ(StoredSettings(), before);
  EXPECT_TRUE(host_.filters.empty());
}

// --- the tray menu -----------------------------------------------------------

TEST_F(StandaloneSettings, TrayMenuChecksTheCurrentChoices) {
  SetUserDword(L"\"PicPos\"", 0);
  SetUserDword(L"\"Icon smoothing\"", 1);
  const TrayMenu menu = StandaloneTrayMenu();
  ASSERT_NE(menu.Popup(), nullptr);
  const HMENU icons = GetSubMenu(menu.Popup(), 1);
  const HMENU positions = GetSubMenu(menu.Popup(), 2);
  EXPECT_NE(GetMenuState(positions, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(positions, 2, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(icons, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(icons, 1, MF_BYPOSITION) & MF_CHECKED, 0u);

  host_.iconsVisible = false;
  OnPlayerMenuCommand(ID_ZUVEX_ICON_SMOOTHING);
  OnPlayerMenuCommand(ID_ZUVEX_FILL);
  // A menu built after the changes shows both icon items unchecked and Fill checked, so each build
  // reflects the state at that moment.
  const TrayMenu changed = StandaloneTrayMenu();
  EXPECT_EQ(GetMenuState(GetSubMenu(changed.Popup(), 1), 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(GetSubMenu(changed.Popup(), 1), 1, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(GetSubMenu(changed.Popup(), 2), 2, MF_BYPOSITION) & MF_CHECKED, 0u);
}

TEST_F(StandaloneSettings, TrayMenuIsInTheProgramsLanguage) {
  SetProgramLanguage(1031);
  const TrayMenu menu = StandaloneTrayMenu();
  ASSERT_NE(menu.Popup(), nullptr);
  wchar_t text[64] = {};
  // Position 3 of the popup is the exit item, as the layout checked in the language tests shows.
  GetMenuStringW(menu.Popup(), 3, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"Beenden");
}

}  // namespace
