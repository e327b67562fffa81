#include "mfc/ControlBar.h"

#include "mfc/Dialog.h"
#include "mfc/Frame.h"

namespace {

// Only push buttons stand for commands of their own; check boxes, edits,
// lists and hosted panels are never disabled for want of a handler.
bool IsCommandButton(HWND control) {
  if (!(SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) return false;
  LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

}  // namespace

CControlBar::~CControlBar() {
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

void CControlBar::AttachToFrame(CWnd* parent, DWORD style) {
  m_dwStyle = style & CBRS_ALL;
  m_pDockSite = dynamic_cast<CFrameWnd*>(parent);
  if (m_pDockSite) m_pDockSite->AddControlBar(this);
}

SIZE CControlBar::CalcFixedLayout(bool, bool) { return m_sizeDefault; }

bool CControlBar::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  // Buttons and controls of a bar command the frame (or whoever owns the bar).
  HWND owner = ::GetParent(m_hWnd);
  if (!owner) return false;
  ::SendMessageW(owner, WM_COMMAND, wParam, lParam);
  return true;
}

bool CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Tool tips of the bar's controls are answered by the frame.
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->code == TTN_GETDISPINFOW && m_pDockSite) return m_pDockSite->OnNotify(wParam, lParam, result);
  return CWnd::OnNotify(wParam, lParam, result);
}

void CControlBar::OnDestroy() {
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
  m_pDockSite = nullptr;
  CWnd::OnDestroy();
}

// Dialog bars.

bool CDialogBar::Create(CWnd* parent, UINT templateId, DWORD style, UINT id) {
  if (!parent || !AfxCreateDialogWindow(this, templateId, parent->m_hWnd)) return false;
  SetDlgCtrlID(static_cast<int>(id));
  RECT rect;
  GetWindowRect(&rect);
  m_sizeDefault = SIZE{rect.right - rect.left, rect.bottom - rect.top};
  AttachToFrame(parent, style);
  UpdateData(false);
  if (style & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
  return true;
}

SIZE CDialogBar::CalcFixedLayout(bool, bool) { return m_sizeDefault; }

void CDialogBar::OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    int id = ::GetDlgCtrlID(child);
    if (id <= 0 || id == 0xFFFF) continue;
    CCmdUI ui;
    ui.m_nID = static_cast<UINT>(id);
    ui.m_pOther = FromHandle(child);
    ui.DoUpdate(target, disableIfNoHandler && IsCommandButton(child));
  }
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return FALSE;  // the bar takes no focus
  return CControlBar::WindowProc(message, wParam, lParam);
}
