// CView: the child window of a frame that shows a document. WM_PAINT draws
// through OnDraw; OnInitialUpdate runs each time the frame shows a new or
// opened document. Views are heap objects: a view deletes itself when its
// window is gone (a failed creation leaves it to the caller).
#pragma once

#include "mfc/Wnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* sender, LPARAM hint);
  virtual void OnDraw(HDC /*dc*/) {}

  bool PreCreateWindow(CREATESTRUCTW& cs) override;
  void OnPaint() override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  bool RouteCommand(UINT id) override;
  bool RouteUpdateCommand(CCmdUI& ui) override;

  CDocument* m_pDocument = nullptr;
};
