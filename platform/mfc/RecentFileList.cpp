/*
 * Keeps recently used paths, newest first, with at most m_nMaxSize entries and no two that differ
 * only in letter case. ReadList and WriteList store them in a profile section under names such as
 * prefix1, prefix2. UpdateMenu rebuilds the menu items in place of the placeholder item.
 */
#include "mfc/RecentFileList.h"

#include <algorithm>

#include "mfc/App.h"
#include "mfc/CmdTarget.h"

namespace {

bool SamePath(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

}  // namespace

CRecentFileList::CRecentFileList(UINT firstId, std::wstring section, std::wstring entryPrefix, size_t size)
    : m_nFirstId(firstId), m_nMaxSize(size), section_(std::move(section)), entryPrefix_(std::move(entryPrefix)) {}

std::wstring CRecentFileList::EntryName(size_t index) const { return entryPrefix_ + std::to_wstring(index + 1); }

void CRecentFileList::Add(const std::wstring& path) {
  if (path.empty() || m_nMaxSize == 0) return;
  // Removing an earlier copy first means that reopening a file moves it to the top.
  std::erase_if(m_arrNames, [&](const std::wstring& name) { return SamePath(name, path); });
  m_arrNames.insert(m_arrNames.begin(), path);
  if (m_arrNames.size() > m_nMaxSize) m_arrNames.resize(m_nMaxSize);
}

void CRecentFileList::Remove(size_t index) {
  if (index < m_arrNames.size()) m_arrNames.erase(m_arrNames.begin() + static_cast<std::ptrdiff_t>(index));
}

void CRecentFileList::ReadList(CWinApp& app) {
  m_arrNames.clear();
  for (size_t i = 0; i < m_nMaxSize; ++i) {
    std::wstring name = app.GetProfileString(section_, EntryName(i));
    // Empty entries are skipped, so gaps in the stored list close up.
    if (!name.empty()) m_arrNames.push_back(name);
  }
}

void CRecentFileList::WriteList(CWinApp& app) const {
  // Clear the whole section first, so a shorter list leaves no stale entries.
  app.WriteProfileString(section_, {}, nullptr);
  for (size_t i = 0; i < m_arrNames.size(); ++i) app.WriteProfileString(section_, EntryName(i), m_arrNames[i].c_str());
}

void CRecentFileList::UpdateMenu(CCmdUI& ui) {
  HMENU menu = ui.m_pMenu;
  if (!menu) return;
  // The first call saves the text of the menu item that stands at the list's place. It is shown,
  // grayed, whenever the list is empty.
  if (placeholder_.empty()) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, ui.m_nIndex, text, 256, MF_BYPOSITION);
    placeholder_ = text;
  }
  // Removes any of the 16 ids from m_nFirstId onward, which clears the items that an earlier call
  // inserted.
  for (UINT id = m_nFirstId; id < m_nFirstId + 16; ++id) DeleteMenu(menu, id, MF_BYCOMMAND);
  if (m_arrNames.empty()) {
    InsertMenuW(menu, ui.m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nFirstId, placeholder_.c_str());
    return;
  }
  for (size_t i = 0; i < m_arrNames.size(); ++i) {
    // Numbers the items starting at 1 and makes that digit the mnemonic, as in "&1 C:\a.txt".
    std::wstring text = L"&" + std::to_wstring(i + 1) + L" ";
    // Doubling each '&' makes ampersands in a path show as text.
    for (wchar_t c : m_arrNames[i]) text += c == L'&' ? std::wstring(L"&&") : std::wstring(1, c);  // no mnemonics
    InsertMenuW(menu, ui.m_nIndex + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                m_nFirstId + static_cast<UINT>(i), text.c_str());
  }
}
