// The pages of the falling-leaves arrays. The object they edit drives the
// array's setters itself (QN_3D_in_2D_MediaCtrl.h): the pages only bind.
#pragma once

#include "PageBuilders.h"

class QN_3D_in_2D_MediaCtrl;

class LeafFall3DDlg final : public ObjPropSheet {
 public:
  explicit LeafFall3DDlg(QN_3D_in_2D_MediaCtrl& object) : object_(object) {}

  // Page 153: count, size and speed.
  void BindMainPage();
  // Page 211: direction, sway, change rate and spin.
  void BindMotionPage();

 private:
  QN_3D_in_2D_MediaCtrl& object_;
};

void CreateLeafFallPages(PropertyPagePanel& panel, QN_3D_in_2D_MediaCtrl& object);
