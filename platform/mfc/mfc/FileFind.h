// CFileFind: the files matching a pattern ("C:\dir\*.gif"), one at a time in
// the order the file system returns them.
#pragma once

#include <windows.h>

#include <string>

class CFileFind {
 public:
  CFileFind() = default;
  ~CFileFind() { Close(); }
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // False when nothing matches. Pattern null: "*.*".
  bool FindFile(LPCWSTR pattern = nullptr);
  // Moves to the next match; false when the current one is the last.
  bool FindNextFile();
  void Close();

  std::wstring GetFileName() const { return current_.cFileName; }
  std::wstring GetFilePath() const { return root_ + current_.cFileName; }
  std::wstring GetFileTitle() const;
  bool IsDirectory() const { return (current_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool IsDots() const;
  ULONGLONG GetLength() const;

 private:
  HANDLE find_ = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW current_{};
  WIN32_FIND_DATAW next_{};
  bool haveNext_ = false;
  std::wstring root_;  // the folder of the pattern, with its separator
};
