// A stationary effect object: one quad of width x height pixels centred at a
// point of the picture, drawn through the object's effect (the explosion and
// the text). Its runtime object is a QN_FXObj.
//
// Record "QN_StatBaseFXCtrl", version 2: position x, y, z (floats), height,
// width (uint each; not in version 1), then the "QN_BaseFXCtrl" record.
#pragma once

#include <d3dx9math.h>

#include <memory>

#include "QN_FXParticleSystemCtrl.h"
#include "core/MediaParamT.h"
#include "core/StoredRange.h"

class QN_StatBaseFXCtrl : public QN_BaseFXCtrl {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_StatBaseFXCtrl";

  // The box's sides: the editor sets them from a box dragged on the picture,
  // so they reach the largest picture's side (the device's own limit on a
  // render target is the drawing's to keep).
  static constexpr StoredRange<unsigned int> kBoxRange{0, kLargestPictureSide};

  // Centre of the quad in picture pixels; the picture's centre at construction.

  MediaParamT<D3DXVECTOR3> position;
  MediaParamT<unsigned int> height{0};
  MediaParamT<unsigned int> width{0};

  QN_StatBaseFXCtrl();
  QN_StatBaseFXCtrl(const QN_StatBaseFXCtrl&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  // A QN_FXObj over a clone.
  QN_ABObj* CreateRuntimeObject() override;
  // The effect; an object that has not been placed yet moves to the centre of
  // the picture.
  void AcquireResources() override;
  // Uploads the effect's parameters before the quad is drawn.
  void UpdateEffect(QN_ABRender* renderer) override = 0;

  // Reads a nested "QN_StatBaseFXCtrl" record (tag checked, versions 1-2).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_StatBaseFXCtrl& object);

 private:
  static D3DXVECTOR3 PictureCentre();
};
