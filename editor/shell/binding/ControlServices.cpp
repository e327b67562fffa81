/*
 * Builds the editor's default control services once, on first use, from the application profile,
 * the program folder, the system folder dialog and a resource library. Tests may overwrite its
 * fields through the returned reference.
 */
#include "ControlServices.h"

#include "FilePickers.h"
#include "core/ProgramPath.h"
#include "core/ResourceLibrary.h"
#include "mfc/App.h"

namespace {

std::wstring ReadProfile(const std::wstring& entry) {
  CWinApp* app = AfxGetApp();
  return app ? app->GetProfileString(L"", entry, L"") : std::wstring();
}

void WriteProfile(const std::wstring& entry, const std::wstring& value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(L"", entry, value.c_str());
}

// The installer's "Directory" value; the program's own folder when the
// profile has none.
std::wstring ProfileDirectory() {
  // Reads through the services, so a replaced readProfile also feeds this folder.
  std::wstring folder = TheControlServices().readProfile(L"Directory");
  if (folder.empty()) folder = ProgramFolder();
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::wstring ChooseFolder() {
  std::wstring folder;
  return BrowseForFolder(folder) ? folder : std::wstring();
}

}  // namespace

std::wstring LoadModuleString(const std::wstring& module, UINT id) {
  HMODULE library = LoadResourceLibrary(module);
  if (!library) return {};
  const wchar_t* text = nullptr;
  // With a buffer length of 0, LoadStringW points text at the read-only resource string and
  // returns its length. That string need not end in a null, so the length bounds the copy.
  const int length = LoadStringW(library, id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

ControlServices& TheControlServices() {
  static ControlServices services{[](UINT id) { return LoadModuleString(L"Lorvask.dll", id); },
                                  ProfileDirectory,
                                  ReadProfile,
                                  WriteProfile,
                                  ChooseFolder,
                                  PickPictureFiles};
  return services;
}
