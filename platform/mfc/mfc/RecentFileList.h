// The recent-file list: up to a fixed number of full paths, newest first,
// kept in the profile (section "Recent File List", entries "File1".."FileN")
// and shown in the menu in place of the item ID_FILE_MRU_FILE1.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CCmdUI;
class CWinApp;

class CRecentFileList {
 public:
  CRecentFileList(UINT firstId, std::wstring section, std::wstring entryPrefix, size_t size);

  void Add(const std::wstring& path);
  void Remove(size_t index);
  size_t GetSize() const { return m_arrNames.size(); }
  const std::wstring& operator[](size_t index) const { return m_arrNames[index]; }

  void ReadList(CWinApp& app);
  void WriteList(CWinApp& app) const;

  // Replaces the list's items in the menu of ui (from position m_nIndex) with
  // the current names ("&1 path", ...), or one disabled placeholder when the
  // list is empty.
  void UpdateMenu(CCmdUI& ui);

  UINT m_nFirstId;
  size_t m_nMaxSize;

 private:
  std::wstring EntryName(size_t index) const;

  std::wstring section_;
  std::wstring entryPrefix_;
  std::wstring placeholder_;
  std::vector<std::wstring> m_arrNames;
};
