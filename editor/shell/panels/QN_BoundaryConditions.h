// The edge window of a flow ("Параметры взаимодействия"): what the flow's
// particles do at each edge of their region. Four edge buttons choose the
// edge; its rule (pass and disappear, reflect, pass and reflect), delay range
// and fade times in milliseconds are bound below them, and the fields that a
// rule makes meaningless are disabled.
#pragma once

#include "AdvancedOptDlg.h"
#include "TabPages.h"
#include "WindowStateCtrls.h"
#include "objects/QN_BoundControl.h"

class QN_FlowConstructor;

class QN_BoundaryConditions : public AdvancedOptDlg {
 public:
  static constexpr UINT kTemplate = 251;
  static constexpr int kEdgeButtons[4] = {1163, 1164, 1165, 1166};
  static constexpr int kRule = 1162;
  static constexpr int kMinDelayEdit = 1153, kMaxDelayEdit = 1154, kMinDelaySpin = 1028, kMaxDelaySpin = 1029;
  static constexpr int kFadeInEdit = 1161, kFadeOutEdit = 1160, kFadeInSpin = 1027, kFadeOutSpin = 1024;
  static constexpr int kLongestMs = static_cast<int>(QN_BoundControl::kTimeRange.high);

  // Shows the top edge first.
  explicit QN_BoundaryConditions(QN_FlowConstructor& flow);

  // edge 1 top, 2 bottom, 3 left, 4 right; other values do nothing.
  void ShowEdge(int edge);
  int ShownEdge() const { return shownEdge_; }

 protected:
  void OnPaint() override { PaintTabPanel(*this, edgeTabs_); }

 private:
  void Build();
  void OnEdgeButton();

  QN_FlowConstructor& flow_;
  TabPages edgeTabs_{*this};
  QN_DisableEnableCtrl rules_;
  OwnedObjectList<QN_BoundaryConditions> binders_{this};
  int shownEdge_ = 0;
};
