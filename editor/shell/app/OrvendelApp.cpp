#include "OrvendelApp.h"

#include <commctrl.h>
#include <ole2.h>
#include <gdiplus.h>
#include <shlwapi.h>

#include <array>
#include <string_view>

#include "CWelcomeDialog.h"
#include "ControlServices.h"
#include "EditorParamDialogs.h"
#include "EditorReaders.h"
#include "EditorResources.h"
#include "MainFrame.h"
#include "OrvendelDoc.h"
#include "OrvendelView.h"
#include "core/ResourceLibrary.h"
#include "dxut/DXUT.h"
#include "mfc/Dialog.h"
#include "mfc/DocTemplate.h"
#include "mfc/Document.h"

namespace {

constexpr wchar_t kProduct[] = L"Tamsique";
constexpr wchar_t kMaker[] = L"Kelvarin";
constexpr wchar_t kExampleModule[] = L"Lorvask.dll";
constexpr UINT kFirstExampleName = 401;

// A template that only lends its file filter and shell registration: every
// open goes through the project template, so the three templates share one
// document and one frame (the project template's menu and icon).
class FilterDocTemplate : public CDocTemplate {
 public:
  FilterDocTemplate(UINT resourceId, CDocTemplate& project)
      : CDocTemplate(resourceId, nullptr, nullptr, nullptr), project_(project) {}

  CDocument* OpenDocumentFile(LPCWSTR path, bool makeVisible) override {
    return project_.OpenDocumentFile(path, makeVisible);
  }
  CDocument* GetOpenDocument() const override { return nullptr; }
  Confidence MatchDocType(LPCWSTR, CDocument** match) const override {
    *match = nullptr;
    return noAttempt;
  }

 private:
  CDocTemplate& project_;
};

}  // namespace

COrvendelApp* TheOrvendelApp() { return dynamic_cast<COrvendelApp*>(AfxGetApp()); }

std::wstring ExampleFileName(int index) {
  static constexpr std::array<const wchar_t*, kExampleCount> kNames{
      L"\\Aquarium Example.kve", L"\\Forest Example.kve", L"\\Matrix Code Example.kve", L"\\Seascape Example.kve"};
  if (index < 0 || index >= kExampleCount) return {};
  return kNames[static_cast<size_t>(index)];
}

bool IsProjectPath(const std::wstring& path) { return std::wstring_view(PathFindExtensionW(path.c_str())) == L".kve"; }

CMainFrame* EditorFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

COrvendelView* ActiveEditorView() {
  CMainFrame* frame = EditorFrame();
  return frame ? dynamic_cast<COrvendelView*>(frame->GetActiveView()) : nullptr;
}

COrvendelDoc* ActiveEditorDocument() {
  COrvendelView* view = ActiveEditorView();
  return view ? dynamic_cast<COrvendelDoc*>(view->GetDocument()) : nullptr;
}

// --- start-up ----------------------------------------------------------------------

// Projects and templates read into the editor's wrappers: every reader stays
// in the program.
COrvendelApp::COrvendelApp() : CWinApp(kProduct) { LinkEditorReaders(); }

bool COrvendelApp::StartFramework() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), 0xFF};
  InitCommonControlsEx(&controls);
  if (!CWinApp::InitInstance()) return false;
  Gdiplus::GdiplusStartupInput gdiplus;
  Gdiplus::GdiplusStartup(&gdiplusToken_, &gdiplus, nullptr);
  if (FAILED(OleInitialize(nullptr))) {
    AfxMessageBox(IDS_OLE_INIT_FAILED);
    return false;
  }
  SetRegistryKey(kMaker);
  LoadStdProfileSettings(4);
  InstallEditorParamDialogs();
  return true;
}

void COrvendelApp::RegisterTemplates() {
  auto* project = MakeSingleDocTemplate<COrvendelDoc, CMainFrame, COrvendelView>(IDR_MAINFRAME);
  AddDocTemplate(new FilterDocTemplate(IDS_DOC_ALL_SUPPORTED, *project));
  AddDocTemplate(project);
  AddDocTemplate(new FilterDocTemplate(IDS_DOC_PICTURES, *project));
}

bool COrvendelApp::InitInstance() {
  if (!StartFramework()) return false;
  RegisterTemplates();
  for (size_t i = 0; i < GetDocTemplateCount(); ++i)
    if (!GetDocTemplate(i)->HasDocString()) return false;
  EnableShellOpen();
  RegisterShellFileTypes(true);

  CCommandLineInfo command;
  ParseCommandLine(command);
  if (!ProcessShellCommand(command)) return false;
  if (!m_pMainWnd) return false;
  m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
  if (command.m_nShellCommand == CCommandLineInfo::FileOpen) {
    command.m_nShellCommand = CCommandLineInfo::FileNew;
    // The open itself ran once the device existed: this only brings the opened
    // project forward. A picture, or a project that failed to open, left an
    // untitled document, and is not taken (or reported) twice.
    if (COrvendelDoc* document = ActiveEditorDocument(); document && !document->GetPathName().empty())
      OpenDocumentFile(command.m_strFileName.c_str());
  } else {
    RunWelcome();
  }
  StartUpdater(std::wstring(L" /silent /author \"") + kMaker + L"\" /program \"" + kProduct + L"\"");
  // A question answered during the open may have closed the frame.
  if (!m_pMainWnd) return false;
  m_pMainWnd->UpdateWindow();
  m_pMainWnd->DragAcceptFiles(true);
  return true;
}

// The welcome dialog's choice; a new project, or the dialog closed or
// switched off, keeps the empty project.
void COrvendelApp::RunWelcome() {
  int example = 0;
  switch (RunWelcomeDialog(example)) {
    case CWelcomeDialog::kOpenExample:
      OpenExample(example);
      break;
    case CWelcomeDialog::kOpenProject:
      OnFileOpen();
      break;
    case CWelcomeDialog::kStartWizard:
      if (COrvendelView* view = ActiveEditorView(); view && view->Root()) view->Root()->StartWizard();
      break;
    default:
      break;
  }
}

int COrvendelApp::ExitInstance() {
  if (gdiplusToken_) Gdiplus::GdiplusShutdown(gdiplusToken_);
  gdiplusToken_ = 0;
  return CWinApp::ExitInstance();
}

// --- the preview pump ------------------------------------------------------------

// No timer drives the preview: while the editor is idle and its window is not
// minimised, each idle call renders one frame. The framework's own idle work
// (bar updates) is left out; the toolbar is refreshed after each change.
// Only the temporary window objects are dropped, so that they do not pile up.
// The floating windows that the editor shows stay in front of the frame,
// whatever the window system did with them meanwhile.
bool COrvendelApp::OnIdle(LONG count) {
  if (count == 0) CWnd::DeleteTempMap();
  if (!m_pMainWnd || !m_pMainWnd->m_hWnd || m_pMainWnd->IsIconic()) return false;
  if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->KeepOwnedWindowsAbove();
  DXUTRender3DEnvironment();
  Sleep(15);
  return true;
}

// --- files -------------------------------------------------------------------------

CDocument* COrvendelApp::OpenDocumentFile(LPCWSTR path) {
  if (!path || !*path) return nullptr;
  if (IsProjectPath(path)) {
    // An older project converted and not saved yet has no path, but it is
    // still that file: it is only shown again, like any project already open.
    COrvendelDoc* document = ActiveEditorDocument();
    if (document && document->IsUnsavedConversionOf(path)) return document;
    return CWinApp::OpenDocumentFile(path);
  }
  if (!m_pMainWnd) {
    // A picture on the command line: the empty project first, the picture
    // once its scene root exists.
    pendingPicture_ = path;
    OnFileNew();
    ApplyPendingPicture();
    return ActiveEditorDocument();
  }
  ApplyPicture(path);
  return ActiveEditorDocument();
}

void COrvendelApp::ApplyPicture(const std::wstring& path) {
  if (COrvendelDoc* document = ActiveEditorDocument()) document->SetBackgroundPicture(path);
}

void COrvendelApp::ApplyPendingPicture() {
  const std::wstring picture = std::move(pendingPicture_);
  pendingPicture_.clear();
  if (!picture.empty()) ApplyPicture(picture);
}

void COrvendelApp::OnFileNew() {
  if (CDocTemplate* project = GetDocTemplate(1)) project->OpenDocumentFile(nullptr, true);
}

bool COrvendelApp::OnCommand(UINT id) {
  if (id == ID_APP_ABOUT) {
    CDialog(IDD_ABOUTBOX, m_pMainWnd).DoModal();
    return true;
  }
  return CWinApp::OnCommand(id);
}

bool COrvendelApp::OnUpdateCommand(CCmdUI& ui) {
  if (ui.m_nID != ID_APP_ABOUT) return CWinApp::OnUpdateCommand(ui);
  ui.Enable(true);
  return true;
}

std::wstring COrvendelApp::GetProgramDirectory() { return GetProfileString(L"", L"Directory"); }

std::wstring COrvendelApp::GetExampleDirectory() { return GetProfileString(L"", L"example_dir"); }

void COrvendelApp::OpenExample(int index) {
  const std::wstring name = ExampleFileName(index);
  if (name.empty()) return;
  OpenDocumentFile((GetExampleDirectory() + name).c_str());
}

void COrvendelApp::FillExampleList(HWND listBox) {
  if (!listBox) return;
  for (int i = 0; i < kExampleCount; ++i) {
    const std::wstring name = LoadModuleString(kExampleModule, kFirstExampleName + static_cast<UINT>(i));
    SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  SendMessageW(listBox, LB_SETCURSEL, 0, 0);
}

void COrvendelApp::StartUpdater(const std::wstring& parameters) {
  const std::wstring folder = GetProfileString(L"", L"Garnesh");
  const std::wstring program = folder + L"\\Garnesh.exe";
  // A missing updater fails silently, without the shell's error box.
  if (folder.empty() || GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  ShellExecuteW(nullptr, L"open", program.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                folder.c_str(), SW_SHOWNORMAL);
}
