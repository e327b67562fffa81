// The pieces of a player program's shell that the desktop player and the
// stand-alone player share: the program's objects, the player window as a
// child of the desktop host, the sound and hosted-view start, the frame that a
// tick renders, pausing and resuming, and the orderly end.
//
// What differs between the players (where the project comes from, the tray
// texts, the dialogs, the commands and the frame pacing) stays in each
// program's own start-up.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "DesktopPlayer.h"
#include "OsVersion.h"
#include "QN_Desktop.h"

// The objects of a running player, made before its entry point runs and
// deleted after it returns. The icon layer outlives the player, which is its
// client.
struct PlayerProgram {
  QN_Desktop iconLayer;
  DesktopPlayer player{iconLayer, CurrentIconLayerPath() == IconLayerPath::HostedView};

  // Windows versions after 5.x: our own copy of the desktop view draws the
  // icons over the scene.
  bool HostedView() const { return CurrentIconLayerPath() == IconLayerPath::HostedView; }

  // Set between a pause (message 1026) and the resume (1027) that undoes it.
  bool paused = false;
};

// Registers the window class (CS_HREDRAW | CS_VREDRAW, arrow cursor, no icon,
// brush or menu) and creates the player window: titled with the class name, a
// child of the desktop host with the host's size (clipping its siblings and
// children on the 5.x path), on top of its siblings. Null when the class
// cannot be registered, there is no desktop host or the window fails.
HWND CreatePlayerChildWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure, bool hostedView);

// DirectSound on the player window (its sounds keep playing without the
// focus); on the hosted-view path also OLE and our desktop view, and the
// window shown. A view that cannot be made leaves the icon layer empty.
void StartSoundAndShell(PlayerProgram& program, HWND window);

// The device on the player window, the project that playProject puts into
// the player (false when it cannot and has said so), the stored settings, and
// the window over the desktop. False at the first step that fails.
bool StartRenderHost(PlayerProgram& program, HWND window, const std::function<bool(DesktopPlayer&)>& playProject);

// Shows the window once the scene plays; on the 5.x path the shell's icon
// list view turns regional over it. False only when that list view is missing.
bool ShowPlayerOverDesktop(const PlayerProgram& program, HWND window);

// One frame: the framework's render step; on the hosted-view path the icon
// layer kept in step with the shell and the window kept above the shell's own
// icon list view, which our copy of the icons replaces.
void RenderPlayerFrame(PlayerProgram& program, HWND window);

// The primary buffer stopped and its volume back at 0 (no attenuation): on
// Windows 5.x that volume may be the system's wave volume, which the player's
// mute setting lowered and must not leave lowered. Nothing without sound.
void RestorePrimarySoundBuffer();

// WM_PAINT: validates the window and renders one framework step; answers 1.
LRESULT PaintPlayerWindow(HWND window);

// Message 1026: the desktop looks as without the player, rendering, time and
// music stop, the tray icon goes and the window hides. The scene stays. A
// player that is paused already stays as it is: two previews in a row each
// pause it, and one resume must bring it back.
void PausePlayback(PlayerProgram& program, HWND window);
// Message 1027: what PausePlayback undid comes back, the tray icon through
// addTrayIcon (each program has its own menu and texts). Nothing when the
// player is not paused.
void ResumePlayback(PlayerProgram& program, HWND window, void (*addTrayIcon)());

// The messages both players answer alike: WM_PAINT, pause (1026), resume
// (1027, the tray icon back through addTrayIcon) and the music's events (acted
// on, then the default procedure). Nothing for any other message.
std::optional<LRESULT> AnswerSharedPlayerMessage(PlayerProgram& program, HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam, void (*addTrayIcon)());

// The shell's icon list view loses the regional style again (5.x path only).
void UndoDesktopStyles(const PlayerProgram& program, HWND window);

// Takes the program down while the shell and the device still exist: the
// frame timer, our desktop view, then the scene and music, then the device
// and the sound device.
void EndPlayerProgram(std::unique_ptr<PlayerProgram>& program, HWND window, UINT_PTR frameTimer);
