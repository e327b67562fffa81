/*
 * Reads and writes the project through the scene root that the view owns, since the document holds
 * none of its own. An open that comes before the root exists is kept as the pending path and read
 * later by OpenPendingPath. The modified state joins the framework's flag with the undo stack's
 * clean mark. An older project converted on loading loses its path and stays modified until saved.
 * Publishing either saves and starts the desktop player or exports a stand-alone player from a
 * temporary copy of the project.
 */
#include "OrvendelDoc.h"

#include "EditorResources.h"
#include "OrvendelApp.h"
#include "OrvendelView.h"
#include "ProjectSerialization.h"
#include "PublishDialogs.h"
#include "Publishing.h"
#include "core/UndoStack.h"
#include "mfc/DocTemplate.h"
#include "mfc/Exception.h"
#include "mfc/FileDialog.h"

namespace {

COrvendelView* ViewOf(const CDocument& document) { return dynamic_cast<COrvendelView*>(document.GetFirstView()); }

std::wstring FullPathOf(const std::wstring& path) {
  wchar_t full[MAX_PATH] = {};
  // When GetFullPathNameW fails it returns 0, and the path comes back as given.
  return GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr) ? full : path;
}

std::wstring ProgramFolder() {
  COrvendelApp* app = TheOrvendelApp();
  return app ? app->GetProgramDirectory() : std::wstring();
}

}  // namespace

// A change that records no undo step, such as a new background picture, still counts because it
// sets the framework flag.
bool COrvendelDoc::IsModified() { return CDocument::IsModified() || !TheUndoStack().IsClean(); }

// A converted older project differs from every file until it is saved.
void COrvendelDoc::SetModifiedFlag(bool modified) {
  if (!modified) TheUndoStack().MarkClean();
  // While the project is an unsaved conversion, the flag stays set even when false is passed.
  CDocument::SetModifiedFlag(modified || unsavedConversion_);
}

bool COrvendelDoc::OnNewDocument() {
  // This is cleared first so that the SetModifiedFlag(false) below really clears the flag.
  unsavedConversion_ = false;
  if (!CDocument::OnNewDocument()) return false;
  // Without a root there is nothing to empty, because the view's device-created step will install
  // a fresh root.
  if (root_) {
    if (COrvendelView* view = ViewOf(*this)) view->NewScene();
  }
  SetModifiedFlag(false);
  return true;
}

bool COrvendelDoc::OnOpenDocument(LPCWSTR path) {
  if (root_) return CDocument::OnOpenDocument(path);
  // Success is reported with nothing read yet; OpenPendingPath does the read once the root exists.
  pendingPath_ = path ? path : L"";
  return true;
}

bool COrvendelDoc::OpenPendingPath() {
  // The path is taken out and cleared before reading, so it is forgotten however the read ends.
  const std::wstring path = std::move(pendingPath_);
  pendingPath_.clear();
  // When nothing is pending or there is still no root, nothing has failed, so the result is true.
  if (path.empty() || !root_) return true;
  if (!CDocument::OnOpenDocument(path.c_str())) {
    StartUntitled();
    return false;
  }
  // Serialize set unsavedConversion_ during the read, so the path is dropped here and the title
  // keeps the older file's name.
  if (unsavedConversion_) ForgetPathOfConversion();
  return true;
}

void COrvendelDoc::StartUntitled() {
  if (CDocTemplate* docTemplate = GetDocTemplate()) docTemplate->SetDefaultTitle(this);
  OnNewDocument();
}

void COrvendelDoc::SetBackgroundPicture(const std::wstring& path) {
  if (root_ && root_->SetBackgroundPicture(path)) SetModifiedFlag(true);
}

// Without a scene root there is nothing to read into or write: the framework
// reports that as an archive error.
void COrvendelDoc::Serialize(CArchive& archive) {
  if (!root_) AfxThrowArchiveException(CArchiveException::genericException);
  if (archive.IsStoring()) {
    StoreProject(archive, *root_);
    return;
  }
  // Any format other than the current one marks the project as an unsaved conversion.
  unsavedConversion_ = LoadProject(archive, *root_, ImportLegacyProject) != ProjectFormat::kCurrent;
}

// --- older projects -------------------------------------------------------------------

void COrvendelDoc::SetPathName(const std::wstring& path, bool addToRecentFiles) {
  if (!unsavedConversion_) {
    CDocument::SetPathName(path, addToRecentFiles);
    return;
  }
  // The path is set directly only so that ForgetPathOfConversion can record it and then clear it.
  m_strPathName = path;
  ForgetPathOfConversion();
}

// The title keeps the older file's name so the user sees what was opened.
void COrvendelDoc::ForgetPathOfConversion() {
  convertedFrom_ = FullPathOf(m_strPathName);
  const std::size_t slash = convertedFrom_.find_last_of(L"\\/");
  m_strPathName.clear();
  // For example, "C:\old\a.kve" gives the title "a.kve", and a path with no slash becomes the
  // whole title.
  SetTitle(slash == std::wstring::npos ? convertedFrom_ : convertedFrom_.substr(slash + 1));
  SetModifiedFlag(true);
}

bool COrvendelDoc::IsUnsavedConversionOf(const std::wstring& path) const {
  // Both paths are compared in full and without regard to case.
  return unsavedConversion_ && m_strPathName.empty() && !convertedFrom_.empty() &&
         CompareStringOrdinal(FullPathOf(path).c_str(), -1, convertedFrom_.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool COrvendelDoc::OnSaveDocument(LPCWSTR path) {
  if (!CDocument::OnSaveDocument(path)) return false;
  // This is cleared before SetModifiedFlag(false), which would otherwise keep the flag set.
  unsavedConversion_ = false;
  SetModifiedFlag(false);
  return true;
}

bool COrvendelDoc::OnCommand(UINT id) {
  if (id == ID_CREATE_WALLPAPER) {
    PublishProject();
    return true;
  }
  return CDocument::OnCommand(id);
}

std::wstring SaveTempProject(COrvendelDoc& document) {
  if (!document.Root()) AfxThrowArchiveException(CArchiveException::genericException);
  return SaveTempProject(*document.Root());
}

// --- publishing --------------------------------------------------------------------

void COrvendelDoc::PublishProject() {
  CCreateWP choice(AfxGetMainWnd());
  if (choice.DoModal() != IDOK) return;
  if (choice.m_choice == CCreateWP::kSetAsBackground) {
    SetAsBackground();
  } else {
    ExportPlayer();
  }
}

void COrvendelDoc::SetAsBackground() {
  // DoFileSave fails when the user cancels its name dialog, which an unsaved conversion always
  // shows.
  if (CSaveQuestionDlg(AfxGetMainWnd()).DoModal() != IDOK) return;
  MinimizeAllWindows();
  if (!DoFileSave()) return;
  COrvendelApp* app = TheOrvendelApp();
  // The saved project's path is written under the profile value "file_path" before the player
  // starts.
  if (app) app->WriteProfileString(L"", L"file_path", GetPathName().c_str());
  StartDesktopPlayer(ProgramFolder(), {});
}

// The default extension makes the dialog add ".exe" to a bare name before it
// asks whether to replace an existing file, so the question names the file
// that the export writes.
void COrvendelDoc::ExportPlayer() {
  CFileDialog dialog(false, L"exe", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"Quillora Files (EXE)|*.exe|",
                     AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  ExportPlayerTo(ExportTargetPath(dialog.GetPathName()));
}

bool COrvendelDoc::ExportPlayerTo(const std::wstring& target) {
  std::wstring source;
  try {
    source = SaveTempProject(*this);
  } catch (const std::exception& failure) {
    // The failure is reported against the temporary project path, not the document's own path.
    ReportSaveLoadException(TempProjectPath().c_str(), failure, true);
    return false;
  }
  std::wstring failure;
  if (ExportStandalonePlayer(ProgramFolder(), source, target, &failure)) return true;
  AfxMessageBox(L"Failed to create the player \"" + target + L"\".\n" + failure, MB_OK | MB_ICONEXCLAMATION);
  return false;
}
