#include "PlayerStartup.h"

#include <objidl.h>  // GDI+ needs it, and the lean Windows header leaves it out
#include <gdiplus.h>
#include <shlwapi.h>

#include <memory>

#include "DesktopPlayer.h"
#include "DesktopWindows.h"
#include "PlayerCommands.h"
#include "PlayerMessages.h"
#include "PlayerSettings.h"
#include "PlayerShell.h"
#include "PlayerUi.h"
#include "SettingsDialog.h"
#include "TrayIcon.h"
#include "UnhandledFaults.h"
#include "dxut/DXUT.h"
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
// Held by a starting player from its look for running players until its own
// window exists.
constexpr wchar_t kStartTurnName[] = L"Kelvarin.Brontalu.StartTurn";
// The longest a start waits for the one before it to make its window.
constexpr DWORD kStartTurnWait = 30000;

std::unique_ptr<PlayerProgram> g_program = std::make_unique<PlayerProgram>();
// The running player that this preview paused.
HWND g_pausedWindow = nullptr;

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

// True when the scene plays; a project that cannot be read has been reported.
bool LoadStartProject(DesktopPlayer& player) {
  const std::optional<std::wstring> failure = player.LoadProject(PlayerUi().projectPath);
  if (failure) ShowPlayerError(*failure);
  return !failure;
}

void OnFrameTick(HWND window) {
  SetTimer(window, kFrameTimer, FramePeriod(), nullptr);
  RenderPlayerFrame(Program(), window);
}

void OnDestroy(WPARAM reason) {
  // A newer preview pauses the player itself and resumes it when it ends; this
  // one resuming it now would show the player under the newer preview.
  if (reason == kHandOverPausedPlayer) g_pausedWindow = nullptr;
  RestorePrimarySoundBuffer();
  UndoDesktopStyles();
  RemoveTrayIcon();
  PostQuitMessage(0);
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
    PostMessageW(earlierPreview, WM_DESTROY, kHandOverPausedPlayer, 0);
  HWND running = FindWindowExW(host, nullptr, kPlayerClass, nullptr);
  if (!running) return;
  if (preview) {
    PostMessageW(running, WM_PLAYER_PAUSE, 0, 0);
    g_pausedWindow = running;
  } else {
    PostMessageW(running, WM_DESTROY, 0, 0);
    Sleep(kReplacedPlayerGrace);
  }
}

// Players take their turns in starting: each finds the windows of those that
// started before it, even of one that is still loading its project. Without a
// turn (it waited too long, or the mutex cannot be made) the start goes on.
class StartTurn {
 public:
  StartTurn() : mutex_(CreateMutexW(nullptr, FALSE, kStartTurnName)) {
    if (!mutex_) return;
    const DWORD waited = WaitForSingleObject(mutex_, kStartTurnWait);
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  ~StartTurn() {
    if (owned_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  StartTurn(const StartTurn&) = delete;
  StartTurn& operator=(const StartTurn&) = delete;

 private:
  HANDLE mutex_;
  bool owned_ = false;
};

// A preview other than this program's: a newer one, which paused the same
// player and resumes it when it ends.
bool AnotherPreviewRuns() {
  HWND host = FindDesktopIconView();
  for (HWND preview = host ? FindWindowExW(host, nullptr, kPreviewClass, nullptr) : nullptr; preview;
       preview = FindWindowExW(host, preview, kPreviewClass, nullptr)) {
    if (preview != PlayerWindow()) return true;
  }
  return false;
}

void ResumePausedPlayer() {
  if (!g_pausedWindow || AnotherPreviewRuns()) return;
  DWORD_PTR result = 0;
  SendMessageTimeoutW(g_pausedWindow, WM_PLAYER_RESUME, 0, 0, SMTO_ABORTIFHUNG, kResumeTimeout, &result);
  g_pausedWindow = nullptr;
}

// The command-line tail, when it names an existing file.
std::wstring CommandLinePath() {
  std::wstring tail(CommandLineTail(GetCommandLineW()));
  if (tail.empty() || !PathFileExistsW(tail.c_str())) return {};
  return tail;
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

void UndoDesktopStyles() { UndoDesktopStyles(Program(), PlayerWindow()); }

bool StartPlayer(HWND window, const std::wstring& commandLinePath, HINSTANCE instance) {
  PlayerUiState& ui = PlayerUi();
  ui.instance = instance;
  ui.playerWindow = window;
  ui.host = &Program().player;
  return RunReportingStartUp([&] {
    if (!ReadStartSettings(commandLinePath)) return false;
    StartSoundAndShell(Program(), window);
    if (!StartRenderHost(Program(), window, LoadStartProject)) return false;
    ShowStartDialog(false);
    AddTrayIcon();
    SetTimer(window, kFrameTimer, FramePeriod(), nullptr);
    return true;
  });
}

HWND MakePlayerWindow(HINSTANCE instance, const std::wstring& commandLinePath) {
  const wchar_t* className = commandLinePath.empty() ? kPlayerClass : kPreviewClass;
  return CreatePlayerChildWindow(instance, className, PlayerWndProc, Program().HostedView());
}

bool CreatePlayerWindow(HINSTANCE instance, const std::wstring& commandLinePath) {
  HWND window = MakePlayerWindow(instance, commandLinePath);
  return window && StartPlayer(window, commandLinePath, instance);
}

LRESULT CALLBACK PlayerWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> answer =
          AnswerSharedPlayerMessage(Program(), window, message, wParam, lParam, AddTrayIcon))
    return *answer;
  switch (message) {
    case WM_DESTROY:
      OnDestroy(wParam);
      return 0;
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
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunDesktopPlayer(HINSTANCE instance) {
  ReportFaultsThatCannotContinue();
  LinkEngineReaders();
  ConnectRenderLayerToCore();
  if (!FindDesktopListView()) MessageBoxW(nullptr, L"Where is desktop?", L"Brontalu", MB_OK | MB_ICONERROR);
  GdiplusSession gdiplus;
  const std::wstring commandLinePath = CommandLinePath();
  HWND window = nullptr;
  {
    const StartTurn turn;
    TakeOverFromRunningPlayers(!commandLinePath.empty());
    window = MakePlayerWindow(instance, commandLinePath);
  }
  const bool started = window && StartPlayer(window, commandLinePath, instance);
  if (started) {
    if (g_pausedWindow)
      SetWindowPos(g_pausedWindow, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RunMessageLoop();
  }
  // A paused player comes back however this preview ends.
  ResumePausedPlayer();
  EndPlayerProgram(g_program, PlayerWindow(), kFrameTimer);
  return started ? 0 : 1;
}
