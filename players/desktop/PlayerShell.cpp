/*
 * Holds the steps that both players share. These are creating the player window as a child of the
 * desktop icon view host, starting sound and, on the hosted-view path, OLE and the shell view, and
 * starting the render host in a fixed order. They also cover rendering each frame, pausing and
 * resuming guarded by PlayerProgram::paused, answering the common messages, and the teardown. On
 * the non-hosted path the shell's own icon list view is styled and restored around the player
 * window.
 */
#include "PlayerShell.h"

#include "DesktopWindows.h"
#include "PlayerUi.h"
#include "PlayerMessages.h"
#include "RegionalIcons.h"
#include "SceneMusic.h"
#include "TrayIcon.h"
#include "dxut/DXUT.h"
#include "objects/SoundDevice.h"

HWND CreatePlayerChildWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure, bool hostedView) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  // Registration fails when the class already exists in this process, and the window is then not
  // created.
  if (!RegisterClassExW(&windowClass)) return nullptr;

  HWND host = FindDesktopIconView();
  RECT hostRect;
  if (!host || !GetWindowRect(host, &hostRect)) return nullptr;
  DWORD style = WS_CHILD;
  // Clipping is set only on the non-hosted path, where the shell's list view overlaps the player.
  if (!hostedView) style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  HWND window = CreateWindowExW(0, className, className, style, 0, 0, hostRect.right - hostRect.left,
                                hostRect.bottom - hostRect.top, host, nullptr, instance, nullptr);
  if (!window) return nullptr;
  // This puts the window above its siblings inside the host.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return window;
}

void StartSoundAndShell(PlayerProgram& program, HWND window) {
  SetSoundBufferExtraFlags(DSBCAPS_STICKYFOCUS);
  InitDirectSound(window);
  if (!program.HostedView()) return;
  // OLE must be initialized before the shell view registers its drop targets.
  OleInitialize(nullptr);
  program.iconLayer.CreateShellView(window);
  ShowWindow(window, SW_SHOW);
}

bool StartRenderHost(PlayerProgram& program, HWND window, const std::function<bool(DesktopPlayer&)>& playProject) {
  DesktopPlayer& player = program.player;
  if (!player.Init(window, window)) return false;
  if (!playProject(player)) return false;
  // Settings are applied after the project loads, because loading leaves the music silent.
  ApplyStoredSettings(player);
  return ShowPlayerOverDesktop(program, window);
}

bool ShowPlayerOverDesktop(const PlayerProgram& program, HWND window) {
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  if (!program.HostedView()) return ShowIconsOverPlayer(window);
  return true;
}

void RenderPlayerFrame(PlayerProgram& program, HWND window) {
  DXUTRender3DEnvironment();
  if (!program.HostedView()) return;
  program.iconLayer.SyncIcons();
  // The window is raised only when a sibling sits above it, so most frames make no SetWindowPos
  // call.
  if (GetWindow(window, GW_HWNDPREV)) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void RestorePrimarySoundBuffer() {
  if (IDirectSoundBuffer* primary = PrimarySoundBuffer()) {
    primary->SetVolume(0);
    primary->Stop();
  }
}

LRESULT PaintPlayerWindow(HWND window) {
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  // Validating the update region stops the system from sending WM_PAINT again.
  EndPaint(window, &paint);
  DXUTRender3DEnvironment();
  return 1;
}

void UndoDesktopStyles(const PlayerProgram& program, HWND window) {
  if (!program.HostedView()) RestoreShellIcons(window);
}

void PausePlayback(PlayerProgram& program, HWND window) {
  // Without this guard a second pause would repeat the steps below, such as removing the tray icon
  // again.
  if (program.paused) return;
  program.paused = true;
  UndoDesktopStyles(program, window);
  DXUTPause(true, true);
  program.player.Music().Pause();
  RemoveTrayIcon();
  ShowWindow(window, SW_HIDE);
}

void ResumePlayback(PlayerProgram& program, HWND window, void (*addTrayIcon)()) {
  if (!program.paused) return;
  program.paused = false;
  DXUTPause(false, false);
  program.player.Music().Resume();
  if (!program.HostedView()) ShowIconsOverPlayer(window);
  addTrayIcon();
  ShowWindow(window, SW_SHOW);
}

std::optional<LRESULT> AnswerSharedPlayerMessage(PlayerProgram& program, HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam, void (*addTrayIcon)()) {
  switch (message) {
    case WM_PAINT:
      return PaintPlayerWindow(window);
    case WM_PLAYER_PAUSE:
      PausePlayback(program, window);
      return 0;
    case WM_PLAYER_RESUME:
      ResumePlayback(program, window, addTrayIcon);
      return 0;
    case kMusicEventMessage:
      program.player.OnMusicEvent();
      // The event is handled and still passed on to the default procedure.
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      return std::nullopt;
  }
}

void EndPlayerProgram(std::unique_ptr<PlayerProgram>& program, HWND window, UINT_PTR frameTimer) {
  // The timer is killed first, so no tick renders while the objects below go away.
  if (window) KillTimer(window, frameTimer);
  if (program) {
    // The client is cleared before the view is destroyed, so the icon layer stops calling back
    // into the player.
    program->iconLayer.SetClient(nullptr);
    program->iconLayer.DestroyShellView();
  }
  // The shared UI state stops pointing at the player before the program that owns it is deleted.
  PlayerUi().host = nullptr;
  program.reset();
  // The device and the sound device are shut down only after the scene and its music are gone.
  DXUTShutdown();
  ReleaseDirectSound();
}
