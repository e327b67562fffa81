/*
 * Walks the entries that match a pattern and reads one entry ahead. FindFile loads the first match
 * into next_. Each FindNextFile moves that entry into current_, which the getters read, and
 * fetches the following one. So FindNextFile returns false when the entry it just made current is
 * the last one. root_ keeps the pattern's folder prefix.
 */
#include "mfc/FileFind.h"

bool CFileFind::FindFile(LPCWSTR pattern) {
  Close();
  // A null pattern lists everything in the current folder.
  std::wstring spec = pattern ? pattern : L"*.*";
  size_t slash = spec.find_last_of(L"\\/");
  root_ = slash == std::wstring::npos ? std::wstring() : spec.substr(0, slash + 1);
  find_ = FindFirstFileW(spec.c_str(), &next_);
  haveNext_ = find_ != INVALID_HANDLE_VALUE;
  return haveNext_;
}

bool CFileFind::FindNextFile() {
  if (!haveNext_) return false;
  current_ = next_;
  haveNext_ = ::FindNextFileW(find_, &next_) != FALSE;
  return haveNext_;
}

void CFileFind::Close() {
  if (find_ != INVALID_HANDLE_VALUE) FindClose(find_);
  find_ = INVALID_HANDLE_VALUE;
  haveNext_ = false;
}

std::wstring CFileFind::GetFileTitle() const {
  std::wstring name = GetFileName();
  size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

bool CFileFind::IsDots() const {
  std::wstring name = GetFileName();
  return IsDirectory() && (name == L"." || name == L"..");
}

ULONGLONG CFileFind::GetLength() const {
  // Joins the two 32-bit halves, so a size of 5 GiB comes back whole.
  return (static_cast<ULONGLONG>(current_.nFileSizeHigh) << 32) | current_.nFileSizeLow;
}
