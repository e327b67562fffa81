// The survey's dialog: five reasons as radio buttons, "Uninstall >" enabled
// once one is chosen, "Cancel".
#pragma once

#include <windows.h>

#include <optional>
#include <string>

inline constexpr int kSurveyDialog = 101;
inline constexpr int kFirstReasonId = 1001;
inline constexpr int kLastReasonId = 1005;

// The chosen reason's code, or none when the user cancelled.
std::optional<std::wstring> AskUninstallReason(HINSTANCE instance);
