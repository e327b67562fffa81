// What the player windows of the product understand from other programs: their
// window classes (the window title is the class name) and the messages that
// pause and resume a running player. WM_DESTROY posted from outside ends one.
#pragma once

#include <windows.h>

// A player started without a project path: plays "File_path".
inline constexpr wchar_t kPlayerClass[] = L"ZTRManager";
// A player started on a project path by the editor's preview.
inline constexpr wchar_t kPreviewClass[] = L"ZTRManager_prv";

// Hide and pause.
inline constexpr UINT WM_PLAYER_PAUSE = WM_USER + 2;  // 1026
// Show and resume.
inline constexpr UINT WM_PLAYER_RESUME = WM_USER + 3;  // 1027

// The wParam of the WM_DESTROY with which a preview ends an earlier preview:
// the earlier one leaves the player it paused to the newer one, which resumes
// it when it ends itself. (Any other WM_DESTROY carries 0.)
inline constexpr WPARAM kHandOverPausedPlayer = WM_PLAYER_RESUME;
