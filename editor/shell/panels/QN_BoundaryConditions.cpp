/*
 * Drives the edge window of a flow. The constructor creates the window, and only then does Build
 * set up the edge tabs, the rules, the spin ranges and the edits each rule disables. It ends by
 * showing the top edge. Each edge button goes through OnEdgeButton to ShowEdge, which rebinds
 * every field to that edge's entry in the flow.
 */
#include "QN_BoundaryConditions.h"

#include <windows.h>

#include <commctrl.h>

#include "mfc/App.h"
#include "objects/QN_FlowConstructor.h"

namespace {

constexpr int kEdgeIcons[4] = {252, 255, 253, 254};
constexpr const wchar_t* kEdgeNames[4] = {L"Top Edge", L"Bottom Edge", L"Left Edge", L"Right Edge"};

}  // namespace

QN_BoundaryConditions::QN_BoundaryConditions(QN_FlowConstructor& flow)
    : AdvancedOptDlg(kTemplate, AfxGetMainWnd()), flow_(flow) {
  if (m_hWnd) Build();
}

void QN_BoundaryConditions::Build() {
  for (int i = 0; i < 4; ++i) edgeTabs_.Add(kEdgeButtons[i], nullptr, kEdgeIcons[i]);
  QN_FunLightCtrl2<QN_BoundaryConditions>::Create(binders_, &QN_BoundaryConditions::OnEdgeButton, edgeTabs_.Param());
  for (const wchar_t* rule : {L"Pass and Disappear", L"Reflect", L"Pass and Reflect"})
    ::SendDlgItemMessageW(m_hWnd, kRule, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rule));
  // Each spin runs from 0 to kLongestMs; UDM_SETRANGE takes the maximum in the low word and the
  // minimum in the high word.
  for (int spin : {kMinDelaySpin, kMaxDelaySpin, kFadeInSpin, kFadeOutSpin})
    ::SendDlgItemMessageW(m_hWnd, spin, UDM_SETRANGE, 0, MAKELPARAM(kLongestMs, 0));
  // Reflecting particles never leave, so they neither wait nor fade; passing
  // and reflecting ones wait but do not fade.
  for (int id : {kMinDelayEdit, kMaxDelayEdit, kFadeInEdit, kFadeOutEdit})
    rules_.AddControl(QN_BoundControl::kReflect, ::GetDlgItem(m_hWnd, id));
  for (int id : {kFadeInEdit, kFadeOutEdit})
    rules_.AddControl(QN_BoundControl::kPassAndReflect, ::GetDlgItem(m_hWnd, id));
  ShowEdge(1);
}

// Current() is a 0-based tab index and edges count from 1, so tab 2 shows edge 3, the left edge.
void QN_BoundaryConditions::OnEdgeButton() { ShowEdge(edgeTabs_.Param().Current() + 1); }

void QN_BoundaryConditions::ShowEdge(int edge) {
  // An out-of-range number or an uncreated window leaves shownEdge_ unchanged.
  if (edge < 1 || edge > 4 || !m_hWnd) return;
  shownEdge_ = edge;
  QN_BoundControl& control = flow_.edges[static_cast<std::size_t>(edge - 1)];
  BindComboBox(kRule, control.mode);
  BindUINTEdit(kMinDelayEdit, control.delayMinMs);
  BindUINTEdit(kMaxDelayEdit, control.delayMaxMs);
  BindUINTEdit(kFadeInEdit, control.fadeInMs);
  BindUINTEdit(kFadeOutEdit, control.fadeOutMs);
  // The edge's current mode decides which edits registered in Build are disabled.
  BindControl(control.mode, rules_);
  SetDlgItemText(kPageTitleId, kEdgeNames[edge - 1]);
  edgeTabs_.Param().SelectPage(edge - 1);
  Invalidate();
}
