#include "mfc/Document.h"

#include <algorithm>

#include "mfc/App.h"
#include "mfc/DocTemplate.h"
#include "mfc/File.h"
#include "mfc/Frame.h"
#include "mfc/View.h"

namespace {

std::wstring FileTitleOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool IsReadOnlyFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

CDocument::~CDocument() {
  for (CView* view : views_) view->m_pDocument = nullptr;
}

void CDocument::SetPathName(const std::wstring& path, bool addToRecentFiles) {
  wchar_t full[MAX_PATH] = {};
  m_strPathName = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr) ? full : path;
  SetTitle(FileTitleOf(m_strPathName));
  if (addToRecentFiles)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(const std::wstring& title) {
  m_strTitle = title;
  UpdateFrameTitles();
}

void CDocument::UpdateFrameTitles() {
  for (CView* view : views_)
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle();
}

bool CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(false);
  return true;
}

bool CDocument::OnOpenDocument(LPCWSTR path) {
  CFileException error(CFileException::none, 0);
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    ReportSaveLoadException(path, error, false);
    return false;
  }
  DeleteContents();
  SetModifiedFlag(true);  // a half-read document is not the file's content
  try {
    CArchive archive(&file, CArchive::load);
    Serialize(archive);
    archive.Close();
  } catch (const std::exception& failure) {
    file.Abort();
    DeleteContents();
    ReportSaveLoadException(path, failure, false);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

// The document goes to a new file beside the old one, which it replaces only
// once it was written whole: a save that fails on the way leaves the old
// file's bytes as they were. A writer may fail with any standard exception
// (memory, a container's range), not only the framework's: each is told.
// Whatever file a failure names, the user is told about the one they save:
// the new file beside it has a name of no meaning to them.
bool CDocument::OnSaveDocument(LPCWSTR path) {
  try {
    CFileReplacement replacement(path ? path : L"");
    CFile file(replacement.TempPath().c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive archive(&file, CArchive::store);
    Serialize(archive);
    archive.Close();
    file.Close();
    replacement.Commit();
  } catch (CException& failure) {
    failure.m_strFileName = path ? path : L"";
    ReportSaveLoadException(path, failure, true);
    return false;
  } catch (const std::exception& failure) {
    ReportSaveLoadException(path, failure, true);
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

void CDocument::OnCloseDocument() {
  // Destroying the frames destroys the views, which leave the list.
  std::vector<CView*> views = views_;
  for (CView* view : views)
    if (CFrameWnd* frame = view->GetParentFrame()) frame->DestroyWindow();
  DeleteContents();
  m_strPathName.clear();
  m_strTitle.clear();
  SetModifiedFlag(false);
}

void CDocument::ReportSaveLoadException(LPCWSTR path, const std::exception& failure, bool saving) {
  AfxMessageBox(SaveLoadFailureText(failure, path ? path : L"", saving), MB_OK | MB_ICONEXCLAMATION);
}

std::wstring SaveLoadFailureText(const std::exception& failure, const std::wstring& path, bool saving) {
  return (saving ? L"Failed to save the document.\n" : L"Failed to open the document.\n") +
         FailureMessage(failure, path);
}

bool CDocument::DoSave(LPCWSTR path, bool replace) {
  std::wstring name = path ? path : m_strPathName;
  if (!path) {
    CWinApp* app = AfxGetApp();
    if (name.empty()) {
      name = m_strTitle;
      // Titles are no file names: drop what a file name cannot hold.
      std::erase_if(name, [](wchar_t c) { return wcschr(L"\\/:*?\"<>|", c) != nullptr; });
    }
    if (!app || !app->DoPromptFileName(name, replace ? L"Save As" : L"Save Copy As", 0, false, m_pDocTemplate))
      return false;
  }
  if (!OnSaveDocument(name.c_str())) return false;
  if (replace) SetPathName(name);
  return true;
}

bool CDocument::DoFileSave() {
  if (m_strPathName.empty() || IsReadOnlyFile(m_strPathName)) return DoSave(nullptr);
  return DoSave(m_strPathName.c_str());
}

bool CDocument::SaveModified() {
  if (!IsModified()) return true;
  std::wstring name = m_strPathName.empty() ? m_strTitle : FileTitleOf(m_strPathName);
  if (name.empty()) name = L"Untitled";
  switch (AfxMessageBox(L"Save changes to " + name + L"?", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
      return DoFileSave();
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

void CDocument::AddView(CView* view) {
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  std::erase(views_, view);
  if (view->m_pDocument == this) view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint) {
  for (CView* view : views_)
    if (view != sender) view->OnUpdate(sender, hint);
}

bool CDocument::OnCommand(UINT id) {
  if (id == ID_FILE_SAVE) {
    DoFileSave();
    return true;
  }
  if (id == ID_FILE_SAVE_AS) {
    DoSave(nullptr);
    return true;
  }
  return false;
}

bool CDocument::OnUpdateCommand(CCmdUI& ui) {
  if (ui.m_nID != ID_FILE_SAVE && ui.m_nID != ID_FILE_SAVE_AS) return false;
  ui.Enable(true);
  return true;
}

bool CDocument::RouteCommand(UINT id) {
  return OnCommand(id) || (m_pDocTemplate && m_pDocTemplate->RouteCommand(id));
}

bool CDocument::RouteUpdateCommand(CCmdUI& ui) {
  return OnUpdateCommand(ui) || (m_pDocTemplate && m_pDocTemplate->RouteUpdateCommand(ui));
}
