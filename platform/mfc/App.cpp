/*
 * Implements the application object of a small MFC-style layer: one global CWinApp set at
 * construction, the startup sequence, a message loop with idle processing, registry profile
 * settings, document templates, shell file-type registration and the standard File commands.
 * AfxWinMain runs AfxWinInit to record the instance and names, then InitInstance, then Run. Run
 * pumps messages through PreTranslateMessage, which offers menu shortcuts and then each window's
 * own PreTranslateMessage before translation and dispatch. Profile calls use keys under
 * HKEY_CURRENT_USER\Software\<registry key>\<profile name>, so until SetRegistryKey is called
 * every read returns its default and every write fails.
 */
#include "mfc/App.h"

#include <shellapi.h>

#include "mfc/DocTemplate.h"
#include "mfc/Document.h"
#include "mfc/FileDialog.h"
#include "mfc/Frame.h"
#include "mfc/View.h"

namespace {

// A function-local static, so the pointer exists before any CWinApp is constructed, whatever order
// globals are constructed in.
CWinApp*& TheApp() {
  static CWinApp* app = nullptr;
  return app;
}

// Messages that do not count as activity for the idle loop: they come by
// themselves while the user does nothing.
bool IsIdleMessage(const MSG& msg) {
  // Remembers the last mouse message and position across calls: a move message repeated at the
  // same point returns false, while any change of point or message type returns true.
  static POINT lastMouse{-1, -1};
  static UINT lastMouseMessage = 0;
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
    // For example, two WM_MOUSEMOVE messages at (10, 20) in a row: the second finds same true,
    // returns false and does not restart idle processing in Run.
    bool same = lastMouseMessage == msg.message && lastMouse.x == msg.pt.x && lastMouse.y == msg.pt.y;
    lastMouse = msg.pt;
    lastMouseMessage = msg.message;
    return !same;
  }
  return msg.message != WM_PAINT && msg.message != 0x0118;  // 0x0118: the system's caret blink timer
}

std::wstring ModuleFileTitle(HINSTANCE instance) {
  wchar_t path[MAX_PATH] = {};
  // If the call fails, path stays all zeros and the result is empty.
  GetModuleFileNameW(instance, path, MAX_PATH);
  std::wstring name = path;
  // Strips the directory and then the extension: C:\Apps\tool.exe gives tool, and a.b.exe gives
  // a.b.
  size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

}  // namespace

CWinApp* AfxGetApp() { return TheApp(); }

HINSTANCE AfxGetInstanceHandle() {
  CWinApp* app = AfxGetApp();
  // Falls back to the process's own module when there is no app or when AfxWinInit has not yet
  // stored an instance.
  return app && app->m_hInstance ? app->m_hInstance : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

std::wstring AfxLoadString(UINT id) {
  const wchar_t* text = nullptr;
  // With a buffer size of 0, LoadStringW stores a read-only pointer to the resource text and
  // returns its length; that text is not null-terminated, hence the explicit length.
  int length = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

int AfxMessageBox(const std::wstring& text, UINT type) {
  CWnd* main = AfxGetMainWnd();
  // The main window owns the box only while it is enabled; otherwise the box has no owner.
  HWND owner = main && main->m_hWnd && IsWindowEnabled(main->m_hWnd) ? main->m_hWnd : nullptr;
  CWinApp* app = AfxGetApp();
  // An empty app name gives a null caption, so MessageBoxW uses its default caption.
  const wchar_t* caption = app && !app->m_pszAppName.empty() ? app->m_pszAppName.c_str() : nullptr;
  return MessageBoxW(owner, text.c_str(), caption, type);
}

int AfxMessageBox(UINT stringId, UINT type) { return AfxMessageBox(AfxLoadString(stringId), type); }

CWinApp::CWinApp(LPCWSTR appName) {
  // The last app constructed becomes the global one; the destructor clears it only if it is still
  // this one.
  TheApp() = this;
  if (appName) m_pszAppName = appName;
}

CWinApp::~CWinApp() {
  if (TheApp() == this) TheApp() = nullptr;
}

void CWinApp::InitNames() {
  // The app name falls back in order: the name given to the constructor, the AFX_IDS_APP_TITLE
  // string, then the module's file title.
  m_pszExeName = ModuleFileTitle(m_hInstance);
  if (m_pszAppName.empty()) m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
  if (m_pszAppName.empty()) m_pszAppName = m_pszExeName;
}

bool AfxWinInit(HINSTANCE instance, LPWSTR commandLine, int cmdShow) {
  CWinApp* app = AfxGetApp();
  if (!app) return false;
  app->m_hInstance = instance;
  // A null command line becomes an empty string, so m_lpCmdLine is not null after this call.
  app->m_lpCmdLine = commandLine ? commandLine : L"";
  app->m_nCmdShow = cmdShow;
  app->InitNames();
  return true;
}

int AfxWinMain(HINSTANCE instance, LPWSTR commandLine, int cmdShow) {
  if (!AfxWinInit(instance, commandLine, cmdShow)) return -1;
  CWinApp* app = AfxGetApp();
  if (!app->InitInstance()) {
    // A main window created before InitInstance failed is destroyed before ExitInstance runs.
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}

// The application loop.

bool CWinApp::PreTranslateMessage(MSG* msg) {
  HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
  // The shortcuts that the menu shows come first, wherever the focus is in
  // the main window or a window it owns: a dialog on the way (a panel, a
  // page, a floating window) would otherwise take every key as its own.
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  // GA_ROOTOWNER climbs both parents and owners, so a key in any window the main window owns
  // reaches the menu shortcuts first.
  if (frame && main && msg->hwnd && ::GetAncestor(msg->hwnd, GA_ROOTOWNER) == main &&
      frame->TranslateMenuShortcut(msg))
    return true;
  // Walks up the parent chain from the target window, innermost first, giving each window that has
  // a permanent CWnd its turn.
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (wnd && wnd->PreTranslateMessage(msg)) return true;
    if (hwnd == main) return false;  // the main window had its turn
  }
  // A window outside the main window (a modeless top-level dialog's owner
  // chain ends elsewhere): the main window still gets its accelerators.
  return m_pMainWnd && m_pMainWnd->m_hWnd && m_pMainWnd->PreTranslateMessage(msg);
}

bool CWinApp::PumpMessage() {
  MSG& msg = m_msgCur;
  // GetMessageW returns 0 for WM_QUIT and -1 on error; both end the loop.
  if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
  // A message taken by PreTranslateMessage is neither translated nor dispatched.
  if (!PreTranslateMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

int CWinApp::Run() {
  LONG idleCount = 0;
  bool idle = true;
  MSG waiting;
  for (;;) {
    // While the queue is empty, OnIdle is called with counts 0, 1, 2 and so on until it returns
    // false; after that the loop blocks in PumpMessage until a message arrives.
    while (idle && !PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    // Whether idle time starts again depends on the message just handled,
    // not on the one last looked at: that may be older, or a different one.
    do {
      // ExitInstance's result becomes Run's exit code once WM_QUIT arrives.
      if (!PumpMessage()) return ExitInstance();
      // Each such message resets the count, so the next idle pass starts again at 0 with a
      // control-bar update.
      if (IsIdleMessage(m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE));
  }
}

bool CWinApp::OnIdle(LONG count) {
  // Count 0 updates the main frame's control bars and asks for another pass; any later count calls
  // DeleteTempMap and ends idle processing.
  if (count == 0) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); frame && frame->m_hWnd) frame->UpdateControlBars();
    return true;
  }
  CWnd::DeleteTempMap();
  return false;
}

int CWinApp::ExitInstance() {
  // The recent file list is written only if LoadStdProfileSettings created one.
  if (m_pRecentFileList) SaveStdProfileSettings();
  return 0;
}

// Profile.

void CWinApp::SetRegistryKey(LPCWSTR company) {
  // A null company becomes an empty registry key, which leaves profile access off.
  m_pszRegistryKey = company ? company : L"";
  // Fills the names if AfxWinInit has not run yet, so the profile name can come from the title
  // string or the module.
  if (m_pszAppName.empty()) InitNames();
  m_pszProfileName = m_pszAppName;
}

void CWinApp::SetRegistryKey(UINT companyStringId) { SetRegistryKey(AfxLoadString(companyStringId).c_str()); }

HKEY CWinApp::GetAppRegistryKey() {
  // Without a registry key or profile name there is no profile: callers get null and fall back to
  // defaults.
  if (m_pszRegistryKey.empty() || m_pszProfileName.empty()) return nullptr;
  std::wstring path = L"Software\\" + m_pszRegistryKey + L"\\" + m_pszProfileName;
  HKEY key = nullptr;
  // RegCreateKeyExW opens the key and creates it if it is missing; the caller must close the
  // returned key with RegCloseKey.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

HKEY CWinApp::GetSectionKey(const std::wstring& section) {
  HKEY app = GetAppRegistryKey();
  // An empty section means the application key itself. Otherwise the app key is closed once the
  // section key is open, so only one key goes back to the caller.
  if (!app || section.empty()) return app;
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(app, section.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  RegCloseKey(app);
  return status == ERROR_SUCCESS ? key : nullptr;
}

UINT CWinApp::GetProfileInt(const std::wstring& section, const std::wstring& entry, int defaultValue) {
  HKEY key = GetSectionKey(section);
  if (!key) return static_cast<UINT>(defaultValue);
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof(value);
  LONG status = RegQueryValueExW(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // Any failure, a non-DWORD type or a wrong size gives the default, cast to UINT as it is; for
  // example, -1 comes back as 0xFFFFFFFF.
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return static_cast<UINT>(defaultValue);
  return value;
}

bool CWinApp::WriteProfileInt(const std::wstring& section, const std::wstring& entry, int value) {
  HKEY key = GetSectionKey(section);
  if (!key) return false;
  // A negative value is stored as its two's-complement DWORD, and GetProfileInt reads it back as
  // that UINT.
  DWORD data = static_cast<DWORD>(value);
  LONG status = RegSetValueExW(key, entry.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::wstring CWinApp::GetProfileString(const std::wstring& section, const std::wstring& entry,
                                       const std::wstring& defaultValue) {
  HKEY key = GetSectionKey(section);
  if (!key) return defaultValue;
  DWORD type = 0;
  DWORD size = 0;
  // This first query passes no buffer, so it only gets the size in bytes.
  LONG status = RegQueryValueExW(key, entry.c_str(), nullptr, &type, nullptr, &size);
  std::wstring value = defaultValue;
  if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
    // One wchar_t more than the reported size, so the value fits with a null even if it was stored
    // without one; for example, 10 bytes gives a buffer of 6.
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, entry.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) ==
        ERROR_SUCCESS) {
      // Cuts at the first null within the bytes written, dropping the stored terminator.
      buffer.resize(wcsnlen(buffer.c_str(), bytes / sizeof(wchar_t)));
      value = buffer;
    }
  }
  RegCloseKey(key);
  return value;
}

bool CWinApp::WriteProfileString(const std::wstring& section, const std::wstring& entry, LPCWSTR value) {
  // An empty entry deletes the whole section with its subkeys; a section that does not exist
  // counts as deleted.
  if (entry.empty()) {
    // Deleting a section; the profile key itself is never deleted this way.
    if (section.empty()) return false;
    HKEY app = GetAppRegistryKey();
    if (!app) return false;
    LONG status = RegDeleteTreeW(app, section.c_str());
    RegCloseKey(app);
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = GetSectionKey(section);
  if (!key) return false;
  LONG status = ERROR_SUCCESS;
  // A null value deletes the entry; an entry that does not exist counts as deleted.
  if (!value) {
    status = RegDeleteValueW(key, entry.c_str());
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  } else {
    // With the terminating null, as the system's own writers store strings.
    DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    status = RegSetValueExW(key, entry.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
  // A count of 0 creates no list, so nothing is loaded or saved.
  if (maxRecentFiles == 0) return;
  m_pRecentFileList =
      std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, L"Recent File List", L"File", std::min(maxRecentFiles, 16u));
  m_pRecentFileList->ReadList(*this);
}

void CWinApp::SaveStdProfileSettings() {
  if (m_pRecentFileList) m_pRecentFileList->WriteList(*this);
}

void CWinApp::AddToRecentFileList(const std::wstring& path) {
  if (m_pRecentFileList) m_pRecentFileList->Add(path);
}

// Documents.

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
  // The app takes ownership of the template; a null template is ignored.
  if (docTemplate) templates_.emplace_back(docTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate(size_t index) const {
  return index < templates_.size() ? templates_[index].get() : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR path) {
  if (!path || !*path || templates_.empty()) return nullptr;
  wchar_t full[MAX_PATH] = {};
  // Templates are matched against the full path; if GetFullPathNameW returns 0, the path is used
  // as given.
  std::wstring name = GetFullPathNameW(path, MAX_PATH, full, nullptr) ? full : path;

  CDocTemplate* best = nullptr;
  CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
  for (auto& docTemplate : templates_) {
    CDocument* open = nullptr;
    CDocTemplate::Confidence match = docTemplate->MatchDocType(name.c_str(), &open);
    // An already open document wins at once, before any later template is asked.
    if (match == CDocTemplate::yesAlreadyOpen) {
      // The same file again: only bring its frame forward.
      if (CView* view = open->GetFirstView()) {
        if (CFrameWnd* frame = view->GetParentFrame()) {
          frame->ActivateFrame();
        }
      }
      return open;
    }
    // Only a strictly higher confidence wins, so on a tie the earlier template is kept.
    if (match > bestMatch) {
      bestMatch = match;
      best = docTemplate.get();
    }
  }
  // If no template answered above noAttempt, the first registered template opens the file.
  if (!best) best = templates_.front().get();
  return best->OpenDocumentFile(name.c_str());
}

bool CWinApp::SaveAllModified() {
  for (auto& docTemplate : templates_) {
    CDocument* document = docTemplate->GetOpenDocument();
    // Stops at the first document whose SaveModified returns false; later documents are not asked.
    if (document && !document->SaveModified()) return false;
  }
  return true;
}

std::wstring CWinApp::BuildFileFilter(bool open, CDocTemplate* docTemplate, std::wstring* defaultExtension) const {
  std::wstring filter;
  // Each template adds name|*.ext1;*.ext2|; a template without a filter name or extensions adds
  // nothing.
  auto append = [&](CDocTemplate* one) {
    std::wstring name;
    std::vector<std::wstring> extensions = one->GetExtensions();
    if (!one->GetDocString(name, CDocTemplate::filterName) || extensions.empty()) return;
    std::wstring patterns;
    // Extensions include their dot, so {.txt, .log} gives *.txt;*.log.
    for (const std::wstring& extension : extensions) patterns += (patterns.empty() ? L"*" : L";*") + extension;
    filter += name + L'|' + patterns + L'|';
    // The first contributing template's first extension, without its dot, becomes the default
    // extension.
    if (defaultExtension && defaultExtension->empty()) *defaultExtension = extensions.front().substr(1);
  };
  if (docTemplate) {
    append(docTemplate);
  } else {
    for (const auto& one : templates_) append(one.get());
  }
  // Only open dialogs get the all-files choice.
  if (open) filter += L"All Files (*.*)|*.*|";
  return filter;
}

bool CWinApp::DoPromptFileName(std::wstring& fileName, const std::wstring& title, DWORD flags, bool open,
                               CDocTemplate* docTemplate) {
  std::wstring extension;
  std::wstring filter = BuildFileFilter(open, docTemplate, &extension);
  // Open dialogs require an existing file; save dialogs ask before overwriting one.
  CFileDialog dialog(open, extension.empty() ? nullptr : extension.c_str(), fileName.c_str(),
                     flags | OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT), filter.c_str(),
                     m_pMainWnd);
  if (!title.empty()) dialog.SetTitle(title);
  if (dialog.DoModal() != IDOK) return false;
  fileName = dialog.GetPathName();
  return true;
}

// Command line and shell.

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  // Skips argv[0], the program path; if the split fails, there are no arguments.
  for (int i = 1; argv && i < count; ++i) arguments.emplace_back(argv[i]);
  if (argv) LocalFree(argv);
  info.ParseArguments(arguments);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // Succeeds only if a main window exists afterwards.
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
    case CCommandLineInfo::AppRegister:
      RegisterShellFileTypes(false);
      return false;  // registration only: the program ends
    case CCommandLineInfo::AppUnregister:
      UnregisterShellFileTypes();
      return false;
    default:
      return true;  // printing and DDE requests are not supported: nothing to do
  }
}

namespace {

bool ReadDefaultValue(HKEY root, const std::wstring& keyPath, std::wstring& value) {
  wchar_t buffer[512] = {};
  // The last wchar_t is held back, so it stays the zero it was initialised with; a value too long
  // for the buffer fails and counts as not found.
  DWORD bytes = sizeof(buffer) - sizeof(wchar_t);
  if (RegGetValueW(root, keyPath.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &bytes) !=
      ERROR_SUCCESS)
    return false;
  value = buffer;
  return true;
}

void WriteDefaultValue(const std::wstring& keyPath, const std::wstring& value) {
  // RegSetKeyValueW creates any missing keys along the path; the size includes the terminating
  // null.
  RegSetKeyValueW(HKEY_CURRENT_USER, keyPath.c_str(), nullptr, REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

void CWinApp::RegisterShellFileTypes(bool /*compatibility*/) {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(m_hInstance, module, MAX_PATH);
  const std::wstring classes = L"Software\\Classes\\";
  for (const auto& docTemplate : templates_) {
    std::wstring typeId;
    std::wstring typeName;
    // Templates without a file type id are not registered.
    if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId)) continue;
    if (!docTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName)) typeName = typeId;
    WriteDefaultValue(classes + typeId, typeName);
    WriteDefaultValue(classes + typeId + L"\\DefaultIcon", std::wstring(module) + L",0");
    // Opening a file runs this program with the file's path, quoted, as its only argument.
    WriteDefaultValue(classes + typeId + L"\\shell\\open\\command", L"\"" + std::wstring(module) + L"\" \"%1\"");
    for (const std::wstring& extension : docTemplate->GetExtensions()) {
      // Only an extension that no other program has taken (in the user's or
      // the machine's classes) is associated.
      std::wstring user;
      std::wstring machine;
      ReadDefaultValue(HKEY_CURRENT_USER, classes + extension, user);
      ReadDefaultValue(HKEY_LOCAL_MACHINE, classes + extension, machine);
      // The user's entry takes precedence over the machine's when deciding who owns the extension.
      const std::wstring& current = user.empty() ? machine : user;
      // For example, an extension with no entry, or one already pointing at typeId, is written;
      // one pointing at another type is left alone.
      if (current.empty() || current == typeId) WriteDefaultValue(classes + extension, typeId);
    }
  }
}

void CWinApp::UnregisterShellFileTypes() {
  const std::wstring classes = L"Software\\Classes\\";
  for (const auto& docTemplate : templates_) {
    std::wstring typeId;
    if (!docTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId)) continue;
    for (const std::wstring& extension : docTemplate->GetExtensions()) {
      std::wstring current;
      // Only extensions this type still owns in the user's classes are removed; the type's own key
      // is removed in every case.
      if (ReadDefaultValue(HKEY_CURRENT_USER, classes + extension, current) && current == typeId)
        RegDeleteTreeW(HKEY_CURRENT_USER, (classes + extension).c_str());
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, (classes + typeId).c_str());
  }
}

// Commands.

bool CWinApp::OnCommand(UINT id) {
  switch (id) {
    case ID_FILE_NEW:
      OnFileNew();
      return true;
    case ID_FILE_OPEN:
      OnFileOpen();
      return true;
    case ID_APP_EXIT:
      OnAppExit();
      return true;
    default:
      // Recent-file ids count as handled only when OnOpenRecentFile accepts them.
      return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST && OnOpenRecentFile(id);
  }
}

bool CWinApp::OnUpdateCommand(CCmdUI& ui) {
  if (ui.m_nID == ID_FILE_NEW || ui.m_nID == ID_FILE_OPEN || ui.m_nID == ID_APP_EXIT) {
    ui.Enable(true);
    return true;
  }
  if (ui.m_nID >= ID_FILE_MRU_FILE1 && ui.m_nID <= ID_FILE_MRU_LAST && m_pRecentFileList) {
    // A recent-file slot is enabled only while the list has that many entries; for example, with 3
    // files the fourth id is disabled.
    ui.Enable(ui.m_nID - ID_FILE_MRU_FILE1 < m_pRecentFileList->GetSize());
    return true;
  }
  // Any other id is left to other handlers.
  return false;
}

void CWinApp::OnFileNew() {
  // File New always uses the first registered template.
  if (!templates_.empty()) templates_.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  std::wstring name;
  if (!DoPromptFileName(name, L"Open", 0, true, nullptr)) return;
  OpenDocumentFile(name.c_str());
}

void CWinApp::OnAppExit() {
  // Exit goes through WM_CLOSE, the same path as closing the main window.
  if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

bool CWinApp::OnOpenRecentFile(UINT id) {
  if (!m_pRecentFileList) return false;
  // Command ids map to list indices counted from ID_FILE_MRU_FILE1.
  size_t index = id - ID_FILE_MRU_FILE1;
  if (index >= m_pRecentFileList->GetSize()) return false;
  // Copied, because Remove below may drop the entry it refers to.
  std::wstring path = (*m_pRecentFileList)[index];
  // Only a file that could not be opened leaves the list; one the user kept
  // the current document for (Cancel at the save question) stays.
  m_bOpenCancelled = false;
  if (!OpenDocumentFile(path.c_str()) && !m_bOpenCancelled) m_pRecentFileList->Remove(index);
  return true;
}
