#include "mfc/Frame.h"

#include <shellapi.h>

#include <algorithm>

#include "mfc/App.h"
#include "mfc/ControlBar.h"
#include "mfc/Document.h"
#include "mfc/View.h"

namespace {

std::wstring CommandStringPart(UINT id, bool tip) {
  std::wstring text = AfxLoadString(id);
  size_t newline = text.find(L'\n');
  if (tip) return newline == std::wstring::npos ? std::wstring() : text.substr(newline + 1);
  return text.substr(0, newline);
}

// Where a bar goes and how much of the remaining rectangle it takes.
void PlaceBar(CControlBar& bar, RECT& remaining) {
  DWORD align = bar.GetBarStyle() & CBRS_ALIGN_ANY;
  bool horizontal = (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  SIZE size = bar.CalcFixedLayout(true, horizontal);
  RECT place = remaining;
  if (align & CBRS_ALIGN_TOP) {
    place.bottom = std::min(remaining.bottom, remaining.top + size.cy);
    remaining.top = place.bottom;
  } else if (align & CBRS_ALIGN_BOTTOM) {
    place.top = std::max(remaining.top, remaining.bottom - size.cy);
    remaining.bottom = place.top;
  } else if (align & CBRS_ALIGN_LEFT) {
    place.right = std::min(remaining.right, remaining.left + size.cx);
    remaining.left = place.right;
  } else if (align & CBRS_ALIGN_RIGHT) {
    place.left = std::max(remaining.left, remaining.right - size.cx);
    remaining.right = place.left;
  } else {
    return;  // a floating bar keeps its place
  }
  bar.MoveWindow(place);
}

bool SamePlaces(const std::vector<RECT>& one, const std::vector<RECT>& other) {
  return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                    [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; });
}

}  // namespace

std::wstring AfxCommandPrompt(UINT id) { return CommandStringPart(id, false); }
std::wstring AfxCommandTip(UINT id) { return CommandStringPart(id, true); }

CFrameWnd::~CFrameWnd() {
  if (menuShortcuts_) DestroyAcceleratorTable(menuShortcuts_);
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxFrameWndClass();
  cs.style |= WS_CLIPCHILDREN;
  return true;
}

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDResource = resourceId;
  m_strTitle = AfxCommandPrompt(resourceId);  // the first field of the resource's string
  HINSTANCE instance = AfxGetResourceHandle();
  menu_ = LoadMenuW(instance, MAKEINTRESOURCEW(resourceId));
  m_hAccelTable = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(resourceId));
  m_pCreateContext = context;
  bool created = CreateEx(0, AfxFrameWndClass(), m_strTitle.c_str(), style & ~FWS_ADDTOTITLE, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent ? parent->m_hWnd : nullptr, menu_);
  m_pCreateContext = nullptr;
  if (!created) {
    if (menu_ && IsMenu(menu_)) DestroyMenu(menu_);  // a window that existed took its menu along
    menu_ = nullptr;
    return false;
  }
  if (HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(resourceId))) {
    SetIcon(icon, true);
    SetIcon(icon, false);
  }
  return true;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTW cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (m_pCreateContext && m_pCreateContext->newView && !CreateView(m_pCreateContext)) return -1;
  return 0;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CView* view = context->newView();
  if (!view) return nullptr;
  if (context->document) context->document->AddView(view);
  RECT rect{0, 0, 0, 0};
  if (!view->CreateEx(WS_EX_CLIENTEDGE, nullptr, L"", WS_CHILD | WS_VISIBLE, rect, this, id)) {
    delete view;  // a failed creation leaves the object to its creator
    return nullptr;
  }
  return view;
}

void CFrameWnd::SetActiveView(CView* view) { m_pViewActive = view; }

CDocument* CFrameWnd::GetActiveDocument() const {
  return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible) {
  CView* view = m_pViewActive;
  if (!view) {
    view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
    SetActiveView(view);
  }
  if (document) {
    for (CView* one : document->GetViews()) one->OnInitialUpdate();
  }
  OnUpdateFrameTitle();
  RecalcLayout();
  if (makeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int cmdShow) {
  if (cmdShow == -1) {
    CWinApp* app = AfxGetApp();
    if (IsWindowVisible()) {
      cmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    } else {
      cmdShow = app && app->m_pMainWnd == this ? app->m_nCmdShow : SW_SHOWNORMAL;
    }
  }
  ShowWindow(cmdShow);
  SetForegroundWindow(m_hWnd);
}

void CFrameWnd::OnUpdateFrameTitle() {
  CDocument* document = GetActiveDocument();
  std::wstring title = document && !document->GetTitle().empty() ? document->GetTitle() + L" - " + m_strTitle
                                                                   : m_strTitle;
  if (GetWindowText() != title) SetWindowText(title);
}

// Control bars and layout.

void CFrameWnd::AddControlBar(CControlBar* bar) {
  if (std::find(bars_.begin(), bars_.end(), bar) == bars_.end()) bars_.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) { std::erase(bars_, bar); }

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* bar : bars_)
    if (static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show) {
  if (!bar) return;
  bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  RecalcLayout();
}

// A bar shown or hidden moves the others and the view, and the panels in the
// bars follow their bars' edges. Moving keeps a window's old bits, and a bar
// erases what it gains over its panels without clipping them, so whatever
// changed place is painted anew, children included; otherwise the strip a
// bar left keeps its old pixels until something else repaints it.
void CFrameWnd::RecalcLayout() {
  if (!m_hWnd) return;
  const std::vector<RECT> before = ChildPlaces();
  RECT remaining;
  GetClientRect(&remaining);
  for (CControlBar* bar : bars_)
    if (bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE)) PlaceBar(*bar, remaining);
  if (HWND view = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
    ::MoveWindow(view, remaining.left, remaining.top, std::max(0L, remaining.right - remaining.left),
                 std::max(0L, remaining.bottom - remaining.top), TRUE);
  if (!SamePlaces(ChildPlaces(), before))
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

std::vector<RECT> CFrameWnd::ChildPlaces() const {
  std::vector<RECT> places;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    if (::IsWindowVisible(child)) ::GetWindowRect(child, &place);
    places.push_back(place);
  }
  return places;
}

void CFrameWnd::UpdateControlBars() {
  for (CControlBar* bar : bars_)
    if (bar->m_hWnd && bar->IsWindowVisible()) bar->OnUpdateCmdUI(this, true);
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

// Commands.

bool CFrameWnd::RouteCommand(UINT id) {
  if (m_pViewActive && m_pViewActive->RouteCommand(id)) return true;
  if (OnCommand(id)) return true;
  CWinApp* app = AfxGetApp();
  return app && app->RouteCommand(id);
}

bool CFrameWnd::RouteUpdateCommand(CCmdUI& ui) {
  if (m_pViewActive && m_pViewActive->RouteUpdateCommand(ui)) return true;
  if (OnUpdateCommand(ui)) return true;
  CWinApp* app = AfxGetApp();
  return app && app->RouteUpdateCommand(ui);
}

bool CFrameWnd::OnCommand(UINT id) {
  if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR) {
    CControlBar* bar = GetControlBar(id);
    if (!bar) return false;
    ShowControlBar(bar, !bar->IsWindowVisible());
    return true;
  }
  return false;
}

bool CFrameWnd::OnUpdateCommand(CCmdUI& ui) {
  // The keyboard indicators of the status bar show while their key is on.
  static constexpr struct { UINT id; int key; } kIndicators[] = {
      {ID_INDICATOR_CAPS, VK_CAPITAL}, {ID_INDICATOR_NUM, VK_NUMLOCK}, {ID_INDICATOR_SCRL, VK_SCROLL}};
  for (const auto& indicator : kIndicators) {
    if (ui.m_nID != indicator.id) continue;
    ui.Enable((GetKeyState(indicator.key) & 1) != 0);
    return true;
  }
  if (ui.m_nID == ID_VIEW_TOOLBAR || ui.m_nID == ID_VIEW_STATUS_BAR) {
    CControlBar* bar = GetControlBar(ui.m_nID);
    if (!bar) return false;
    ui.Enable(true);
    ui.SetCheck(bar->IsWindowVisible() ? 1 : 0);
    return true;
  }
  return false;
}

bool CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_hAccelTable) return false;
  return TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg) != 0;
}

bool CFrameWnd::TranslateMenuShortcut(MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return false;
  const HACCEL shortcuts = MenuShortcuts();
  return shortcuts && TranslateAcceleratorW(m_hWnd, shortcuts, msg) != 0;
}

HACCEL CFrameWnd::MenuShortcuts() {
  if (menuShortcutsMade_) return menuShortcuts_;
  menuShortcutsMade_ = true;
  const HMENU menu = ::GetMenu(m_hWnd);
  const int count = m_hAccelTable && menu ? CopyAcceleratorTableW(m_hAccelTable, nullptr, 0) : 0;
  if (count <= 0) return nullptr;
  std::vector<ACCEL> keys(static_cast<size_t>(count));
  CopyAcceleratorTableW(m_hAccelTable, keys.data(), count);
  std::erase_if(keys, [menu](const ACCEL& key) { return GetMenuState(menu, key.cmd, MF_BYCOMMAND) == UINT(-1); });
  if (!keys.empty()) menuShortcuts_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
  return menuShortcuts_;
}

bool CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header->code == TTN_GETDISPINFOW) {
    // Tool tips of toolbar buttons: the text after "\n" in the command's string.
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    UINT id = static_cast<UINT>(header->idFrom);
    if (info->uFlags & TTF_IDISHWND) id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    std::wstring tip = AfxCommandTip(id);
    lstrcpynW(info->szText, tip.c_str(), static_cast<int>(std::size(info->szText)));
    info->lpszText = info->szText;
    *result = 0;
    return true;
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

void CFrameWnd::SetStatusText(const std::wstring& text) {
  if (auto* status = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) status->SetPaneText(0, text);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MENUSELECT) {
    UINT flags = HIWORD(wParam);
    bool closed = flags == 0xFFFF && lParam == 0;
    std::wstring prompt =
        closed || (flags & (MF_POPUP | MF_SEPARATOR)) ? std::wstring() : AfxCommandPrompt(LOWORD(wParam));
    if (prompt.empty()) prompt = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    SetStatusText(prompt);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  return TRUE;
}

bool IsBelow(HWND window, HWND other) {
  for (HWND above = ::GetWindow(window, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
    if (above == other) return true;
  return false;
}

}  // namespace

// The system keeps a window's owned windows above it. Wine's X11 driver may
// put the frame above them all the same, without a message to the frame (it
// takes the order of the screen's windows as the server's after a modal
// dialog, an open or a window rebuilt meanwhile), and then stacks the screen
// in that order: a shown owned window sits behind the frame, out of sight.
void CFrameWnd::KeepOwnedWindowsAbove() {
  if (!m_hWnd) return;
  std::vector<HWND> owned;
  EnumThreadWindows(::GetWindowThreadProcessId(m_hWnd, nullptr), &CollectWindow, reinterpret_cast<LPARAM>(&owned));
  std::erase_if(owned, [this](HWND window) {
    return ::GetWindow(window, GW_OWNER) != m_hWnd || !::IsWindowVisible(window) || !IsBelow(window, m_hWnd);
  });
  // Each raised to the top, the lowest first: they keep their order among
  // themselves. The thread's windows come in their order from the top.
  for (auto window = owned.rbegin(); window != owned.rend(); ++window)
    ::SetWindowPos(*window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CFrameWnd::OnInitMenuPopup(HMENU popup, UINT index, bool sysMenu) {
  CWnd::OnInitMenuPopup(popup, index, sysMenu);
  if (sysMenu) return;
  CWinApp* app = AfxGetApp();
  for (UINT position = 0; position < static_cast<UINT>(GetMenuItemCount(popup)); ++position) {
    UINT id = GetMenuItemID(popup, static_cast<int>(position));
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and submenus
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = position;
    ui.m_pMenu = popup;
    if (id == ID_FILE_MRU_FILE1 && app && app->m_pRecentFileList) {
      app->m_pRecentFileList->UpdateMenu(ui);
      position += static_cast<UINT>(std::max<size_t>(app->m_pRecentFileList->GetSize(), 1)) - 1;
      continue;
    }
    ui.DoUpdate(this, true);
  }
}

// Closing.

void CFrameWnd::OnClose() {
  // Closing the main window ends the program: every document is asked once.
  CWinApp* app = AfxGetApp();
  CDocument* document = GetActiveDocument();
  if (app && app->m_pMainWnd == this) {
    if (!app->SaveAllModified()) return;
  } else if (document && !document->CanCloseFrame(this)) {
    return;
  }
  // The document closes with its frame (which it destroys).
  if (document)
    document->OnCloseDocument();
  else
    DestroyWindow();
}

void CFrameWnd::OnDropFiles(HDROP drop) {
  // One document at a time: the first file is opened, the others are ignored
  // (each would replace the one before it).
  wchar_t path[MAX_PATH] = {};
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  bool have = count > 0 && DragQueryFileW(drop, 0, path, MAX_PATH) > 0;
  DragFinish(drop);
  SetForegroundWindow(m_hWnd);
  CWinApp* app = AfxGetApp();
  if (have && app) app->OpenDocumentFile(path);
}

void CFrameWnd::PostNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  // Frames belong to their windows, except while their creation fails.
  if (!IsCreating()) delete this;
}
