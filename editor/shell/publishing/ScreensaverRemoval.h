// Removing screensavers made from the editor's projects. The maker's
// screensaver installer puts them into the system folder or the Windows folder
// as "qzvok" + three characters + ".scr"; this dialog lists them by their
// descriptions and hands the chosen one to the installer (Hobrine.exe in the
// program folder) for removal.
#pragma once

#include <string>
#include <vector>

#include "mfc/Controls.h"
#include "mfc/Dialog.h"
#include "mfc/FileFind.h"

struct ScreensaverEntry {
  std::wstring description;
  std::wstring path;
};

// Where the installer puts screensavers: the system folder, then the Windows
// folder (no trailing separators).
std::vector<std::wstring> ScreensaverFolders();

// Walks the matches of one pattern in a list of folders, one folder after the
// other.
class ScreenSaverFind : public CFileFind {
 public:
  static constexpr wchar_t kPattern[] = L"\\qzvok???.scr";

  // The pattern starts with a separator.
  explicit ScreenSaverFind(std::wstring pattern = kPattern, std::vector<std::wstring> folders = ScreensaverFolders());

  // Makes the next match current; false when every folder is done.
  bool Next();

 private:
  // Starts the search in the next folder; false when none is left.
  bool StartNextFolder();

  std::wstring pattern_;
  std::vector<std::wstring> folders_;
  size_t nextFolder_ = 0;
  bool searchFinished_ = true;
  bool started_ = false;
};

// The description of the current match: string 1 of the file's string table
// when it has one (the file is mapped as data, never run), else its file name
// up to the first dot.
ScreensaverEntry ReadScreensaverEntry(const CFileFind& finder);
// The description kept in a module's string table block 1, or empty.
std::wstring ReadScreensaverDescription(const std::wstring& path);

// The list box of the dialog, with the entry behind each line.
class SSList : public CListBox {
 public:
  explicit SSList(std::vector<std::wstring> folders) : finder_(ScreenSaverFind::kPattern, std::move(folders)) {}

  // Lists every match and selects the first.
  void Fill();
  // The path at the selection, or empty.
  std::wstring SelectedPath() const;
  // Drops the selected entry and selects the one now at its place (or the new last).
  void RemoveSelected();

  const std::vector<ScreensaverEntry>& Entries() const { return entries_; }

 private:
  void ShowEntries();

  ScreenSaverFind finder_;
  std::vector<ScreensaverEntry> entries_;
};

class CUninstallSS : public CDialog {
 public:
  static constexpr UINT IDD = 176;

  explicit CUninstallSS(std::wstring programFolder, std::vector<std::wstring> folders = ScreensaverFolders(),
                        CWnd* parent = nullptr);

  bool OnInitDialog() override;
  bool OnCommand(UINT id) override;

 private:
  void RemoveSelected();

  std::wstring programFolder_;
  SSList list_;
};

// The frame's command: runs the dialog modally.
void OpenScreensaverRemoval(const std::wstring& programFolder, CWnd* parent);
