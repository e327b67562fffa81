#include "PlayerStartup.h"

#include <objidl.h>  // GDI+ needs it, and the lean Windows header leaves it out
#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>

#include "DesktopPlayer.h"
#include "DesktopWindows.h"
#include "OsVersion.h"
#include "PlayerCommands.h"
#include "PlayerMessages.h"
#include "PlayerSettings.h"
#include "PlayerUi.h"
#include "QN_Desktop.h"
#include "RegionalIcons.h"
#include "SettingsDialog.h"
#include "TrayIcon.h"
#include "dxut/DXUT.h"
#include "objects/SoundDevice.h"
#include "render/CoreConnection.h"
#include "render/EngineReaders.h"

namespace {

constexpr UINT_PTR kFrameTimer = 1;
// How long a replaced player gets to let go of the desktop before this one
// takes it.
constexpr DWORD kReplacedPlayerGrace = 400;
// The longest wait for a paused player to take its resume message.
constexpr UINT kResumeTimeout = 5000;
// The project path buffer's size in UTF-16 units.
constexpr std::size_t kMaxProjectPath = MAX_PATH;

// The program's objects, made before the entry point runs and deleted after
// it returns.
struct PlayerProgram {
  QN_Desktop iconLayer;
  DesktopPlayer player{iconLayer, CurrentIconLayerPath() == IconLayerPath::HostedView};
  HWND pausedWindow = nullptr;

  bool HostedView() const { return CurrentIconLayerPath() == IconLayerPath::HostedView; }
};

std::unique_ptr<PlayerProgram> g_program = std::make_unique<PlayerProgram>();

PlayerProgram& Program() { return *g_program; }

HWND PlayerWindow() { return PlayerUi().playerWindow; }

bool ReadStartSettings(const std::wstring& commandLinePath) {
  const std::optional<StartSettings> stored = ::ReadStartSettings();
  if (!stored) return false;
  PlayerUiState& ui = PlayerUi();
  ui.projectPath = stored->projectPath;
  ui.showDialog = stored->showDialog;
  if (!commandLinePath.empty()) {
    ui.projectPath = commandLinePath.substr(0, kMaxProjectPath);
    ui.preview = true;
  }
  return true;
}

void StartSoundAndShell(HWND window) {
  SetSoundBufferExtraFlags(DSBCAPS_STICKYFOCUS);
  InitDirectSound(window);
  if (!Program().HostedView()) return;
  OleInitialize(nullptr);
  // Without the view the icon layer stays empty; the scene still plays.
  Program().iconLayer.CreateShellView(window);
  ShowWindow(window, SW_SHOW);
}

// True when the scene plays; a project that cannot be read has been reported.
bool LoadStartProject(DesktopPlayer& player) {
  const std::optional<std::wstring> failure = player.LoadProject(PlayerUi().projectPath);
  if (failure) ShowPlayerError(*failure);
  return !failure;
}

bool StartRenderHost(HWND window) {
  DesktopPlayer& player = Program().player;
  if (!player.Init(window, window)) return false;
  if (!LoadStartProject(player)) return false;
  ApplyStoredSettings(player);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  if (!Program().HostedView()) return ShowIconsOverPlayer(window);
  return true;
}

void OnFrameTick(HWND window) {
  SetTimer(window, kFrameTimer, FramePeriod(), nullptr);
  DXUTRender3DEnvironment();
  if (!Program().HostedView()) return;
  Program().iconLayer.SyncIcons();
  // Stay above the shell's own icon list view, which our copy of the icons
  // replaces.
  if (GetWindow(window, GW_HWNDPREV)) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void OnDestroy() {
  if (IDirectSoundBuffer* primary = PrimarySoundBuffer()) {
    primary->SetVolume(DSBVOLUME_MIN);
    primary->Stop();
  }
  UndoDesktopStyles();
  RemoveTrayIcon();
  PostQuitMessage(0);
}

LRESULT OnPaint(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  DXUTRender3DEnvironment();
  return 1;
}

void RunMessageLoop() {
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  for (;;) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // The timer renders; the loop only keeps the queue moving.
      Sleep(5);
      continue;
    }
    if (message.message == WM_QUIT) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Ends an earlier preview, and pauses (in a preview) or ends a running player.
void TakeOverFromRunningPlayers(bool preview) {
  HWND host = FindDesktopIconView();
  if (!host) return;
  if (HWND earlierPreview = FindWindowExW(host, nullptr, kPreviewClass, nullptr))
    PostMessageW(earlierPreview, WM_DESTROY, 0, 0);
  HWND running = FindWindowExW(host, nullptr, kPlayerClass, nullptr);
  if (!running) return;
  if (preview) {
    PostMessageW(running, WM_PLAYER_PAUSE, 0, 0);
    Program().pausedWindow = running;
  } else {
    PostMessageW(running, WM_DESTROY, 0, 0);
    Sleep(kReplacedPlayerGrace);
  }
}

void ResumePausedPlayer() {
  if (!Program().pausedWindow) return;
  DWORD_PTR result = 0;
  SendMessageTimeoutW(Program().pausedWindow, WM_PLAYER_RESUME, 0, 0, SMTO_ABORTIFHUNG, kResumeTimeout, &result);
  Program().pausedWindow = nullptr;
}

// The command-line tail, when it names an existing file.
std::wstring CommandLinePath() {
  std::wstring tail(CommandLineTail(GetCommandLineW()));
  if (tail.empty() || !PathFileExistsW(tail.c_str())) return {};
  return tail;
}

// Takes the program's objects down while the shell and the device still
// exist: the desktop view, then the scene and music, then the device.
void EndProgram() {
  KillTimer(PlayerWindow(), kFrameTimer);
  Program().iconLayer.SetClient(nullptr);
  Program().iconLayer.DestroyShellView();
  PlayerUi().host = nullptr;
  g_program.reset();
  DXUTShutdown();
  ReleaseDirectSound();
}

class GdiplusSession {
 public:
  GdiplusSession() {
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
  }
  ~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace

std::wstring_view CommandLineTail(std::wstring_view commandLine) {
  std::size_t position = 0;
  if (!commandLine.empty() && commandLine.front() == L'"') {
    const std::size_t closing = commandLine.find(L'"', 1);
    position = closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
  }
  while (position < commandLine.size() && commandLine[position] != L' ' && commandLine[position] != L'\t')
    ++position;
  while (position < commandLine.size() && (commandLine[position] == L' ' || commandLine[position] == L'\t'))
    ++position;
  return commandLine.substr(position);
}

void UndoDesktopStyles() {
  if (!Program().HostedView()) RestoreShellIcons(PlayerWindow());
}

void PausePlayer() {
  UndoDesktopStyles();
  DXUTPause(true, true);
  Program().player.Music().Pause();
  RemoveTrayIcon();
  ShowWindow(PlayerWindow(), SW_HIDE);
}

void ResumePlayer() {
  DXUTPause(false, false);
  Program().player.Music().Resume();
  if (!Program().HostedView()) ShowIconsOverPlayer(PlayerWindow());
  AddTrayIcon();
  ShowWindow(PlayerWindow(), SW_SHOW);
}

bool StartPlayer(HWND window, const std::wstring& commandLinePath, HINSTANCE instance) {
  PlayerUiState& ui = PlayerUi();
  ui.instance = instance;
  ui.playerWindow = window;
  ui.host = &Program().player;
  if (!ReadStartSettings(commandLinePath)) return false;
  StartSoundAndShell(window);
  if (!StartRenderHost(window)) return false;
  ShowStartDialog(false);
  AddTrayIcon();
  SetTimer(window, kFrameTimer, FramePeriod(), nullptr);
  return true;
}

bool CreatePlayerWindow(HINSTANCE instance, const std::wstring& commandLinePath) {
  const wchar_t* className = commandLinePath.empty() ? kPlayerClass : kPreviewClass;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = PlayerWndProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  if (!RegisterClassExW(&windowClass)) return false;

  HWND host = FindDesktopIconView();
  RECT hostRect;
  if (!host || !GetWindowRect(host, &hostRect)) return false;
  DWORD style = WS_CHILD;
  if (!Program().HostedView()) style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  HWND window = CreateWindowExW(0, className, className, style, 0, 0, hostRect.right - hostRect.left,
                                hostRect.bottom - hostRect.top, host, nullptr, instance, nullptr);
  if (!window) return false;
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return StartPlayer(window, commandLinePath, instance);
}

LRESULT CALLBACK PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_PAINT:
      return OnPaint(window);
    case WM_COMMAND:
      if (IsPlayerCommand(wParam)) OnPlayerCommand(static_cast<int>(wParam - kFirstPlayerCommand));
      return 0;
    case WM_TIMER:
      OnFrameTick(window);
      return 0;
    case WM_PRINTCLIENT:
      if (DXUTGetD3D9Device()) Program().player.PrintClient(reinterpret_cast<HDC>(wParam));
      return 1;
    case kTrayNotifyMessage:
      ShowTrayMenu(lParam);
      return 0;
    case WM_PLAYER_PAUSE:
      PausePlayer();
      return 0;
    case WM_PLAYER_RESUME:
      ResumePlayer();
      return 0;
    case kMusicEventMessage:
      Program().player.OnMusicEvent();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunDesktopPlayer(HINSTANCE instance) {
  LinkEngineReaders();
  ConnectRenderLayerToCore();
  if (!FindDesktopListView()) MessageBoxW(nullptr, L"Where is desktop?", L"Brontalu", MB_OK | MB_ICONERROR);
  GdiplusSession gdiplus;
  const std::wstring commandLinePath = CommandLinePath();
  TakeOverFromRunningPlayers(!commandLinePath.empty());
  const bool started = CreatePlayerWindow(instance, commandLinePath);
  if (started) {
    if (Program().pausedWindow)
      SetWindowPos(Program().pausedWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RunMessageLoop();
  }
  // A paused player comes back however this preview ends.
  ResumePausedPlayer();
  EndProgram();
  return started ? 0 : 1;
}
