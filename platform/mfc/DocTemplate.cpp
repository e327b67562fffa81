/*
 * Ties a document kind to its resource string and to factories for its document, frame and view.
 * The resource string holds newline-separated fields that GetDocString picks by index, and its
 * filter field gives the extensions MatchDocType compares paths with. CSingleDocTemplate keeps at
 * most one document, reusing it and its frame for each new or opened file and undoing what it
 * created when opening fails.
 */
#include "mfc/DocTemplate.h"

#include "mfc/App.h"
#include "mfc/Document.h"
#include "mfc/Frame.h"
#include "mfc/View.h"

namespace {

// Returns the extension with its dot, or empty when the last dot lies in a folder name: "x.txt"
// gives ".txt", "C:\a.b\c" gives "".
std::wstring ExtensionOf(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
  return path.substr(dot);
}

bool SameText(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }

}  // namespace

CDocTemplate::CDocTemplate(UINT resourceId, std::function<CDocument*()> newDocument,
                           std::function<CFrameWnd*()> newFrame, std::function<CView*()> newView)
    : m_nIDResource(resourceId),
      newDocument_(std::move(newDocument)),
      newFrame_(std::move(newFrame)),
      newView_(std::move(newView)),
      docString_(AfxLoadString(resourceId)) {}

// Skips index newlines, then takes the text up to the next newline or the end: for "A\n\nC", index
// 1 gives "" and false, index 2 gives "C", index 3 gives false.
bool CDocTemplate::GetDocString(std::wstring& value, DocStringIndex index) const {
  value.clear();
  size_t start = 0;
  for (int field = 0; field < index; ++field) {
    size_t end = docString_.find(L'\n', start);
    if (end == std::wstring::npos) return false;
    start = end + 1;
  }
  size_t end = docString_.find(L'\n', start);
  value = docString_.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
  return !value.empty();
}

std::wstring CDocTemplate::GetDocString(DocStringIndex index) const {
  std::wstring value;
  GetDocString(value, index);
  return value;
}

// Splits the filter field at semicolons and strips one leading star: "*.txt;*.log;*" gives ".txt"
// and ".log", while "*" becomes empty and is dropped because an entry needs a dot and something
// after it.
std::vector<std::wstring> CDocTemplate::GetExtensions() const {
  std::vector<std::wstring> extensions;
  std::wstring list = GetDocString(filterExt);
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(L';', start);
    std::wstring one = list.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!one.empty() && one[0] == L'*') one.erase(0, 1);
    if (one.size() > 1 && one[0] == L'.') extensions.push_back(one);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return extensions;
}

// An open document with the same path, compared ignoring case, wins; otherwise a listed extension
// makes the path native, and any other path, even one without an extension, is foreign rather than
// refused.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCWSTR path, CDocument** match) const {
  *match = nullptr;
  CDocument* open = GetOpenDocument();
  if (open && !open->GetPathName().empty() && SameText(open->GetPathName(), path)) {
    *match = open;
    return yesAlreadyOpen;
  }
  std::wstring extension = ExtensionOf(path);
  for (const std::wstring& one : GetExtensions())
    if (SameText(one, extension)) return yesAttemptNative;
  return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
  CDocument* document = newDocument_ ? newDocument_() : nullptr;
  if (document) document->m_pDocTemplate = this;
  return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document) {
  CFrameWnd* frame = newFrame_ ? newFrame_() : nullptr;
  if (!frame) return nullptr;
  CCreateContext context{newView_, document, this};
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    delete frame;  // a failed creation leaves the object to its creator
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, bool makeVisible) {
  frame->InitialUpdateFrame(document, makeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* document) {
  std::wstring title;
  if (!GetDocString(title, docName)) title = L"Untitled";
  document->SetTitle(title);
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

// Reuses the single document, whose unsaved changes must be settled first, and keeps its first
// view's frame. created marks a document or frame this call made, so only those are undone on
// failure and only a new frame can become the main window.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR path, bool makeVisible) {
  CDocument* document = document_.get();
  CFrameWnd* frame = nullptr;
  bool created = false;
  if (document) {
    if (!document->SaveModified()) {
      if (CWinApp* app = AfxGetApp()) app->m_bOpenCancelled = true;
      return nullptr;
    }
    if (CView* view = document->GetFirstView()) frame = view->GetParentFrame();
  } else {
    document_.reset(CreateNewDocument());
    document = document_.get();
    if (!document) return nullptr;
    created = true;
  }
  if (!frame) {
    frame = CreateNewFrame(document);
    if (!frame) {
      if (created) document_.reset();
      return nullptr;
    }
    created = true;
  }

  if (!path) {
    SetDefaultTitle(document);
    if (!document->OnNewDocument()) {
      if (created) frame->DestroyWindow();
      return nullptr;
    }
  } else {
    bool wasModified = document->IsModified();
    // Cleared so that a read failing before it touches the content leaves the flag false;
    // OnOpenDocument sets it once it starts replacing content, and the failure branch below tells
    // the two apart by it.
    document->SetModifiedFlag(false);
    if (!document->OnOpenDocument(path)) {
      if (created) {
        frame->DestroyWindow();
      } else if (!document->IsModified()) {
        document->SetModifiedFlag(wasModified);  // the old content is untouched
      } else {
        // The failed read spoiled the old content: start a fresh document.
        SetDefaultTitle(document);
        document->OnNewDocument();
      }
      return nullptr;
    }
    document->SetPathName(path);
  }

  CWinApp* app = AfxGetApp();
  if (created && app && !app->m_pMainWnd) app->m_pMainWnd = frame;
  InitialUpdateFrame(frame, document, makeVisible);
  return document;
}
