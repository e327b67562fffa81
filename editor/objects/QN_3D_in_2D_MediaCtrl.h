// Editor wrapper of the 3D-in-2D arrays (falling leaves). The engine class has
// no Clone: this wrapper's runtime object is made over a wrapper copy, so the
// object the user edits is a wrapper too.
#pragma once

#include "objects/QN_3D_in_2D_array.h"

class QN_3D_in_2D_MediaCtrl final : public QN_3D_in_2D_array_Constructor {
 public:
  QN_3D_in_2D_MediaCtrl() = default;
  explicit QN_3D_in_2D_MediaCtrl(const QN_3D_in_2D_array_Constructor& engine)
      : QN_3D_in_2D_array_Constructor(engine) {}

  // A QN_3D_in_2D_array over a new wrapper copied from this object.
  QN_ABObj* CreateRuntimeObject() override;
};
