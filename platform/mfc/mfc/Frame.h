// CFrameWnd: the main window of a document: menu, accelerators, icon and title
// from one resource id (LoadFrame), the view (id AFX_IDW_PANE_FIRST) made in
// OnCreate from the creation context, control bars placed at their edges in
// creation order and the view in the rest (RecalcLayout).
//
// Commands go to the active view, its document, the frame, the application;
// menus are updated when they drop down and the bars when the application is
// idle. Closing asks the document to save changes first; dropped files open
// through the application.
#pragma once

#include <string>
#include <vector>

#include "mfc/DocTemplate.h"
#include "mfc/StdIds.h"
#include "mfc/Wnd.h"

class CControlBar;
class CDocument;
class CView;

// Frame style: the title shows "<document> - <title>".
constexpr DWORD FWS_ADDTOTITLE = 0x00008000L;

// Frames are heap objects: a frame deletes itself when its window is
// destroyed (a failed LoadFrame leaves it to the caller).
class CFrameWnd : public CWnd {
 public:
  ~CFrameWnd() override;

  virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* view);
  CDocument* GetActiveDocument() const;

  // Places the visible control bars and the view.
  virtual void RecalcLayout();
  void AddControlBar(CControlBar* bar);
  void RemoveControlBar(CControlBar* bar);
  CControlBar* GetControlBar(UINT id) const;
  void ShowControlBar(CControlBar* bar, bool show);
  // The update pass of every bar (disabling commands that no target handles).
  void UpdateControlBars();

  virtual void InitialUpdateFrame(CDocument* document, bool makeVisible);
  virtual void ActivateFrame(int cmdShow = -1);
  virtual void OnUpdateFrameTitle();

  const std::wstring& GetTitle() const { return m_strTitle; }
  HACCEL m_hAccelTable = nullptr;

  bool PreCreateWindow(CREATESTRUCTW& cs) override;
  bool PreTranslateMessage(MSG* msg) override;
  // The keys of the accelerator table whose command is an item of the menu:
  // the menu shows them as the window's shortcuts, so they reach the frame
  // wherever the focus is among its windows, ahead of a dialog's own keys.
  // The other keys of the table (edit keys a focused edit still needs) are
  // left to the usual order.
  bool TranslateMenuShortcut(MSG* msg);
  // Puts the shown windows that the frame owns back above it, where the
  // window system left one below (the program calls it when idle).
  void KeepOwnedWindowsAbove();
  bool RouteCommand(UINT id) override;
  bool RouteUpdateCommand(CCmdUI& ui) override;
  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(CCmdUI& ui) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int OnCreate(LPCREATESTRUCTW cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnDropFiles(HDROP drop) override;
  void OnInitMenuPopup(HMENU popup, UINT index, bool sysMenu) override;
  void PostNcDestroy() override;

 protected:
  virtual CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

  std::wstring m_strTitle;
  CView* m_pViewActive = nullptr;
  CCreateContext* m_pCreateContext = nullptr;
  UINT m_nIDResource = 0;

 private:
  void SetStatusText(const std::wstring& text);
  // Where the bars and the view are on the screen (hidden ones empty).
  std::vector<RECT> ChildPlaces() const;

  // The table of the keys TranslateMenuShortcut takes, made at its first use.
  HACCEL MenuShortcuts();

  std::vector<CControlBar*> bars_;
  HMENU menu_ = nullptr;
  HACCEL menuShortcuts_ = nullptr;
  bool menuShortcutsMade_ = false;
};

// The first part of a command's string (the status-bar prompt) or the part
// after "\n" (the tool tip).
std::wstring AfxCommandPrompt(UINT id);
std::wstring AfxCommandTip(UINT id);
