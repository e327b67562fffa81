/*
 * Runs the stand-alone player from start to end. RunStandalonePlayer calls
 * ReportFaultsThatCannotContinue, LinkEngineReaders and ConnectRenderLayerToCore, asks running
 * players to close, and creates the player window. StartStandalonePlayer then fills PlayerUi,
 * plays the embedded project and arms the frame timer. Frames come from both WM_TIMER and the
 * message loop through the shared FrameSchedule. WM_DESTROY undoes the desktop changes and posts
 * the quit that ends the loop, after which EndPlayerProgram runs.
 */
#include "StandaloneStartup.h"

#include <memory>
#include <optional>

#include "EmbeddedProject.h"
#include "FrameSchedule.h"
#include "LanguageTexts.h"
#include "StandaloneMenu.h"
#include "StandaloneSettingsDialog.h"
#include "desktop/DesktopWindows.h"
#include "desktop/PlayerMessages.h"
#include "desktop/PlayerSettings.h"
#include "desktop/PlayerShell.h"
#include "desktop/PlayerUi.h"
#include "desktop/UnhandledFaults.h"
#include "render/CoreConnection.h"
#include "render/EngineReaders.h"

namespace {

constexpr UINT_PTR kFrameTimer = 1;
// How long the players that were asked to close get to let go of the desktop.
constexpr DWORD kClosedPlayerGrace = 400;

std::unique_ptr<PlayerProgram> g_program = std::make_unique<PlayerProgram>();
FrameSchedule g_schedule;

PlayerProgram& Program() { return *g_program; }

HWND PlayerWindow() { return PlayerUi().playerWindow; }

// A desktop player's preview, a desktop player or another stand-alone player.
void CloseRunningPlayers() {
  if (HWND host = FindDesktopIconView()) {
    for (const wchar_t* className : {kPreviewClass, kPlayerClass}) {
      // Only the first window of each class under the icon view is asked. PostMessageW does not
      // wait, hence the fixed grace below, which is slept even when no window was found.
      if (HWND running = FindWindowExW(host, nullptr, className, nullptr)) PostMessageW(running, WM_CLOSE, 0, 0);
    }
  }
  Sleep(kClosedPlayerGrace);
}

// The registry key must open; the show-dialog flag comes from it.
bool ReadStartState() {
  const std::optional<StartSettings> stored = ::ReadStartSettings();
  if (!stored) return false;
  PlayerUi().showDialog = stored->showDialog;
  SetProgramLanguage(kEnglishLanguage);
  return true;
}

// A project that cannot be read or played throws, and the start-up tells
// it.
bool PlayEmbeddedProject(DesktopPlayer& player, HINSTANCE instance) {
  player.PlayProject(ReadEmbeddedProject(instance));
  return true;
}

void OnDestroy(HWND window) {
  RestorePrimarySoundBuffer();
  Program().player.CloseProject();
  UndoDesktopStyles(Program(), window);
  RemoveTrayIcon();
  PostQuitMessage(0);
}

// The loop renders a frame whenever the frame clock passes the next-frame
// time, which the timer keeps ahead of it while timer messages come in time.
void RunMessageLoop() {
  MSG message;
  // Peeking without removing makes sure the thread has a message queue before the loop starts.
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  for (;;) {
    const bool received = PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
    if (received && message.message == WM_QUIT) return;
    // A due frame renders before the message is dispatched. For example, with a 20 ms period and
    // the timer armed at 10.000 s, the next frame is due at 10.040; a loop pass at 10.045 renders
    // and sets 10.065.
    if (g_schedule.TakeDueFrame(FrameClock(), FramePeriod())) RenderPlayerFrame(Program(), PlayerWindow());
    if (received) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      // With no message waiting, a 5 ms pause keeps the loop from spinning while it still checks
      // the clock.
      Sleep(5);
    }
  }
}

}  // namespace

void StartFrameTimer(HWND window) {
  const UINT period = FramePeriod();
  // SetTimer with the same window and id replaces the running timer, so each call re-reads
  // FramePeriod().
  SetTimer(window, kFrameTimer, period, nullptr);
  g_schedule.Restart(FrameClock(), period);
}

bool StartStandalonePlayer(HWND window, HINSTANCE instance) {
  PlayerUiState& ui = PlayerUi();
  ui.instance = instance;
  ui.playerWindow = window;
  ui.host = &Program().player;
  ui.settingsControls = StandaloneSettingsControls();
  return RunReportingStartUp([&] {
    if (!ReadStartState()) return false;
    StartSoundAndShell(Program(), window);
    const auto playEmbedded = [instance](DesktopPlayer& player) { return PlayEmbeddedProject(player, instance); };
    if (!StartRenderHost(Program(), window, playEmbedded)) return false;
    // A dialog that could not be made does not fail the start-up, and it is shown only when the
    // stored flag asks for it.
    if (HWND dialog = CreateStandaloneSettings(); dialog && ui.showDialog) ShowWindow(dialog, SW_SHOW);
    AddStandaloneTrayIcon();
    StartFrameTimer(window);
    return true;
  });
}

LRESULT CALLBACK StandaloneWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> answer =
          AnswerSharedPlayerMessage(Program(), window, message, wParam, lParam, AddStandaloneTrayIcon))
    return *answer;
  switch (message) {
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    case WM_COMMAND:
      OnPlayerMenuCommand(wParam);
      return 0;
    case WM_TIMER:
      // Re-arming on each tick picks up a changed frame period and pushes the loop's next frame
      // two periods ahead.
      StartFrameTimer(window);
      RenderPlayerFrame(Program(), window);
      return 0;
    case kTrayNotifyMessage:
      ShowStandaloneTrayMenu(lParam);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunStandalonePlayer(HINSTANCE instance) {
  ReportFaultsThatCannotContinue();
  LinkEngineReaders();
  ConnectRenderLayerToCore();
  // Runs before this program's own window exists, so the close requests reach only players already
  // running.
  CloseRunningPlayers();
  HWND window = CreatePlayerChildWindow(instance, kPlayerClass, StandaloneWndProc, Program().HostedView());
  const bool started = window && StartStandalonePlayer(window, instance);
  if (started) RunMessageLoop();
  // Runs whether or not start-up succeeded.
  EndPlayerProgram(g_program, PlayerWindow(), kFrameTimer);
  return started ? 0 : 1;
}
