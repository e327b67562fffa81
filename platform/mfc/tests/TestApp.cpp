/*
 * Implements the test application's document, view, frame and application object so that tests can
 * watch framework behaviour. Each command handler records its target and id in a shared log. A
 * save can be made to fail part way, and file prompts are answered from a queue. MainFrame
 * initialises the application on first use and creates the main frame through OnFileNew;
 * TheDocument reaches the document through it, so tests go through one of these before touching
 * frames or documents. DialogUser watches for a dialog of this process from a second thread and
 * acts on it, so a test can answer modal dialogs it cannot return from.
 */
#include "TestApp.h"

TestApp theApp;

std::vector<std::string>& CommandLog() {
  // Created on first use, so handlers can log whenever they first run.
  static std::vector<std::string> log;
  return log;
}

namespace {

void Log(const char* who, UINT id) { CommandLog().push_back(std::string(who) + " " + std::to_string(id)); }

// Which test commands each target takes.
bool Handles(const char* who, UINT id) {
  // Per id: ID_ROUTE_ALL is taken by every target, ID_ROUTE_DOCUMENT by all but the view,
  // ID_ROUTE_FRAME by frame and app, and ID_ROUTE_APP by the app alone. Any other id, such as
  // ID_ROUTE_NOBODY, is taken by none.
  const std::string target = who;
  switch (id) {
    case ID_ROUTE_ALL:
      return true;
    case ID_ROUTE_DOCUMENT:
      return target != "view";
    case ID_ROUTE_FRAME:
      return target == "frame" || target == "app";
    case ID_ROUTE_APP:
      return target == "app";
    default:
      return false;
  }
}

bool TakeCommand(const char* who, UINT id) {
  // Only a target that takes the id logs it. Returning false lets the caller fall back to its base
  // class handler.
  if (!Handles(who, id)) return false;
  Log(who, id);
  return true;
}

BOOL CALLBACK CollectText(HWND child, LPARAM lParam) {
  // Child texts longer than 511 characters are cut off. The zeroed buffer leaves the entry empty
  // when GetWindowTextW fails.
  wchar_t text[512] = {};
  GetWindowTextW(child, text, 512);
  // lParam carries the address of DialogUser's texts_ vector through EnumChildWindows. Returning
  // TRUE moves on to the next child.
  reinterpret_cast<std::vector<std::wstring>*>(lParam)->push_back(text);
  return TRUE;
}

}  // namespace

void TestDocument::Serialize(CArchive& archive) {
  // Loading only reads the value; the failure hooks apply to storing alone.
  if (!archive.IsStoring()) {
    archive >> value;
    return;
  }
  archive << value;
  // Runs after the value is already in the archive, so a throw here ends the save part way.
  if (afterWrite) afterWrite();
  if (failingWriteBytes == 0) return;
  // More than the archive buffers, so that part of it reaches the file.
  const std::vector<std::uint8_t> filler(failingWriteBytes, 0xAB);
  archive.Write(filler.data(), static_cast<UINT>(filler.size()));
  // Flushing before the throw puts the buffered bytes in the file, which is left holding the value
  // and the filler, as after a disk that filled up mid-save.
  archive.Flush();
  AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
}

bool TestDocument::OnOpenDocument(LPCWSTR path) {
  // Counts opens, so tests can tell whether a document was read again.
  ++opens;
  return CDocument::OnOpenDocument(path);
}

bool TestDocument::OnCommand(UINT id) { return TakeCommand("document", id) || CDocument::OnCommand(id); }

// The view has no base fallback; an id it does not take is simply declined.
bool TestView::OnCommand(UINT id) { return TakeCommand("view", id); }

bool TestFrame::PreCreateWindow(CREATESTRUCTW& cs) {
  // As a program that other programs find by class name does it: a copy of
  // the framework's class under a name of its own.
  WNDCLASSW wc{};
  // The class is copied only when the requested class exists in this instance. On a second frame
  // RegisterClassW fails because the name is already registered; the name stays usable, so the
  // result is ignored.
  if (cs.lpszClass && GetClassInfoW(AfxGetInstanceHandle(), cs.lpszClass, &wc)) {
    wc.lpszClassName = L"FrameworkTestWnd_class";
    RegisterClassW(&wc);
    cs.lpszClass = L"FrameworkTestWnd_class";
  }
  return CFrameWnd::PreCreateWindow(cs);
}

int TestFrame::OnCreate(LPCREATESTRUCTW cs) {
  // A failure of the base class or of any bar aborts window creation with -1.
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  if (!toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) ||
      !toolBar.LoadToolBar(IDR_TESTDOC))
    return -1;
  // Four entries, matching the count given to SetIndicators: the message pane, then the caps, num
  // and scroll lock indicators.
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  if (!statusBar.Create(this) || !statusBar.SetIndicators(indicators, 4)) return -1;
  // The side bar is built from the IDD_SIDEBAR dialog template, docked left, with ID_SIDEBAR_BAR
  // as its id.
  if (!sideBar.Create(this, IDD_SIDEBAR, WS_VISIBLE | CBRS_LEFT, ID_SIDEBAR_BAR)) return -1;
  return 0;
}

bool TestFrame::OnCommand(UINT id) {
  // These two ids are taken here whatever the routing table says.
  if (id == IDC_BAR_HANDLED || id == ID_TEST_CHECKED) {
    Log("frame", id);
    return true;
  }
  return TakeCommand("frame", id) || CFrameWnd::OnCommand(id);
}

bool TestFrame::OnUpdateCommand(CCmdUI& ui) {
  // Reflects the test-controlled checkedEnabled and checkedState onto the element. The default
  // state of 1 shows it checked.
  if (ui.m_nID == ID_TEST_CHECKED) {
    ui.Enable(checkedEnabled);
    ui.SetCheck(checkedState);
    return true;
  }
  if (ui.m_nID == IDC_BAR_HANDLED) {
    ui.Enable(true);
    return true;
  }
  // Every other id, IDC_BAR_UNHANDLED included, is left to the base class.
  return CFrameWnd::OnUpdateCommand(ui);
}

bool TestApp::OnIdle(LONG count) { return idle ? idle(count) : CWinApp::OnIdle(count); }

bool TestApp::PreTranslateMessage(MSG* msg) {
  // Counts every message that passes through the application's pretranslation.
  ++messages;
  return CWinApp::PreTranslateMessage(msg);
}

int TestApp::ExitInstance() {
  ++exits;
  // Returns 42 without calling the base class.
  return 42;
}

bool TestApp::OnCommand(UINT id) { return TakeCommand("app", id) || CWinApp::OnCommand(id); }

bool TestApp::DoPromptFileName(std::wstring& fileName, const std::wstring&, DWORD, bool open,
                               CDocTemplate* docTemplate) {
  // The prompt is recorded before it is answered, so a cancelled prompt is recorded too.
  Prompt prompt{open, {}, {}};
  prompt.filter = BuildFileFilter(open, docTemplate, &prompt.extension);
  prompts.push_back(prompt);
  // An empty queue means the user cancelled. Answers are used first in, first out.
  if (answers.empty()) return false;
  fileName = answers.front();
  answers.erase(answers.begin());
  return true;
}

TestFrame& MainFrame() {
  // An unset m_hInstance marks the first call. Both templates use the same classes and are added
  // in this order: IDR_TESTDOC, then IDR_PICTURES.
  if (!theApp.m_hInstance) {
    AfxWinInit(GetModuleHandleW(nullptr), nullptr, SW_SHOWNORMAL);
    theApp.SetRegistryKey(kRegistryKey);
    theApp.LoadStdProfileSettings(4);
    theApp.AddDocTemplate(MakeSingleDocTemplate<TestDocument, TestFrame, TestView>(IDR_TESTDOC));
    theApp.AddDocTemplate(MakeSingleDocTemplate<TestDocument, TestFrame, TestView>(IDR_PICTURES));
  }
  // A new document creates the main frame if there is none. Later calls reuse it.
  if (!theApp.m_pMainWnd) theApp.OnFileNew();
  return *dynamic_cast<TestFrame*>(theApp.m_pMainWnd);
}

TestDocument& TheDocument() { return *dynamic_cast<TestDocument*>(MainFrame().GetActiveDocument()); }

void PumpWaitingMessages() {
  MSG msg;
  // Drains only the messages already queued; it never waits for new ones.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::wstring TempPath(const std::wstring& name) {
  wchar_t folder[MAX_PATH] = {};
  // GetTempPathW ends the folder with a backslash, so the name is appended directly.
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

std::vector<std::uint8_t> FileBytes(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  // The vector is sized from the file size, then cut to the bytes actually read. A missing file
  // gives an empty vector.
  std::vector<std::uint8_t> bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

// Removes the whole profile tree under HKEY_CURRENT_USER, so the next run starts without stored
// settings.
void DeleteProfile() { RegDeleteTreeW(HKEY_CURRENT_USER, kProfilePath); }

DialogUser::DialogUser(std::wstring title, std::function<void(HWND)> act)
    : thread_([this, title = std::move(title), act = std::move(act)] {
        const DWORD process = GetCurrentProcessId();
        while (!stop_) {
          HWND dialog = FindWindowW(L"#32770", title.c_str());
          DWORD owner = 0;
          if (dialog) GetWindowThreadProcessId(dialog, &owner);
          if (dialog && owner == process && IsWindowVisible(dialog)) {
            EnumChildWindows(dialog, CollectText, reinterpret_cast<LPARAM>(&texts_));
            found_ = true;
            act(dialog);
            return;
          }
          Sleep(20);
        }
      }) {}

void DialogUser::Wait() {
  // If no dialog has appeared yet, the watch ends with found_ false. Joining makes found_ and
  // texts_ final for the caller.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

std::function<void(HWND)> ClickButton(int button) {
  // SendMessageW from the helper thread waits until the dialog's thread has processed the click.
  return [button](HWND dialog) { SendMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0); };
}
