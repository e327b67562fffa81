/*
 * Runs a status bar control whose panes are given as command ids. ID_SEPARATOR panes stretch, and
 * every other pane is sized to fit its indicator text. Create sizes the bar's height to its font.
 * SetIndicators measures the panes and sets them, and ApplyParts works out the pane edges again
 * whenever the bar's size changes. OnUpdateCmdUI asks the command target about each indicator
 * through CStatusCmdUI. That object shows the pane's stored text when the command is enabled and
 * blanks the pane otherwise.
 */
#include "mfc/ControlBar.h"

#include <algorithm>

#include "mfc/App.h"

namespace {

// Shows or blanks an indicator pane by its command's state.
class CStatusCmdUI : public CCmdUI {
 public:
  CStatusCmdUI(CStatusBar& bar, std::wstring text) : bar_(bar), text_(std::move(text)) {}
  // Enabling shows the pane's own text, and disabling leaves the pane empty.
  void Enable(bool on) override {
    m_bEnableChanged = true;
    bar_.SetPaneText(static_cast<int>(m_nIndex), on ? text_ : std::wstring());
  }
  // Panes have no check state, so this does nothing.
  void SetCheck(int) override {}
  void SetText(const std::wstring& text) override { bar_.SetPaneText(static_cast<int>(m_nIndex), text); }

 private:
  CStatusBar& bar_;
  std::wstring text_;
};

// A string resource for the id wins. Otherwise only the three keyboard indicators have built-in
// text.
std::wstring IndicatorText(UINT id) {
  std::wstring text = AfxLoadString(id);
  if (!text.empty()) return text;
  switch (id) {
    case ID_INDICATOR_CAPS:
      return L"CAP";
    case ID_INDICATOR_NUM:
      return L"NUM";
    case ID_INDICATOR_SCRL:
      return L"SCRL";
    default:
      return {};
  }
}

}  // namespace

bool CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!parent) return false;
  // The CBRS_ bits are kept out of the window style and passed on to AttachToFrame.
  DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, L"", windowStyle, RECT{0, 0, 100, 20}, parent, id)) return false;
  // The height that the bar's font needs, with the control's borders.
  HDC dc = ::GetDC(m_hWnd);
  HFONT font = GetFont();
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  // Adds 8 pixels for borders, with at least 20 in all. A font 16 pixels high gives 24.
  height_ = std::max(20, static_cast<int>(metrics.tmHeight) + 8);
  AttachToFrame(parent, style);
  return true;
}

bool CStatusBar::SetIndicators(const UINT* ids, int count) {
  panes_.clear();
  HDC dc = ::GetDC(m_hWnd);
  HFONT font = GetFont();
  HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < count; ++i) {
    std::wstring text = ids[i] == ID_SEPARATOR ? std::wstring() : IndicatorText(ids[i]);
    SIZE extent{0, 0};
    if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // Each pane gets 10 pixels of margin. A separator has no text, so its width is 10, but
    // ApplyParts stretches it instead.
    panes_.push_back(Pane{ids[i], text, extent.cx + 10});
  }
  SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  ApplyParts();
  // Text can be set only after ApplyParts, because SetPaneText checks against panes_ and the
  // control needs its parts.
  for (int i = 0; i < count; ++i) SetPaneText(i, panes_[static_cast<size_t>(i)].text);
  // A stretching first pane is the message pane, and it starts with the idle prompt.
  if (!panes_.empty() && panes_[0].id == ID_SEPARATOR) {
    std::wstring idle = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    SetPaneText(0, idle.empty() ? L"Ready" : idle);
  }
  return true;
}

void CStatusBar::ApplyParts() {
  if (panes_.empty()) return;
  RECT client;
  GetClientRect(&client);
  int fixed = 0;
  for (const Pane& pane : panes_)
    if (pane.id != ID_SEPARATOR) fixed += pane.width;
  // With a 500-pixel client area, a separator and two 40-pixel panes give fixed = 80 and stretch =
  // 420. The edges are then 420, 460 and 500. Each separator gets the full stretch.
  int stretch = std::max(0, static_cast<int>(client.right) - fixed);
  std::vector<int> edges;
  int right = 0;
  for (const Pane& pane : panes_) {
    right += pane.id == ID_SEPARATOR ? stretch : pane.width;
    edges.push_back(right);
  }
  // The control reads -1 as reaching the right border.
  edges.back() = -1;  // the last pane reaches the edge
  SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
  CControlBar::OnSize(type, cx, cy);
  ApplyParts();
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < panes_.size(); ++i)
    if (panes_[i].id == id) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && static_cast<size_t>(index) < panes_.size() ? panes_[static_cast<size_t>(index)].id : 0;
}

bool CStatusBar::SetPaneText(int index, const std::wstring& text) {
  if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return false;
  return SendMessage(SB_SETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.c_str())) != FALSE;
}

std::wstring CStatusBar::GetPaneText(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= panes_.size()) return {};
  // The low word holds the length. The buffer gets one extra slot for the terminator and is
  // trimmed afterward.
  size_t length = LOWORD(SendMessage(SB_GETTEXTLENGTHW, static_cast<WPARAM>(index)));
  std::wstring text(length + 1, L'\0');
  SendMessage(SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

// Only the height matters when the bar sits at the top or bottom. The frame clamps the huge width
// to the room it has left.
SIZE CStatusBar::CalcFixedLayout(bool, bool) { return SIZE{32767, height_}; }

void CStatusBar::OnUpdateCmdUI(CCmdTarget* target, bool disableIfNoHandler) {
  for (size_t i = 0; i < panes_.size(); ++i) {
    // Separator panes have no command to ask about.
    if (panes_[i].id == ID_SEPARATOR) continue;
    CStatusCmdUI ui(*this, panes_[i].text);
    ui.m_nID = panes_[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    ui.DoUpdate(target, disableIfNoHandler);
  }
}
