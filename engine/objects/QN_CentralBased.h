// Base of the effects driven by a centre point (picture pixels). An object not
// yet placed takes the centre of the current picture when it is first
// realised.
//
// Record "QN_CentralBased", version 1: x, y, z of the centre (floats), then the
// "QN_FX_Constructor" record.
#pragma once

#include <d3dx9math.h>

#include "QN_FX_Constructor.h"

class QN_CentralBased : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_CentralBased";

  MediaParamT<D3DXVECTOR3> center;

  // The centre of the current picture.
  QN_CentralBased();
  QN_CentralBased(const QN_CentralBased&) = default;

  // Places the object first when it has no place yet.
  void AcquireResources(IDirect3DTexture9* documentMask) override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_CentralBased& fx);
};
