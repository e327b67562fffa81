#include "QN_FireMediaCtrl.h"

#include <iterator>

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"
#include "core/LinkKeys.h"
#include "objects/FirstFrameTexture.h"

static IOF_OverrideVirtualReader<QN_FireMediaCtrl, QN_FireFX> reader(L"QN_FireFX");

namespace {
using Binder = QN_FunLightCtrl2<QN_FireMediaCtrl>;
}

QN_FireMediaCtrl::QN_FireMediaCtrl() { Binder::Create(*binders_, &QN_FireMediaCtrl::SwitchNoisePicture, shape); }

QN_FireMediaCtrl::QN_FireMediaCtrl(const QN_FireFX& engine) : QN_FireFX(engine) {
  Binder::Create(*binders_, &QN_FireMediaCtrl::SwitchNoisePicture, shape);
  for (MediaParamTB<D3DXVECTOR3>& corner : area.corners)
    Binder::Create(*binders_, &QN_FireMediaCtrl::OnCornerChanged, corner);
  Binder::Create(*binders_, &QN_FireFX::UpdateQuadTransform, stretch);
}

QN_FireMediaCtrl::~QN_FireMediaCtrl() { binders_.reset(); }

QN_MouseHandler* QN_FireMediaCtrl::GetMouseHandler(POINT point) {
  return GeometryShown() ? quadHandler.HitTest(point) : QN_FireFX::GetMouseHandler(point);
}

std::unique_ptr<QN_FX_Constructor> QN_FireMediaCtrl::Clone() const {
  return CloneWrapper<QN_FireMediaCtrl>(static_cast<const QN_FireFX&>(*this));
}

void QN_FireMediaCtrl::SwitchNoisePicture() {
  const int value = shape.Value();
  if (value < 0 || value >= static_cast<int>(std::size(kShapeNoiseIds))) return;
  noiseLink.AssignKey(KeyFromModule(kShapeNoiseIds[value], kEffectLibrary));
  // A library without that picture leaves the flames on the noise they had.
  if (ComRef<IDirect3DTexture9> noise = FirstFrameTexture(noiseLink)) noiseTexture = std::move(noise);
}

void QN_FireMediaCtrl::OnCornerChanged() {
  UpdateQuadTransform();
  quadMode.StoreQuietly(kPlacedByUser);
}

EDITOR_READER_ANCHOR(QN_FireMediaCtrl)
