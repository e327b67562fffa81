#include "QN_ObjectListDlg.h"

#include <algorithm>

#include "ControlServices.h"
#include "ui/WebAddress.h"

QN_ObjectListDlg::QN_ObjectListDlg() : PropertyPagePanel(kTemplate) {}

// The pages go before the panel's own controls, which they may observe.
QN_ObjectListDlg::~QN_ObjectListDlg() {
  tabs_.Param().Clear();
  pages_.clear();
  retired_.clear();
}

std::unique_ptr<QN_ObjectListDlg> CreateObjectListDlg(CWnd* parent) {
  return CreateFromTemplate<QN_ObjectListDlg>(parent);
}

bool QN_ObjectListDlg::OnInitDialog() {
  MediaDialog::OnInitDialog();
  for (int tab = kFirstTab; tab <= kLastTab; ++tab)
    if (HWND button = ::GetDlgItem(m_hWnd, tab)) ::ShowWindow(button, SW_HIDE);
  SetIconButton(kHelpButton, kHelpIcon, true);
  ShowHelpButton(false);
  return true;
}

ObjPropSheet* QN_ObjectListDlg::AddPage(int tabButton, std::unique_ptr<ObjPropSheet> page, int icon) {
  ObjPropSheet* added = page.get();
  return AddWindow(tabButton, std::move(page), icon) ? added : nullptr;
}

MediaDialog* QN_ObjectListDlg::AddWindow(int tabButton, std::unique_ptr<MediaDialog> window, int icon) {
  if (!window || !window->m_hWnd) return nullptr;
  const bool child = (window->GetStyle() & WS_CHILD) != 0;
  if (child) PlacePage(*window);
  // An option window has no tab: it shows itself when asked.
  if (child || tabButton != 0) tabs_.Add(tabButton, window->m_hWnd, icon);
  pages_.push_back(std::move(window));
  return pages_.back().get();
}

void QN_ObjectListDlg::PlacePage(CWnd& page) const {
  RECT tab{};
  if (HWND first = ::GetDlgItem(m_hWnd, kFirstTab)) {
    ::GetWindowRect(first, &tab);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&tab), 2);
  }
  page.SetWindowPos(nullptr, 0, tab.bottom + kPageGap, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void QN_ObjectListDlg::RemoveAllPages() {
  if (shownObject_) lastPages_[shownObject_] = CurrentPage();
  shownObject_ = nullptr;
  retired_.clear();
  for (auto& page : pages_)
    if (page->m_hWnd) page->ShowWindow(SW_HIDE);
  retired_ = std::move(pages_);
  pages_.clear();
  tabs_.Clear();
  ShowHelpButton(false);
}

// An object whose address an earlier object had may find that one's page: a
// page past the end shows the first.
void QN_ObjectListDlg::ShowPagesOf(const void* object) {
  shownObject_ = object;
  const auto last = lastPages_.find(object);
  const int page = last != lastPages_.end() ? last->second : 0;
  Tabs().SelectPage(page >= 0 && page < Tabs().Count() ? page : 0);
}

void QN_ObjectListDlg::SetHelpTopic(const std::wstring& topic) {
  const auto& readProfile = TheControlServices().readProfile;
  helpAddress_ = (readProfile ? readProfile(L"help_url") : std::wstring()) + L"&topic=" + topic;
  ShowHelpButton(true);
}

void QN_ObjectListDlg::EnableListControls(bool enable) {
  for (int id : {kObjectList, kAddButton, kRemoveButton, kUpButton, kDownButton})
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable);
}

void QN_ObjectListDlg::FillParentAbove(int roomBelow) {
  roomBelow_ = roomBelow;
  FitToParent();
}

void QN_ObjectListDlg::FitToParent() {
  const HWND parent = ::GetParent(m_hWnd);
  if (roomBelow_ < 0 || !parent) return;
  RECT parentClient{}, own{};
  ::GetClientRect(parent, &parentClient);
  GetWindowRect(&own);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&own), 2);
  const int height = std::max(0, static_cast<int>(parentClient.bottom - roomBelow_ - own.top));
  SetWindowPos(nullptr, 0, 0, own.right - own.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT QN_ObjectListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRealignPanelsMessage) return PropertyPagePanel::WindowProc(message, wParam, lParam);
  FitToParent();
  return 0;
}

void QN_ObjectListDlg::ShowHelpButton(bool shown) {
  if (HWND help = ::GetDlgItem(m_hWnd, kHelpButton)) ::ShowWindow(help, shown ? SW_SHOW : SW_HIDE);
}

// The panel's commands and its pages' are its own: the ids of page controls
// mean nothing to the frame, where some name other commands (a page's 1043 is
// the frame's add animation), so nothing goes on to the bar.
bool QN_ObjectListDlg::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id >= kFirstTab && id <= kLastTab) {
    Invalidate();
    return true;
  }
  if (id == kHelpButton) {
    OpenWebAddress(helpAddress_);
    return true;
  }
  return CDialog::OnCommandMessage(wParam, lParam);
}
