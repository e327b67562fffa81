// What the property controls need from the editor program: texts of the
// resource library and the program's folder. The defaults read Lorvask.dll
// (mapped as data), the application's profile and the system's folder
// dialog; tests may replace them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct ControlServices {
  std::function<std::wstring(UINT id)> libraryString;
  // Without a trailing separator.
  std::function<std::wstring()> programDirectory;
  // Strings of the editor's profile (its own key, no section).
  std::function<std::wstring(const std::wstring& entry)> readProfile;
  std::function<void(const std::wstring& entry, const std::wstring& value)> writeProfile;
  // The folder dialog (FilePickers.h); an empty string when cancelled.
  std::function<std::wstring()> browseForFolder;
  // The multi-select picture dialog (FilePickers.h); none when cancelled.
  std::function<std::vector<std::wstring>()> pickPictureFiles;
};

ControlServices& TheControlServices();

// String id of a resource library, mapped as data; empty when the library is
// missing or holds no such string.
std::wstring LoadModuleString(const std::wstring& module, UINT id);

// The library's text for "no picture chosen".
inline constexpr UINT kNoPictureStringId = 547;
