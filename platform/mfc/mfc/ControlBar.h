// Control bars of a frame: the toolbar, the status bar and dialog bars.
//
// A bar keeps its alignment and border styles (CBRS_...) apart from its window
// styles, so its window styles may be changed freely; the frame asks it for
// its size (CalcFixedLayout) and places it at its edge. Commands of a bar's
// buttons and controls go to the frame. OnUpdateCmdUI runs the update pass of
// the bar's items against a target.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "mfc/StdIds.h"
#include "mfc/Wnd.h"

class CFrameWnd;
class CImageList;

constexpr DWORD CBRS_ALIGN_LEFT = 0x1000L;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000L;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000L;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000L;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000L;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100L;
constexpr DWORD CBRS_BORDER_TOP = 0x0200L;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400L;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800L;
constexpr DWORD CBRS_TOOLTIPS = 0x0010L;
constexpr DWORD CBRS_FLYBY = 0x0020L;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040L;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
// The bar styles among the style bits given to Create.
constexpr DWORD CBRS_ALL = 0xFFFFL;

class CControlBar : public CWnd {
 public:
  ~CControlBar() override;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

  // The size the bar wants; stretch: the frame gives it the full length.
  virtual SIZE CalcFixedLayout(bool stretch, bool horizontal);
  virtual void OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) = 0;

  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnDestroy() override;

 protected:
  // Registers the bar with its frame after its window exists.
  void AttachToFrame(CWnd* parent, DWORD style);

  DWORD m_dwStyle = 0;
  SIZE m_sizeDefault{0, 0};
  CFrameWnd* m_pDockSite = nullptr;
};

class CToolBar : public CControlBar {
 public:
  bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  bool CreateEx(CWnd* parent, DWORD toolbarStyle = TBSTYLE_FLAT,
                DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, RECT borders = {0, 0, 0, 0},
                UINT id = AFX_IDW_TOOLBAR);

  // Buttons from a toolbar resource (type 241: WORDs version 1, image width,
  // image height, count, then the command ids, 0 for a separator); images from
  // the bitmap of the same id when there is one.
  bool LoadToolBar(UINT resourceId);
  bool SetButtons(const UINT* ids, int count);
  void SetSizes(SIZE button, SIZE image);
  void SetImageList(CImageList* images);
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  int GetCount() const;
  void GetItemRect(int index, RECT* rect) const;

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  void OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) override;
  void OnDestroy() override;

 private:
  SIZE buttonSize_{23, 22};
  HIMAGELIST ownImages_ = nullptr;  // from the toolbar resource's bitmap
};

class CStatusBar : public CControlBar {
 public:
  bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // Panes from string ids; ID_SEPARATOR (0) is the stretching message pane.
  bool SetIndicators(const UINT* ids, int count);
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  bool SetPaneText(int index, const std::wstring& text);
  std::wstring GetPaneText(int index) const;
  int GetCount() const { return static_cast<int>(panes_.size()); }

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  void OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  struct Pane {
    UINT id;
    std::wstring text;  // the indicator's text; shown while its command is enabled
    int width;
  };
  void ApplyParts();
  int height_ = 20;

  std::vector<Pane> panes_;
};

// A modeless child dialog docked at an edge of the frame.
class CDialogBar : public CControlBar {
 public:
  bool Create(CWnd* parent, UINT templateId, DWORD style, UINT id);

  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  // Enables (and checks) the bar's controls by their commands.
  void OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
