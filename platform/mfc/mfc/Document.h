// CDocument: the data behind the views, read from and written to a file
// through CFile and CArchive (Serialize).
//
// Open, save and the save-changes question follow the framework's order:
// OnOpenDocument loads (DeleteContents, Serialize), OnSaveDocument stores
// (unlike the original, into a new file beside the old one, which it replaces
// only when the whole document was written: a failed save keeps the old file);
// DoSave asks for a name with the template's filter when needed; SaveModified
// asks "Save changes to <name>?" (Yes saves, No discards, Cancel stops).
// Errors of files and archives are reported in a message box that names the
// file and says what happened (SaveLoadFailureText), and make the step fail.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "mfc/Archive.h"
#include "mfc/CmdTarget.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
 public:
  CDocument() = default;
  ~CDocument() override;

  const std::wstring& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(const std::wstring& path, bool addToRecentFiles = true);
  const std::wstring& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const std::wstring& title);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual bool IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(LPCWSTR path);
  virtual bool OnSaveDocument(LPCWSTR path);
  // Destroys the document's frames and empties it (no path, unmodified).
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  virtual void Serialize(CArchive& /*archive*/) {}

  // path null: ask for a name (save dialog). replace: the document takes the
  // new name. Returns false when cancelled or failed.
  virtual bool DoSave(LPCWSTR path, bool replace = true);
  // Save: Save As when the document has no path yet or its file is read-only.
  virtual bool DoFileSave();
  virtual bool SaveModified();
  virtual bool CanCloseFrame(CFrameWnd* frame);

  // Views.
  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return views_; }
  CView* GetFirstView() const { return views_.empty() ? nullptr : views_.front(); }
  void UpdateAllViews(CView* sender, LPARAM hint = 0);

  // Save (ID_FILE_SAVE) and Save As (ID_FILE_SAVE_AS).
  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;
  bool RouteCommand(UINT id) override;
  bool RouteUpdateCommand(CCmdUI& ui) override;

  // Shows a failed open or save of the file at path to the user.
  virtual void ReportSaveLoadException(LPCWSTR path, const std::exception& failure, bool saving);

  std::wstring m_strPathName;
  std::wstring m_strTitle;
  bool m_bModified = false;
  CDocTemplate* m_pDocTemplate = nullptr;

 private:
  void UpdateFrameTitles();

  std::vector<CView*> views_;
};

// The text of a failed open or save: which of the two failed, then what
// happened to which file (the failure's own file, else path).
std::wstring SaveLoadFailureText(const std::exception& failure, const std::wstring& path, bool saving);
