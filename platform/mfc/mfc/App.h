// CWinApp: the one application object of the program.
//
// The library's entry point (WinMain) fills in the instance, the command line
// and the show command, then runs InitInstance, Run and ExitInstance of the
// object that AfxGetApp returns (the last CWinApp constructed). Run is the
// message loop: it calls OnIdle(count) with a rising count while the queue is
// empty and OnIdle returns true, and starts again at 0 after a message;
// before dispatching, PreTranslateMessage offers a key first to the main
// frame's menu shortcuts (when its target is the main window, one of its
// descendants or a window it owns), then each message to the permanent
// windows from its target up to the main window (modeless dialogs, the frame's
// accelerators).
//
// Also here: the profile (HKCU\Software\<registry key>\<profile name>\<section>,
// an empty section meaning the values directly in the profile key), the
// recent-file list, the document templates and the standard file commands.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "mfc/CommandLineInfo.h"
#include "mfc/RecentFileList.h"
#include "mfc/StdIds.h"
#include "mfc/Wnd.h"

class CDocTemplate;
class CDocument;

class CWinApp : public CCmdTarget {
 public:
  // appName: the application title; when null, the string AFX_IDS_APP_TITLE
  // of the program, else the program's file name.
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;

  virtual bool InitInstance() { return true; }
  virtual int Run();
  virtual bool OnIdle(LONG count);
  virtual int ExitInstance();
  virtual bool PreTranslateMessage(MSG* msg);
  // One message from the queue, kept in m_msgCur; false on WM_QUIT.
  bool PumpMessage();
  MSG m_msgCur{};

  // Profile.
  void SetRegistryKey(LPCWSTR company);
  void SetRegistryKey(UINT companyStringId);
  UINT GetProfileInt(const std::wstring& section, const std::wstring& entry, int defaultValue);
  bool WriteProfileInt(const std::wstring& section, const std::wstring& entry, int value);
  std::wstring GetProfileString(const std::wstring& section, const std::wstring& entry,
                                const std::wstring& defaultValue = {});
  // A null value deletes the entry; an empty entry deletes the whole section
  // (never the profile key itself).
  bool WriteProfileString(const std::wstring& section, const std::wstring& entry, LPCWSTR value);
  // HKCU\Software\<key>\<profile>\<section>, created; nullptr without a key.
  HKEY GetSectionKey(const std::wstring& section);
  HKEY GetAppRegistryKey();

  // The recent-file list (size 0: none) and the profile's other standard values.
  void LoadStdProfileSettings(UINT maxRecentFiles = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(const std::wstring& path);

  // Documents.
  void AddDocTemplate(CDocTemplate* docTemplate);  // takes ownership
  size_t GetDocTemplateCount() const { return templates_.size(); }
  CDocTemplate* GetDocTemplate(size_t index) const;
  virtual CDocument* OpenDocumentFile(LPCWSTR path);
  virtual bool SaveAllModified();
  // The open or save file dialog; fills fileName and returns true on OK.
  // docTemplate null (open): the filters of every template in registration
  // order and "All Files"; otherwise only that template's filter.
  virtual bool DoPromptFileName(std::wstring& fileName, const std::wstring& title, DWORD flags, bool open,
                                CDocTemplate* docTemplate);
  std::wstring BuildFileFilter(bool open, CDocTemplate* docTemplate, std::wstring* defaultExtension) const;

  // Command line and shell.
  void ParseCommandLine(CCommandLineInfo& info);
  virtual bool ProcessShellCommand(CCommandLineInfo& info);
  void EnableShellOpen() { m_bShellOpen = true; }
  // Registers each template's extensions under HKCU\Software\Classes for its
  // file type id, with this program as the open command. An extension that is
  // already associated with another file type keeps its association.
  void RegisterShellFileTypes(bool compatibility = false);
  void UnregisterShellFileTypes();

  // Commands: New, Open, Exit and the recent files.
  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;
  virtual void OnFileNew();
  virtual void OnFileOpen();
  virtual void OnAppExit();
  virtual bool OnOpenRecentFile(UINT id);

  HINSTANCE m_hInstance = nullptr;
  std::wstring m_lpCmdLine;
  int m_nCmdShow = SW_SHOWNORMAL;
  CWnd* m_pMainWnd = nullptr;
  std::wstring m_pszAppName;
  std::wstring m_pszExeName;
  std::wstring m_pszRegistryKey;
  std::wstring m_pszProfileName;
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  bool m_bShellOpen = false;
  // Set when a document open stopped because the user kept the document
  // already open (Cancel at its save question): nothing was wrong with the
  // file asked for.
  bool m_bOpenCancelled = false;

 private:
  friend bool AfxWinInit(HINSTANCE, LPWSTR, int);
  void InitNames();

  std::vector<std::unique_ptr<CDocTemplate>> templates_;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
CWnd* AfxGetMainWnd();

// A string of the program's string table ("" when absent).
std::wstring AfxLoadString(UINT id);

// A message box owned by the main window, captioned with the application title.
int AfxMessageBox(const std::wstring& text, UINT type = MB_OK);
int AfxMessageBox(UINT stringId, UINT type = MB_OK);

// Fills in the application object's instance, command line, show command and
// names; false without an application object.
bool AfxWinInit(HINSTANCE instance, LPWSTR commandLine, int cmdShow);
// The body of the entry point: AfxWinInit, then InitInstance, Run and
// ExitInstance of the application object.
int AfxWinMain(HINSTANCE instance, LPWSTR commandLine, int cmdShow);
