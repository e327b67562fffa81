#include "ScreensaverRemoval.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT IDC_SCREENSAVER_LIST = 1045;
constexpr UINT IDC_REMOVE_SCREENSAVER = 1005;

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return folder;
}

std::wstring WindowsFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  GetWindowsDirectoryW(folder, MAX_PATH);
  return folder;
}

// A string table resource block holds 16 strings, each a length in UTF-16
// units followed by that many units. The block comes from a file on disk, so
// every length is checked against what is left.
std::wstring StringOfBlock(const WCHAR* block, size_t units, size_t index) {
  size_t at = 0;
  for (size_t i = 0; i < index; ++i) {
    if (at >= units) return {};
    at += 1 + block[at];
  }
  if (at >= units || block[at] > units - at - 1) return {};
  return std::wstring(block + at + 1, block[at]);
}

}  // namespace

std::vector<std::wstring> ScreensaverFolders() { return {SystemFolder(), WindowsFolder()}; }

ScreenSaverFind::ScreenSaverFind(std::wstring pattern, std::vector<std::wstring> folders)
    : pattern_(std::move(pattern)), folders_(std::move(folders)) {}

bool ScreenSaverFind::StartNextFolder() {
  while (nextFolder_ < folders_.size()) {
    const std::wstring pattern = folders_[nextFolder_++] + pattern_;
    if (FindFile(pattern.c_str())) {
      searchFinished_ = false;
      return true;
    }
  }
  return false;
}

bool ScreenSaverFind::Next() {
  if (!started_) {
    started_ = true;
    if (!StartNextFolder()) return false;
  }
  if (searchFinished_ && !StartNextFolder()) return false;
  // The last match of a folder is still current after FindNextFile fails.
  searchFinished_ = !FindNextFile();
  return true;
}

std::wstring ReadScreensaverDescription(const std::wstring& path) {
  const HMODULE module =
      LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return {};
  std::wstring description;
  if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_STRING)) {
    const DWORD bytes = SizeofResource(module, found);
    if (const auto* block = static_cast<const WCHAR*>(LockResource(LoadResource(module, found))))
      description = StringOfBlock(block, bytes / sizeof(WCHAR), 1);
  }
  FreeLibrary(module);
  return description;
}

ScreensaverEntry ReadScreensaverEntry(const CFileFind& finder) {
  ScreensaverEntry entry{{}, finder.GetFilePath()};
  entry.description = ReadScreensaverDescription(entry.path);
  // A file without a description (or with an empty one) is listed by name.
  if (entry.description.empty()) {
    const std::wstring name = finder.GetFileName();
    entry.description = name.substr(0, name.find(L'.'));
  }
  return entry;
}

void SSList::Fill() {
  while (finder_.Next()) entries_.push_back(ReadScreensaverEntry(finder_));
  ShowEntries();
  if (!entries_.empty()) SetCurSel(0);
}

void SSList::ShowEntries() {
  ResetContent();
  for (const ScreensaverEntry& entry : entries_) AddString(entry.description);
}

std::wstring SSList::SelectedPath() const {
  const int selected = GetCurSel();
  if (selected < 0 || static_cast<size_t>(selected) >= entries_.size()) return {};
  return entries_[static_cast<size_t>(selected)].path;
}

void SSList::RemoveSelected() {
  const int selected = GetCurSel();
  if (selected < 0 || static_cast<size_t>(selected) >= entries_.size()) return;
  entries_.erase(entries_.begin() + selected);
  ShowEntries();
  SetCurSel(std::min(selected, static_cast<int>(entries_.size()) - 1));
}

CUninstallSS::CUninstallSS(std::wstring programFolder, std::vector<std::wstring> folders, CWnd* parent)
    : CDialog(IDD, parent), programFolder_(std::move(programFolder)), list_(std::move(folders)) {}

bool CUninstallSS::OnInitDialog() {
  CDialog::OnInitDialog();
  list_.SubclassDlgItem(IDC_SCREENSAVER_LIST, this);
  list_.Fill();
  return true;
}

bool CUninstallSS::OnCommand(UINT id) {
  if (id != IDC_REMOVE_SCREENSAVER) return CDialog::OnCommand(id);
  RemoveSelected();
  return true;
}

void CUninstallSS::RemoveSelected() {
  const std::wstring path = list_.SelectedPath();
  if (path.empty()) return;
  // The installer removes the file on its own time; the entry leaves the list
  // at once, also when the installer is missing.
  const std::wstring installer = programFolder_ + L"\\Hobrine.exe";
  ShellExecuteW(m_hWnd, L"open", installer.c_str(), path.c_str(), programFolder_.c_str(), SW_SHOWNORMAL);
  list_.RemoveSelected();
}

void OpenScreensaverRemoval(const std::wstring& programFolder, CWnd* parent) {
  CUninstallSS dialog(programFolder, ScreensaverFolders(), parent);
  dialog.DoModal();
}
