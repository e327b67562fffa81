#include "EditablePlayList.h"

#include <windows.h>
#include <commdlg.h>

#include <array>
#include <optional>

#include "ChosenFiles.h"
#include "PLP_AudioFile.h"

qn_string AskForMusicFile() {
  std::array<wchar_t, MAX_PATH> path{};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = L"Audio Files (MP3)\0*.mp3\0";
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST;
  return GetOpenFileNameW(&dialog) ? qn_string(path.data()) : qn_string();
}

void EditablePlayList::GetItemText(qn_string& out, int index) {
  const SharedRef<QN_AudioFile> item = ItemAt(index);
  out = item ? item->Name() : qn_string();
}

// The entry holds the music from the start: a file that is gone or changed
// by the time of saving cannot leave the project with an empty entry.
bool EditablePlayList::AddChosenFile() {
  const qn_string path = chooseFile ? chooseFile() : qn_string();
  if (path.empty()) return false;
  std::optional<QN_FileLink> music = ReadChosenFile(path);
  if (!music) return false;
  auto entry = std::make_unique<PLP_AudioFile>(path);
  entry->File() = std::move(*music);
  AppendItem(std::move(entry));
  return true;
}
