// The player's settings as a user finds them in the registry: value names,
// defaults, the commands of the tray menu and the settings dialog that write
// them, the Run-key entry, and the frame period that "Sleep time" selects.
//
// Every check of a stored value goes through the registry API on HKCU, never
// through the player's own reader.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DesktopHostProcess.h"
#include "PlayerStandIns.h"
#include "core/ProgramPath.h"
#include "desktop/Autorun.h"
#include "desktop/BrontaluResources.h"
#include "desktop/PlayerCommands.h"
#include "desktop/PlayerProject.h"
#include "desktop/PlayerSettings.h"
#include "desktop/PlayerUi.h"
#include "desktop/SettingsDialog.h"
#include "desktop/TrayIcon.h"

namespace {

// Both keys are relative to HKEY_CURRENT_USER in every call below.
constexpr wchar_t kKey[] = L"Software\\Kelvarin\\Tamsique\\";
// The per-user Run key, where the autorun entry is the value named Quillora.
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// --- the registry as the user sees it ---------------------------------------

struct RawValue {
  // REG_NONE until a query fills it. bytes holds the data exactly as stored, with no terminator
  // added.
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};

// Two-step query: the first call with a null buffer gets the size, and the second fills a buffer
// of that size. The result is null when the key or value is missing, or when the value grew
// between the calls.
std::optional<RawValue> ReadRaw(const wchar_t* key, const wchar_t* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return std::nullopt;
  RawValue value;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(handle, name, nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.bytes.resize(size);
    status = RegQueryValueExW(handle, name, nullptr, &value.type, value.bytes.data(), &size);
  }
  RegCloseKey(handle);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

std::optional<DWORD> UserDword(const wchar_t* name) {
  const auto raw = ReadRaw(kKey, name);
  // Another type, or any length but four, reads as missing, so a REG_SZ "0" under a setting name
  // is not taken for 0.
  if (!raw || raw->type != REG_DWORD || raw->bytes.size() != 4) return std::nullopt;
  DWORD value = 0;
  memcpy(&value, raw->bytes.data(), 4);
  return value;
}

// A REG_SZ exactly as stored: its bytes must be the text and one null.
std::optional<std::wstring> UserStringWithNull(const wchar_t* key, const wchar_t* name) {
  const auto raw = ReadRaw(key, name);
  // Odd byte counts and anything shorter than one unit are refused. L"abc" must be stored as 8
  // bytes: three characters and the null.
  if (!raw || raw->type != REG_SZ || raw->bytes.size() % 2 != 0 || raw->bytes.size() < 2) return std::nullopt;
  std::wstring text(raw->bytes.size() / 2, L'\0');
  memcpy(text.data(), raw->bytes.data(), raw->bytes.size());
  if (text.back() != L'\0') return std::nullopt;
  text.pop_back();
  // A null inside the text means the stored bytes are not one plain string.
  if (text.find(L'\0') != std::wstring::npos) return std::nullopt;
  return text;
}

void SetUserValue(const wchar_t* key, const wchar_t* name, DWORD type, const void* bytes, DWORD size) {
  HKEY handle = nullptr;
  // RegCreateKeyExW makes the key when missing. A failing ASSERT here records a fatal failure and
  // returns from this helper only.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(handle, name, 0, type, static_cast<const BYTE*>(bytes), size), ERROR_SUCCESS);
  RegCloseKey(handle);
}

void SetUserDword(const wchar_t* name, DWORD value) { SetUserValue(kKey, name, REG_DWORD, &value, 4); }

void SetRunText(const std::wstring& text) {
  // The byte count includes the null: an n-character text is (n + 1) * 2 bytes.
  SetUserValue(kRunKey, L"Quillora", REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
}

// Only the player's own values: other programs' values share the key.
void DeletePlayerValues() {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS) return;
  // Both the quoted names the player writes and their bare forms are deleted, together with
  // File_path and Show dialog. Deleting a value that is absent fails quietly.
  for (const wchar_t* name : {L"\"PicPos\"", L"\"Icon smoothing\"", L"\"Sleep time\"", L"\"Sound Volume\"",
                              L"\"Mute\"", L"File_path", L"Show dialog", L"PicPos", L"Icon smoothing",
                              L"Sleep time", L"Sound Volume", L"Mute"})
    RegDeleteValueW(handle, name);
  RegCloseKey(handle);
}

void DeleteRunValue() {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS) return;
  // Only the Quillora entry is removed, and the other programs' Run entries stay.
  RegDeleteValueW(handle, L"Quillora");
  RegCloseKey(handle);
}

// The path of the running test executable, which the autorun entry is compared against.
std::wstring ThisProgram() { return ProgramPath(); }

// --- the rest of the player, as far as the settings reach it: PlayerStandIns.h

class PlayerSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    DeletePlayerValues();
    DeleteRunValue();
    Settings().Forget();
    window_ = StandInPlayerUi(host_);
    ASSERT_NE(window_, nullptr);
  }

  void TearDown() override {
    EndStandInPlayerUi(window_);
    DeletePlayerValues();
    DeleteRunValue();
    Settings().Forget();
  }

  HWND Dialog() const { return PlayerUi().settingsDialog; }
  HWND Control(int id) const { return GetDlgItem(Dialog(), id); }
  // BST_INDETERMINATE counts as unchecked.
  bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  LRESULT ComboSelection(int id) const { return SendMessageW(Control(id), CB_GETCURSEL, 0, 0); }
  void Click(int id) const { SendMessageW(Control(id), BM_CLICK, 0, 0); }

  // CB_SETCURSEL does not notify the parent, so the CBN_SELENDOK that a user's choice sends is
  // delivered by hand.
  void ChooseInCombo(int id, int index) const {
    SendMessageW(Control(id), CB_SETCURSEL, index, 0);
    SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(Control(id)));
  }

  // TBM_SETPOS moves the thumb without notifying anyone. The dialog reacts to the TB_ENDTRACK
  // scroll message sent next.
  void MoveVolumeSlider(int position) const {
    SendMessageW(Control(IDC_VOLUME), TBM_SETPOS, TRUE, position);
    SendMessageW(Dialog(), WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(Control(IDC_VOLUME)));
  }

  std::wstring ComboText(int id, int index) const {
    wchar_t text[64] = {};
    SendMessageW(Control(id), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
  }

  // Menu ids become the zero-based index OnPlayerCommand takes by subtracting kFirstPlayerCommand.
  // An id that is not a player command records a fatal failure, and the call is skipped.
  void RunCommand(WPARAM command) const {
    ASSERT_TRUE(IsPlayerCommand(command));
    OnPlayerCommand(static_cast<int>(command - kFirstPlayerCommand));
  }

  // Records what the player code asks of its host (positions, filters, volumes, loads), for the
  // tests to compare.
  RecordingHost host_;
  HWND window_ = nullptr;
};

// --- names and defaults ----------------------------------------------------

struct SettingCase {
  PlayerSetting setting;
  const wchar_t* valueName;
  DWORD defaultValue;
  // A stored value that differs from the default, so a written or read value can be told from the
  // default.
  DWORD other;
};

// The value names keep their double quotes as part of the name.
const SettingCase kSettingCases[] = {
    {PlayerSetting::PicPos, L"\"PicPos\"", 2, 0},
    {PlayerSetting::IconSmoothing, L"\"Icon smoothing\"", 0, 1},
    {PlayerSetting::SleepTime, L"\"Sleep time\"", 1, 2},
    {PlayerSetting::SoundVolume, L"\"Sound Volume\"", 100, 37},
    {PlayerSetting::Mute, L"\"Mute\"", 1, 0},
};

TEST_F(PlayerSettingsTest, NoStoredSettingsGiveTheDefaultsAndWriteNothing) {
  // Reading a setting that is not stored must not write its default back, as the last loop checks.
  for (const auto& c : kSettingCases) EXPECT_EQ(Settings().Get(c.setting), c.defaultValue) << c.valueName;
  EXPECT_EQ(FramePeriod(), 30u);
  for (const auto& c : kSettingCases) EXPECT_FALSE(UserDword(c.valueName)) << c.valueName;
}

TEST_F(PlayerSettingsTest, EachSettingIsWrittenUnderItsQuotedName) {
  for (const auto& c : kSettingCases) {
    Settings().Set(c.setting, c.other);
    EXPECT_EQ(UserDword(c.valueName), c.other) << c.valueName;
    // Dropping the first and last character strips the quotes, so the quoted Mute name gives the
    // bare Mute.
    std::wstring bare(c.valueName + 1);
    bare.pop_back();
    EXPECT_FALSE(UserDword(bare.c_str())) << "the name is stored without its quotes: " << c.valueName;
  }
}

TEST_F(PlayerSettingsTest, StoredSettingsAreReadOnceAndThenCached) {
  for (const auto& c : kSettingCases) SetUserDword(c.valueName, c.other);
  // After the first Get the values are cached, and the defaults written next must not be seen
  // until Forget.
  for (const auto& c : kSettingCases) EXPECT_EQ(Settings().Get(c.setting), c.other) << c.valueName;
  for (const auto& c : kSettingCases) SetUserDword(c.valueName, c.defaultValue);
  for (const auto& c : kSettingCases) EXPECT_EQ(Settings().Get(c.setting), c.other) << c.valueName;
}

TEST_F(PlayerSettingsTest, DamagedStoredSettingsReadAsTheirDefaults) {
  SetUserDword(L"\"Sleep time\"", 1000);
  SetUserDword(L"\"Sound Volume\"", 250);
  SetUserDword(L"\"PicPos\"", 7);
  // Four bytes hold the character 0 and its null: a string where a DWORD is expected, which reads
  // as muted.
  SetUserValue(kKey, L"\"Mute\"", REG_SZ, L"0", 4);
  EXPECT_EQ(Settings().SleepTime(), 1u);
  EXPECT_EQ(FramePeriod(), 30u);
  EXPECT_EQ(Settings().SoundVolume(), 100);
  EXPECT_EQ(Settings().PicturePosition(), 2u);
  EXPECT_TRUE(Settings().Muted());
}

TEST_F(PlayerSettingsTest, StartSettingsDefaultToNoProjectAndShowingTheDialog) {
  // With nothing stored there is no project and the dialog is shown. A Show dialog DWORD of 0
  // turns the dialog off.
  const auto start = ReadStartSettings();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->projectPath, L"");
  EXPECT_TRUE(start->showDialog);
  SetUserDword(L"Show dialog", 0);
  EXPECT_FALSE(ReadStartSettings()->showDialog);
}

TEST_F(PlayerSettingsTest, FilePathIsReadWithATerminatorEvenWhenStoredWithout) {
  // The registry adds a terminator that the caller left out when the next
  // unit in memory is one, so the text is followed by a non-null unit here.
  const std::wstring unterminated(MAX_PATH + 1, L'p');
  // Only MAX_PATH units are stored, without a terminator. The p that follows in memory keeps the
  // registry from adding one, so the stored size stays MAX_PATH * 2 and the reader must end the
  // text itself.
  SetUserValue(kKey, L"File_path", REG_SZ, unterminated.data(), MAX_PATH * 2);
  ASSERT_EQ(ReadRaw(kKey, L"File_path")->bytes.size(), MAX_PATH * 2u);
  EXPECT_EQ(ReadStartSettings()->projectPath, std::wstring(MAX_PATH, L'p'));

  const std::wstring shorter = L"C:\\scenes\\lake.kvex";
  // The stored size leaves out the final x, so the bytes end on e with no null. The x that follows
  // in memory keeps the registry from finding a terminator there.
  SetUserValue(kKey, L"File_path", REG_SZ, shorter.data(), static_cast<DWORD>((shorter.size() - 1) * 2));
  EXPECT_EQ(ReadStartSettings()->projectPath, L"C:\\scenes\\lake.kve");

  const std::wstring tooLong(MAX_PATH + 1, L'q');
  SetUserValue(kKey, L"File_path", REG_SZ, tooLong.c_str(), static_cast<DWORD>((tooLong.size() + 1) * 2));
  // MAX_PATH + 1 characters plus the null are more than the reader takes, so it gives no project
  // path rather than a cut one.
  EXPECT_EQ(ReadStartSettings()->projectPath, L"");
}

// --- frame pacing ----------------------------------------------------------

struct PeriodCase {
  DWORD sleepTime;
  UINT milliseconds;
};

class FramePacing : public testing::TestWithParam<PeriodCase> {};

TEST_P(FramePacing, PeriodIsFiveTimesSTimesSPlusThreePlusTen) {
  // The formula is checked directly, then through a stored value forgotten from the cache. As 5 *
  // s * (s + 3) + 10, s = 0 gives 10, 1 gives 5 * 1 * 4 + 10 = 30, and 2 gives 5 * 2 * 5 + 10 =
  // 60.
  EXPECT_EQ(FramePeriodFor(GetParam().sleepTime), GetParam().milliseconds);
  DeletePlayerValues();
  SetUserDword(L"\"Sleep time\"", GetParam().sleepTime);
  Settings().Forget();
  EXPECT_EQ(FramePeriod(), GetParam().milliseconds);
  // This suite has no SetUp or TearDown, so the test clears the value and cache itself.
  DeletePlayerValues();
  Settings().Forget();
}

INSTANTIATE_TEST_SUITE_P(HighNormalLow, FramePacing,
                         testing::Values(PeriodCase{0, 10}, PeriodCase{1, 30}, PeriodCase{2, 60}));

// --- tray menu commands ----------------------------------------------------

TEST_F(PlayerSettingsTest, PicturePositionCommandsStoreTheirPosition) {
  // Stretch, fit and fill are stored as 0, 1 and 2, and each command passes the same number to the
  // host.
  const std::pair<WPARAM, DWORD> cases[] = {{ID_PLAYER_STRETCH, 0}, {ID_PLAYER_FIT, 1}, {ID_PLAYER_FILL, 2}};
  for (const auto& [command, position] : cases) {
    RunCommand(command);
    EXPECT_EQ(UserDword(L"\"PicPos\""), position);
    EXPECT_EQ(host_.positions.back(), static_cast<int>(position));
  }
}

TEST_F(PlayerSettingsTest, IconSmoothingCommandTogglesTheSettingAndTheFilter) {
  // Each run flips the stored value from its current state, starting at the default 0.
  RunCommand(ID_PLAYER_ICON_SMOOTHING);
  EXPECT_EQ(UserDword(L"\"Icon smoothing\""), 1u);
  RunCommand(ID_PLAYER_ICON_SMOOTHING);
  EXPECT_EQ(UserDword(L"\"Icon smoothing\""), 0u);
  EXPECT_EQ(host_.filters, (std::vector<int>{2, 1}));  // linear, then point
}

TEST_F(PlayerSettingsTest, ShowIconsCommandTogglesTheIconsAndTheDialogFollows) {
  // The dialog must exist first. The command then hides the host's icons and also unchecks the
  // dialog's box.
  ShowStartDialog(true);
  ASSERT_TRUE(Checked(IDC_SHOW_ICONS));
  RunCommand(ID_PLAYER_SHOW_ICONS);
  EXPECT_FALSE(host_.iconsVisible);
  EXPECT_FALSE(Checked(IDC_SHOW_ICONS));
}

TEST_F(PlayerSettingsTest, ExitCommandClosesThePlayerWindow) {
  RunCommand(ID_PLAYER_EXIT);
  // The close request is posted, so waiting messages are pumped before closeRequests is read.
  PumpWaitingMessages();
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(PlayerSettingsTest, IndexesWithoutACommandDoNothing) {
  // Indexes that fall between or outside the commands must neither close the window nor make the
  // dialog.
  for (int index : {-1, 1, 3, 6, 8, 10, 15, 100}) OnPlayerCommand(index);
  PumpWaitingMessages();
  EXPECT_EQ(closeRequests, 0);
  EXPECT_EQ(Dialog(), nullptr);
  // 40000 and 40016 lie just outside the ids the tray menu uses, 40001 to 40015.
  EXPECT_FALSE(IsPlayerCommand(40000));
  EXPECT_FALSE(IsPlayerCommand(40016));
}

TEST_F(PlayerSettingsTest, TrayMenuChecksTheCurrentChoicesByPosition) {
  Settings().Set(PlayerSetting::PicPos, 1);
  Settings().Set(PlayerSetting::IconSmoothing, 1);
  // A TrayMenu reads the current state when it is made, which is why a second menu is built after
  // the changes below.
  const TrayMenu menu;
  ASSERT_NE(menu.Popup(), nullptr);
  const HMENU positions = GetSubMenu(menu.Popup(), kPicturePositionSubmenu);
  const HMENU icons = GetSubMenu(menu.Popup(), kIconsSubmenu);
  EXPECT_EQ(GetMenuState(positions, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(positions, 1, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(positions, 2, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(icons, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(icons, 1, MF_BYPOSITION) & MF_CHECKED, 0u);

  host_.iconsVisible = false;
  Settings().Set(PlayerSetting::IconSmoothing, 0);
  const TrayMenu plain;
  const HMENU plainIcons = GetSubMenu(plain.Popup(), kIconsSubmenu);
  EXPECT_EQ(GetMenuState(plainIcons, 0, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(plainIcons, 1, MF_BYPOSITION) & MF_CHECKED, 0u);
}

// What the menu's loop sees while it is open.
HWND g_foregroundWhileOpen = nullptr;
HWND g_openMenuWindow = nullptr;

// Fires from within the menu's modal loop on a 50 ms thread timer; #32768 is the system menu
// class. It returns early while no menu window exists. Once one does, it records the foreground
// window, stops the timer and ends the menu so TrackTrayMenu returns.
void CALLBACK LookAtTheOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  g_openMenuWindow = FindWindowW(L"#32768", nullptr);
  if (!g_openMenuWindow) return;  // not shown yet
  g_foregroundWhileOpen = GetForegroundWindow();
  KillTimer(nullptr, timer);
  EndMenu();
}

// A menu of the notification area closes on a click elsewhere only while its
// owner is the foreground window, and the owner's queue gets a message after it.
TEST_F(PlayerSettingsTest, TrayMenuOwnerIsForegroundWhileOpenAndGetsAMessageAfterIt) {
  ShowWindow(window_, SW_SHOWNA);
  const HWND other = MakeCountingPlayerWindow();
  ShowWindow(other, SW_SHOW);
  SetForegroundWindow(other);
  g_foregroundWhileOpen = g_openMenuWindow = nullptr;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, LookAtTheOpenMenu);
  TrackTrayMenu(TrayMenu());
  KillTimer(nullptr, timer);
  MSG afterMenu{};
  // The WM_NULL filter with PM_REMOVE looks for the message the owner gets after the menu. It runs
  // before PumpWaitingMessages, which would otherwise take that message first.
  const bool ownerGotAMessage =
      TrayMenuOwner() && PeekMessageW(&afterMenu, TrayMenuOwner(), WM_NULL, WM_NULL, PM_REMOVE);
  PumpWaitingMessages();
  DestroyWindow(other);

  EXPECT_NE(g_openMenuWindow, nullptr) << "the menu did not show";
  ASSERT_NE(TrayMenuOwner(), nullptr);
  EXPECT_EQ(g_foregroundWhileOpen, TrayMenuOwner());
  EXPECT_EQ(GetAncestor(TrayMenuOwner(), GA_ROOT), TrayMenuOwner()) << "the owner is a top-level window";
  EXPECT_FALSE(IsWindowVisible(TrayMenuOwner()));
  EXPECT_TRUE(ownerGotAMessage);
}

// What a click on another window while the menu is open did.
struct ClickElsewhere {
  HWND other = nullptr;
  HWND menuSeen = nullptr;
  HWND foregroundWhileOpen = nullptr;
  bool clicked = false;
  DWORD since = 0;  // when the menu was opened, then when it was clicked beside
  // Set when kMenuLimitMs passed and the callback ended the menu by force.
  bool endedByTimeOut = false;
};
// Shared between the test and the timer callback, and reset before each use.
ClickElsewhere g_click;

// How long the menu may take to show, and to close after the click, before it
// is ended by force.
constexpr DWORD kMenuLimitMs = 20000;

void CALLBACK ClickAnotherWindowWhileTheMenuIsOpen(HWND, UINT, UINT_PTR, DWORD) {
  // The unsigned subtraction stays correct across a wrap of GetTickCount. After the click, since
  // is the click time, so the same limit then measures how long the menu takes to close.
  if (GetTickCount() - g_click.since > kMenuLimitMs) {
    g_click.endedByTimeOut = true;
    EndMenu();
    return;
  }
  if (!g_click.clicked) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return;  // not shown yet
    g_click.menuSeen = menu;
    g_click.foregroundWhileOpen = GetForegroundWindow();
    RECT r{};
    GetWindowRect(g_click.other, &r);
    // The centre of other: for its 160 by 100 window at 600, 420, this is (680, 470).
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT click[2]{};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Down and up go in one SendInput call, so no other input is inserted between them.
    SendInput(2, click, sizeof(INPUT));
    g_click.clicked = true;
    g_click.since = GetTickCount();
  }
}

// The player window as it really runs: a child of the desktop host's view in
// another process. The menu still opens at the notification area, and a click
// on another window closes it.
TEST_F(PlayerSettingsTest, TrayMenuOfThePlayerInTheDesktopViewClosesWhenAnotherWindowIsClicked) {
  const DesktopHostProcess desktop;
  ASSERT_TRUE(desktop.Ready());
  // The desktop host is another process, and this counting window under its shell view takes the
  // place of the real player window.
  const HWND player = MakeCountingPlayerWindow(desktop.ShellView());
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(GetParent(player), desktop.ShellView());
  // PlayerUi's player window points at it for the menu, and is set back to window_ before it is
  // destroyed.
  PlayerUi().playerWindow = player;
  g_click = ClickElsewhere{};
  g_click.other = CreateWindowExW(0, L"BUTTON", L"another program", WS_POPUP | WS_VISIBLE, 600, 420, 160, 100,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(g_click.other, nullptr);
  SetForegroundWindow(g_click.other);
  // The cursor is parked away from other before the menu opens.
  SetCursorPos(60, 60);

  // since starts at the opening, so the limit first covers the menu taking time to show.
  g_click.since = GetTickCount();
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ClickAnotherWindowWhileTheMenuIsOpen);
  TrackTrayMenu(TrayMenu());
  KillTimer(nullptr, timer);
  PumpWaitingMessages();
  DestroyWindow(g_click.other);
  PlayerUi().playerWindow = window_;
  DestroyWindow(player);

  ASSERT_NE(g_click.menuSeen, nullptr) << "the menu did not show";
  EXPECT_TRUE(g_click.clicked);
  EXPECT_FALSE(g_click.endedByTimeOut) << "the menu stayed open after the click elsewhere";
  // A menu window that is already destroyed also counts as closed.
  EXPECT_FALSE(IsWindow(g_click.menuSeen) && IsWindowVisible(g_click.menuSeen));
  EXPECT_EQ(g_click.foregroundWhileOpen, TrayMenuOwner());
}

// --- what a start-up that fails tells the user ----------------------------

// The text of the player's message box while it is shown, and the box
// answered, as the user would.
std::optional<std::wstring> g_toldText;

// Finds the box by dialog class and the Brontalu caption and keeps the text of its 0xFFFF static
// control. It then posts IDOK. The timer is killed before the post, so only the first box is
// answered.
void CALLBACK AnswerThePlayerMessage(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND box = FindWindowW(L"#32770", L"Brontalu");
  if (!box) return;  // not shown yet
  std::array<wchar_t, 512> text{};
  GetDlgItemTextW(box, 0xFFFF, text.data(), static_cast<int>(text.size()));
  g_toldText = text.data();
  KillTimer(nullptr, timer);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

struct StartUpCase {
  const char* name;
  // Its return value or exception decides the case.
  std::function<bool()> startUp;
  bool started;
  std::optional<std::wstring> told;  // none: no message
};

// Adds a parameter while keeping the fixture's SetUp and TearDown.
class StartUpFailure : public PlayerSettingsTest, public testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpFailure, EndsWithTheMessageThatTellsWhy) {
  g_toldText.reset();
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerThePlayerMessage);
  // The box is shown from inside this call, so the timer answers it within that modal loop. With
  // no box, g_toldText stays empty.
  const bool started = RunReportingStartUp(GetParam().startUp);
  KillTimer(nullptr, timer);
  EXPECT_EQ(started, GetParam().started);
  EXPECT_EQ(g_toldText, GetParam().told);
}

// Only a QN_Error keeps its own text. The open code, std::bad_alloc and any other exception all
// give the wrong-format message, and a step that returns false fails with no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFailure,
    testing::Values(
        StartUpCase{"Started", [] { return true; }, true, std::nullopt},
        StartUpCase{"StepThatFailsQuietly", [] { return false; }, false, std::nullopt},
        StartUpCase{"ProjectError", [] () -> bool { throw QN_Error(kOutdatedFormatMessage); }, false,
                    std::wstring(kOutdatedFormatMessage)},
        StartUpCase{"ProjectThatCannotBeOpened", [] () -> bool { throw kProjectOpenError; }, false,
                    std::wstring(L"Cannot open file: Wrong file format.")},
        StartUpCase{"OutOfMemoryOutsideTheProjectRead", [] () -> bool { throw std::bad_alloc(); }, false,
                    std::wstring(L"Cannot open file: Wrong file format.")},
        StartUpCase{"AnyOtherExceptionOutsideTheProjectRead",
                    [] () -> bool { throw std::runtime_error("dialog"); }, false,
                    std::wstring(L"Cannot open file: Wrong file format.")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerSettingsTest, TrayMenuHoldsTheCommandsInTheirOrder) {
  const TrayMenu menu;
  const HMENU popup = menu.Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), 10);
  // GetMenuItemID gives 0 for separators and -1 for items that open submenus, so the two submenus
  // sit at positions 3 and 4.
  const UINT ids[] = {40008, 0, 40005, static_cast<UINT>(-1), static_cast<UINT>(-1), 0, 40003, 40001, 0, 40006};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(GetMenuItemID(popup, i), ids[i]) << i;
  const HMENU icons = GetSubMenu(popup, kIconsSubmenu);
  EXPECT_EQ(GetMenuItemID(icons, 0), 40010u);
  EXPECT_EQ(GetMenuItemID(icons, 1), 40012u);
  const HMENU positions = GetSubMenu(popup, kPicturePositionSubmenu);
  // The picture positions take the consecutive ids 40013 to 40015.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GetMenuItemID(positions, i), 40013u + i);
}

// --- the settings dialog ---------------------------------------------------

TEST_F(PlayerSettingsTest, StartDialogFollowsTheShowDialogFlag) {
  PlayerUi().showDialog = false;
  // With showDialog false, the call with false makes no dialog. The call with true shows it
  // anyway, and the don't-show box reflects the false flag.
  ShowStartDialog(false);
  EXPECT_EQ(Dialog(), nullptr);
  ShowStartDialog(true);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Dialog()));
  EXPECT_TRUE(Checked(IDC_DONT_SHOW));
}

TEST_F(PlayerSettingsTest, SettingsDialogOpensWithTheStoredSettings) {
  PlayerUi().projectPath = L"C:\\scenes\\lake.kve";
  ShowStartDialog(false);
  ASSERT_NE(Dialog(), nullptr);
  wchar_t caption[32] = {};
  GetWindowTextW(Dialog(), caption, 32);
  EXPECT_STREQ(caption, L"Brontalu");
  EXPECT_EQ(ComboText(IDC_PRIORITY, 0), L"High");
  EXPECT_EQ(ComboText(IDC_PRIORITY, 1), L"Normal");
  EXPECT_EQ(ComboText(IDC_PRIORITY, 2), L"Low");
  // Index 1, Normal, matches the default sleep time 1, and position 2, Fill, is the default
  // picture position.
  EXPECT_EQ(ComboSelection(IDC_PRIORITY), 1);
  EXPECT_EQ(ComboText(IDC_PICTURE_POSITION, 0), L"Stretch");
  EXPECT_EQ(ComboText(IDC_PICTURE_POSITION, 1), L"Fit");
  EXPECT_EQ(ComboText(IDC_PICTURE_POSITION, 2), L"Fill");
  EXPECT_EQ(ComboSelection(IDC_PICTURE_POSITION), 2);
  EXPECT_TRUE(Checked(IDC_MUTE));
  EXPECT_FALSE(Checked(IDC_ICON_SMOOTHING));
  EXPECT_TRUE(Checked(IDC_SHOW_ICONS));
  EXPECT_FALSE(Checked(IDC_DONT_SHOW));
  EXPECT_FALSE(Checked(IDC_AUTORUN));
  EXPECT_EQ(SendMessageW(Control(IDC_VOLUME), TBM_GETPOS, 0, 0), 0);  // top: volume 100
  wchar_t path[MAX_PATH] = {};
  GetWindowTextW(Control(IDC_PROJECT_PATH), path, MAX_PATH);
  EXPECT_STREQ(path, L"C:\\scenes\\lake.kve");
}

TEST_F(PlayerSettingsTest, VolumeSliderTopIsFullVolumeAndBottomIsSilence) {
  // Slider position p stores volume 100 - p, so 30 gives 70. The host's second field follows the
  // stored Mute, which is on by default.
  ShowStartDialog(true);
  MoveVolumeSlider(100);
  EXPECT_EQ(UserDword(L"\"Sound Volume\""), 0u);
  MoveVolumeSlider(0);
  EXPECT_EQ(UserDword(L"\"Sound Volume\""), 100u);
  MoveVolumeSlider(30);
  EXPECT_EQ(UserDword(L"\"Sound Volume\""), 70u);
  EXPECT_EQ(host_.volumes, (std::vector<RecordingHost::Volume>{{0, true}, {100, true}, {70, true}}));
}

TEST_F(PlayerSettingsTest, MuteBoxStoresMuteAndGivesTheVolumeToThePlayer) {
  ShowStartDialog(true);
  // The first click unchecks the default-on mute and stores 0. The host then gets the full volume
  // unmuted.
  Click(IDC_MUTE);
  EXPECT_EQ(UserDword(L"\"Mute\""), 0u);
  Click(IDC_MUTE);
  EXPECT_EQ(UserDword(L"\"Mute\""), 1u);
  EXPECT_EQ(host_.volumes, (std::vector<RecordingHost::Volume>{{100, false}, {100, true}}));
}

TEST_F(PlayerSettingsTest, IconSmoothingBoxAndMenuStayInStep) {
  ShowStartDialog(true);
  Click(IDC_ICON_SMOOTHING);
  EXPECT_EQ(UserDword(L"\"Icon smoothing\""), 1u);
  EXPECT_EQ(host_.filters.back(), 2);
  // The menu command flips the value the dialog stored and also unchecks the dialog's box.
  RunCommand(ID_PLAYER_ICON_SMOOTHING);
  EXPECT_EQ(UserDword(L"\"Icon smoothing\""), 0u);
  EXPECT_EQ(host_.filters.back(), 1);
  EXPECT_FALSE(Checked(IDC_ICON_SMOOTHING));
}

TEST_F(PlayerSettingsTest, PriorityChoiceChangesTheFramePeriodWithoutARestart) {
  ShowStartDialog(true);
  const std::pair<int, UINT> cases[] = {{2, 60}, {0, 10}, {1, 30}};
  for (const auto& [index, period] : cases) {
    // The period follows the choice at once through the cached setting: index 2 gives 60 ms, 0
    // gives 10 and 1 gives 30.
    ChooseInCombo(IDC_PRIORITY, index);
    EXPECT_EQ(UserDword(L"\"Sleep time\""), static_cast<DWORD>(index));
    EXPECT_EQ(FramePeriod(), period);
  }
}

TEST_F(PlayerSettingsTest, PicturePositionChoiceStoresItAndTheMenuFollows) {
  ShowStartDialog(true);
  ChooseInCombo(IDC_PICTURE_POSITION, 0);
  EXPECT_EQ(UserDword(L"\"PicPos\""), 0u);
  EXPECT_EQ(host_.positions.back(), 0);
  // A menu command afterwards moves the combo's selection to match.
  RunCommand(ID_PLAYER_FIT);
  EXPECT_EQ(ComboSelection(IDC_PICTURE_POSITION), 1);
}

TEST_F(PlayerSettingsTest, DontShowBoxWritesShowDialog) {
  ShowStartDialog(true);
  // Checking the box stores 0 and clears PlayerUi().showDialog. Unchecking it stores 1.
  Click(IDC_DONT_SHOW);
  EXPECT_EQ(UserDword(L"Show dialog"), 0u);
  EXPECT_FALSE(PlayerUi().showDialog);
  Click(IDC_DONT_SHOW);
  EXPECT_EQ(UserDword(L"Show dialog"), 1u);
}

TEST_F(PlayerSettingsTest, HiddenDialogComesBackAsItWas) {
  ShowStartDialog(true);
  const HWND dialog = Dialog();
  Click(IDC_MUTE);
  ChooseInCombo(IDC_PRIORITY, 2);
  // Cancel hides the dialog rather than destroying it. The configuration command later shows that
  // same window, with the changed controls as they were left.
  Click(IDCANCEL);
  EXPECT_FALSE(IsWindowVisible(dialog));
  RunCommand(ID_PLAYER_CONFIGURATION);
  EXPECT_EQ(Dialog(), dialog);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_FALSE(Checked(IDC_MUTE));
  EXPECT_EQ(ComboSelection(IDC_PRIORITY), 2);
}

TEST_F(PlayerSettingsTest, ConfigurationCommandMakesTheDialogWhenThereIsNone) {
  // With showDialog false no dialog exists yet, so the command must make one.
  PlayerUi().showDialog = false;
  RunCommand(ID_PLAYER_CONFIGURATION);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Dialog()));
}

TEST_F(PlayerSettingsTest, ExitButtonClosesThePlayerWindow) {
  ShowStartDialog(true);
  // The close request is posted, so it is counted only after pumping.
  Click(IDC_EXIT);
  PumpWaitingMessages();
  EXPECT_EQ(closeRequests, 1);
}

TEST_F(PlayerSettingsTest, PreviewModeShowsThePreviewDialogThatEndsThePreview) {
  PlayerUi().preview = true;
  PlayerUi().showDialog = false;
  // In preview mode the dialog has a caption with two leading spaces and no project path control.
  // Its exit-preview button requests the close.
  ShowStartDialog(false);
  ASSERT_NE(Dialog(), nullptr);
  wchar_t caption[32] = {};
  GetWindowTextW(Dialog(), caption, 32);
  EXPECT_STREQ(caption, L"  Preview Mode");
  EXPECT_EQ(GetDlgItem(Dialog(), IDC_PROJECT_PATH), nullptr);
  Click(IDC_EXIT_PREVIEW);
  PumpWaitingMessages();
  EXPECT_EQ(closeRequests, 1);
}

// --- autorun ---------------------------------------------------------------

TEST_F(PlayerSettingsTest, AutorunBoxWritesTheQuotedProgramPathAndDeletesIt) {
  ShowStartDialog(true);
  // The Run value is the program path in quotes with exactly one null. Unchecking deletes the
  // value rather than emptying it.
  Click(IDC_AUTORUN);
  EXPECT_EQ(UserStringWithNull(kRunKey, L"Quillora"), L"\"" + ThisProgram() + L"\"");
  EXPECT_TRUE(IsAutorunOn());
  Click(IDC_AUTORUN);
  EXPECT_FALSE(ReadRaw(kRunKey, L"Quillora"));
  EXPECT_FALSE(IsAutorunOn());
}

TEST_F(PlayerSettingsTest, AutorunBoxIsCheckedForTheQuotedAndTheBarePathOnly) {
  // Only an exact match checks the box: this program's path quoted or bare. Another path, extra
  // arguments or an empty text leave it unchecked.
  const std::pair<std::wstring, bool> cases[] = {
      {L"\"" + ThisProgram() + L"\"", true},
      {ThisProgram(), true},
      {L"\"C:\\elsewhere\\Brontalu.exe\"", false},
      {L"\"" + ThisProgram() + L"\" /extra", false},
      {L"", false},
  };
  for (const auto& [text, on] : cases) {
    SetRunText(text);
    ShowStartDialog(true);
    EXPECT_EQ(Checked(IDC_AUTORUN), on) << testing::PrintToString(text);
    // Destroying the dialog and clearing the pointer makes the next ShowStartDialog build a fresh
    // dialog that reads the Run value again.
    DestroyWindow(Dialog());
    PlayerUi().settingsDialog = nullptr;
  }
}

// --- the Open command ------------------------------------------------------

TEST_F(PlayerSettingsTest, OpenedProjectIsStoredAndGetsTheStoredSettings) {
  // Settings set before the switch are what the host receives after the load: position 0, and
  // volume 40 unmuted.
  Settings().Set(PlayerSetting::PicPos, 0);
  Settings().Set(PlayerSetting::SoundVolume, 40);
  Settings().Set(PlayerSetting::Mute, 0);
  ShowStartDialog(true);
  const std::wstring path = L"C:\\scenes\\new scene.kve";
  // SwitchProject gives no value on success and the failure text otherwise; on success the path is
  // stored, kept in PlayerUi and shown in the dialog.
  EXPECT_EQ(SwitchProject(path), std::nullopt);
  EXPECT_EQ(host_.loaded, std::vector<std::wstring>{path});
  EXPECT_EQ(host_.positions.back(), 0);
  EXPECT_EQ(host_.volumes.back(), (RecordingHost::Volume{40, false}));
  EXPECT_EQ(UserStringWithNull(kKey, L"File_path"), path);
  EXPECT_EQ(PlayerUi().projectPath, path);
  wchar_t shown[MAX_PATH] = {};
  GetWindowTextW(Control(IDC_PROJECT_PATH), shown, MAX_PATH);
  EXPECT_EQ(std::wstring(shown), path);
}

TEST_F(PlayerSettingsTest, ProjectThatFailsToOpenChangesNothing) {
  PlayerUi().projectPath = L"C:\\scenes\\old.kve";
  host_.loadFailure = L"Cannot open file: Outdated file format.";
  // On failure the load's text comes back, and no File_path, project path, position or volume is
  // changed or sent.
  EXPECT_EQ(SwitchProject(L"C:\\scenes\\bad.kve"), host_.loadFailure);
  EXPECT_FALSE(ReadRaw(kKey, L"File_path"));
  EXPECT_EQ(PlayerUi().projectPath, L"C:\\scenes\\old.kve");
  EXPECT_TRUE(host_.positions.empty());
  EXPECT_TRUE(host_.volumes.empty());
}

TEST_F(PlayerSettingsTest, StoredVolumeIsAppliedAfterALoad) {
  Settings().Set(PlayerSetting::SoundVolume, 55);
  // ApplyStoredVolume sends only the volume. ApplyStoredSettings also sends the position and
  // filter, here the defaults 2 and 1.
  ApplyStoredVolume(host_);
  EXPECT_EQ(host_.volumes, (std::vector<RecordingHost::Volume>{{55, true}}));
  ApplyStoredSettings(host_);
  EXPECT_EQ(host_.positions.back(), 2);
  EXPECT_EQ(host_.filters.back(), 1);
}

}  // namespace
