// Starting the player with Windows: the value "Quillora" under the current
// user's Run key holds the player's own path in double quotes, so that a path
// with blanks starts this program and no other. Entries written unquoted by
// earlier versions still count as on.
#pragma once

#include <string>

inline constexpr wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
inline constexpr wchar_t kAutorunValue[] = L"Quillora";

// The Run-key text for a program path: the path in double quotes.
std::wstring AutorunCommandFor(const std::wstring& programPath);
// Whether a stored Run-key text starts programPath: the quoted form or the
// bare path, letter for letter.
bool AutorunTextMatches(const std::wstring& stored, const std::wstring& programPath);

// Whether the Run value exists and starts this program.
bool IsAutorunOn();
// Writes or deletes the Run value. False when the Run key cannot be opened or
// the change fails.
bool SetAutorun(bool on);
