// Base of the effects driven by a direction: an amplitude and an angle in whole
// degrees, with the unit vector that the angle gives kept up to date.
//
// Record "QN_DirectionBased", version 1: amplitude UI value (uint), angle
// (uint), then the "QN_FX_Constructor" record.
#pragma once

#include <d3dx9math.h>

#include "QN_FX_Constructor.h"
#include "core/ParamBinders.h"

class QN_DirectionBased : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_DirectionBased";

  // Scale and offset are set by the derived class.
  UINTSclaleTo<float> amplitude;
  MediaParamT<unsigned int> directionDeg{0};
  // (1, 0, 0, 0) turned about z by 360 degrees minus the angle: the angle runs
  // clockwise on the picture, whose y axis points down.
  D3DXVECTOR4 direction{1, 0, 0, 0};

  QN_DirectionBased();
  QN_DirectionBased(const QN_DirectionBased& other);

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_DirectionBased& fx);

  void UpdateDirection();

 private:
  void BindDirection();

  // Declared last: the binders leave the parameters before these die.
  OwnedObjectList<QN_DirectionBased> binders_{this};
};
