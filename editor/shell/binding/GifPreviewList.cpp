#include "GifPreviewList.h"

#include <windows.h>

#include "ControlServices.h"
#include "core/QN_ImageFileLink.h"
#include "core/UserChosenFiles.h"

namespace {

constexpr wchar_t kFolderEntry[] = L"pattern_browser";

enum BrowserCommand { kChooseFolder = 0, kApplyChosen = 1 };

// File names only, in the order the file system gives them. No folder lists
// nothing: an empty one would stand for the root of the current drive. Any
// other folder is the user's own choice (a network share as much as a local
// one) and is listed as it is named.
std::vector<std::wstring> FindGifFiles(const std::wstring& folder) {
  std::vector<std::wstring> names;
  if (folder.empty()) return names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((folder + L"\\*.gif").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

}  // namespace

void GifPreviewList::Attach(QN_ImageFileLink* newTarget) {
  target = newTarget;
  selected.clear();
  files.clear();
  folder = TheControlServices().readProfile(kFolderEntry);
  Rescan();
}

void GifPreviewList::Invoke(int arg, MediaControl* source) {
  if (arg == kApplyChosen) {
    Apply(source);
    return;
  }
  if (arg != kChooseFolder) return;
  const std::wstring chosen = TheControlServices().browseForFolder();
  if (chosen.empty()) return;
  selected.clear();
  files.clear();
  folder = chosen;
  Rescan();
}

// Without a folder the profile stays without one too.
void GifPreviewList::Rescan() {
  files = FindGifFiles(folder);
  if (!folder.empty()) TheControlServices().writeProfile(kFolderEntry, folder);
  NotifyObservers(nullptr);
}

// Nothing chosen yet means nothing to apply: a bare folder is no picture.
void GifPreviewList::Apply(MediaControl* source) {
  if (!target || selected.empty()) return;
  const std::wstring path = folder + L"\\" + selected;
  NoteFileChosenByUser(path);
  target->TakeChosenPath(path, source);
}
