// The editor's application object: brings up the process (common controls,
// GDI+, OLE, the profile, the document templates, the command line), drives
// the preview from the idle loop and routes every file that is opened:
// projects go to the document, pictures become the background of the current
// slide.
#pragma once

#include <windows.h>

#include <string>

#include "mfc/App.h"

class COrvendelDoc;
class COrvendelView;
class CMainFrame;

class COrvendelApp : public CWinApp {
 public:
  COrvendelApp();

  bool InitInstance() override;
  int ExitInstance() override;
  bool OnIdle(LONG count) override;
  CDocument* OpenDocumentFile(LPCWSTR path) override;
  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;
  void OnFileNew() override;

  std::wstring GetProgramDirectory();
  std::wstring GetExampleDirectory();
  // Example 0-3 of the example folder; any other index does nothing.
  void OpenExample(int index);
  // The four example names, item 0 selected; a null list box does nothing.
  void FillExampleList(HWND listBox);
  // Starts the maker's updater; parameters may be empty.
  void StartUpdater(const std::wstring& parameters);

 private:
  bool StartFramework();
  void RegisterTemplates();
  void RunWelcome();
  void ApplyPicture(const std::wstring& path);
  void ApplyPendingPicture();

  ULONG_PTR gdiplusToken_ = 0;
  // A picture named on the command line waits for the scene root.
  std::wstring pendingPicture_;
};

COrvendelApp* TheOrvendelApp();

// The example projects inside the example folder, by index; empty for any
// other index.
std::wstring ExampleFileName(int index);
inline constexpr int kExampleCount = 4;

// A project is a ".kve" file, the extension compared exactly (".KVE" is taken
// as a picture).
bool IsProjectPath(const std::wstring& path);

// The editor's frame, view and document, when they exist.
CMainFrame* EditorFrame();
COrvendelView* ActiveEditorView();
COrvendelDoc* ActiveEditorDocument();
