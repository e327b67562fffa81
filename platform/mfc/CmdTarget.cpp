/*
 * Carries command-update state to menu items or controls and lets code ask whether a command is
 * enabled. DoUpdate clears m_bEnableChanged, routes the CCmdUI through the target, and reads the
 * flag afterwards to learn whether any handler called Enable. CommandEnabled runs that route with
 * a probe that only records the Enable argument.
 */
#include "mfc/CmdTarget.h"

#include "mfc/Wnd.h"

namespace {

// Takes the state that the update route gives a command and shows it nowhere.
class CommandStateProbe final : public CCmdUI {
 public:
  // Sets m_bEnableChanged as the base Enable does, so DoUpdate sees that a handler answered.
  void Enable(bool on) override {
    enabled = on;
    m_bEnableChanged = true;
  }
  void SetCheck(int) override {}
  void SetText(const std::wstring&) override {}

  // Stays true when no handler calls Enable, because CommandEnabled asks DoUpdate not to disable.
  bool enabled = true;
};

}  // namespace

bool CCmdTarget::CommandEnabled(UINT id) {
  CommandStateProbe probe;
  probe.m_nID = id;
  probe.DoUpdate(this, false);
  return probe.enabled;
}

void CCmdUI::Enable(bool on) {
  m_bEnableChanged = true;
  if (m_pMenu) {
    EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    // Focus must not stay on a control that becomes disabled.
    if (!on && GetFocus() == m_pOther->m_hWnd) {
      HWND parent = ::GetParent(m_pOther->m_hWnd);
      if (parent) SendMessageW(parent, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(on);
  }
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu) {
    CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    LRESULT code = m_pOther->SendMessage(WM_GETDLGCODE);
    if (code & DLGC_BUTTON) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
  }
}

void CCmdUI::SetText(const std::wstring& text) {
  if (m_pMenu) {
    // Carries the grayed, disabled and checked flags over, since the replacement item takes only
    // the flags passed.
    UINT state = GetMenuState(m_pMenu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenuW(m_pMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text.c_str());
  } else if (m_pOther) {
    m_pOther->SetWindowText(text);
  }
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
  m_bEnableChanged = false;
  bool known = target && target->RouteUpdateCommand(*this);
  if (!known && disableIfNoHandler && !m_bEnableChanged) Enable(false);
  return known;
}
