/*
 * A view draws its document inside a frame: OnPaint hands the paint DC to OnDraw, an update just
 * invalidates the window, and commands go to the view before its document. A destroyed view stops
 * being its frame's active view and leaves its document's list.
 */
#include "mfc/View.h"

#include "mfc/Document.h"
#include "mfc/Frame.h"

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
  // Skips ancestors that have no permanent object or whose object is not a frame, so the nearest
  // frame up the parent chain is found.
  for (HWND hwnd = ::GetParent(m_hWnd); hwnd; hwnd = ::GetParent(hwnd))
    if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hwnd))) return frame;
  return nullptr;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnUpdate(CView*, LPARAM) { Invalidate(); }

bool CView::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxViewWndClass();
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return true;
}

void CView::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  OnDraw(dc);
  EndPaint(m_hWnd, &paint);
}

void CView::OnDestroy() {
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr);
  CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
  // Views belong to their windows, except while their creation fails.
  if (!IsCreating()) delete this;
}

bool CView::RouteCommand(UINT id) { return OnCommand(id) || (m_pDocument && m_pDocument->RouteCommand(id)); }

bool CView::RouteUpdateCommand(CCmdUI& ui) {
  return OnUpdateCommand(ui) || (m_pDocument && m_pDocument->RouteUpdateCommand(ui));
}
