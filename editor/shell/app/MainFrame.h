// The editor's main window: toolbar, status bar, the dialog bars that host
// the side panels (left, right, top) and the bottom bar with its three
// buttons. Its window class is registered under its own name so that other
// programs can find the editor. It routes the editor's commands and keeps
// the toolbar's states current: the idle loop renders the preview instead of
// updating bars, so the toolbar is refreshed after every recorded change,
// undo, redo and slide change.
#pragma once

#include "FrameBars.h"
#include "core/MediaParam.h"
#include "mfc/Frame.h"

class QN_SlideShow_Media;

// Opens example index once the message being handled is done: opening may
// replace the side panels, the one that asked included.
void RequestExample(int index);

class CMainFrame : public CFrameWnd {
 public:
  static constexpr wchar_t kWindowClass[] = L"PlemoraWnd_class";

  ~CMainFrame() override;

  bool PreCreateWindow(CREATESTRUCTW& cs) override;
  int OnCreate(LPCREATESTRUCTW cs) override;
  bool OnCommand(UINT id) override;
  bool RouteUpdateCommand(CCmdUI& ui) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void RecalcLayout() override;

  // Connects a new scene root to the bars and the toolbar.
  void AttachPanels(QN_SlideShow_Media& root);
  // The toolbar's update pass, now.
  void RefreshToolbar();

  // The panel that command 1129 shows and hides (examples, play list, slide
  // timing); none while no scene root has its panels.
  void SetTabPanel(HWND panel) { tabPanel_ = panel; }

  CToolBarHi& Toolbar() { return toolbar_; }
  CStatusBar& StatusBar() { return statusBar_; }
  SiteDialogBar& LeftBar() { return leftBar_; }
  SiteDialogBar& RightBar() { return rightBar_; }
  BottomButtonsBar& BottomBar() { return bottomBar_; }
  DialogToolBar& TopBar() { return topBar_; }

 private:
  bool CreateToolbar();
  bool CreateStatusBar();
  bool CreateDialogBar(CDialogBar& bar, UINT templateId, DWORD align);
  bool CreateBars();
  void InstallUndoHooks();
  // The slides' floating windows find the preview and refresh the toolbar.
  void InstallSlideServices();
  bool UpdateEditorCommand(CCmdUI& ui);
  void UpdateUndo(CCmdUI& ui);
  bool HasSlides() const;
  // Whether the bottom bar's command (effect, camera or sound window) can
  // show its window for the light in use.
  bool CanShowSlideWindow(UINT id) const;
  void UpdateBottomButtons();

  // What the frame's own commands change for the user is theirs, and so one
  // undo step, as a control's change is: a menu item has no control of its
  // own, so the frame stands in for it. It observes nothing.
  class CommandSource final : public MediaControl {
   public:
    void OnParamChanged(MediaControl* /*source*/) override {}
  };

  CommandSource commandSource_;
  CStatusBar statusBar_;
  CToolBarHi toolbar_;
  SiteDialogBar leftBar_;
  SiteDialogBar rightBar_;
  BottomButtonsBar bottomBar_;
  DialogToolBar topBar_;
  HWND tabPanel_ = nullptr;
};
