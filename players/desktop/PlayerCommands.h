// The commands of the tray menu (WM_COMMAND 40001..40015 to the player window)
// and the Open command that the menu and the settings dialog share.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

inline constexpr WPARAM kFirstPlayerCommand = 40001;
inline constexpr int kPlayerCommandCount = 15;

// Whether a WM_COMMAND's wParam is one of the player's commands.
bool IsPlayerCommand(WPARAM wParam);
// index = wParam − 40001; indexes without a command do nothing.
void OnPlayerCommand(int index);

// Asks for a project file and switches to it; a failure is shown in a message
// box and the playing project stays.
void OpenProjectCommand();
// Switches to the project at path: load, picture position, stored volume,
// "File_path" and the dialog's project text. Nothing on success, otherwise the
// text to show (and nothing was changed).
std::optional<std::wstring> SwitchProject(const std::wstring& path);
