/*
 * Holds the glow settings and pictures for a particle effect and hands its drawing to a
 * QN_GlowingObj made over a clone. It writes and reads the glow colour and strength before the
 * particle record. It loads the first frames of both pictures when resources are acquired, and it
 * supplies the blend colour and the combine technique that the runtime object uses.
 */
#include "QN_GlowEffectCtrl.h"

#include <utility>

#include "EffectFields.h"
#include "EffectParams.h"
#include "FirstFrameTexture.h"
#include "QN_GlowingObj.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"

void QN_GlowEffectCtrl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // Written as int and read back as int, then cast to unsigned long.
  stream.WriteInt(static_cast<int>(glowColour.Value()));
  WriteScaled(stream, glowStrength);
  QN_FXParticleSystemCtrl::Write(stream);
}

void QN_GlowEffectCtrl::ReadBaseRecord(QN_IOF_Virtual& stream, QN_GlowEffectCtrl& object) {
  ReadNestedRecordHeader(stream, kTag, kVersion);
  int colour = 0;
  stream.ReadInt(colour);
  object.glowColour.StoreQuietly(static_cast<unsigned long>(colour));
  ReadScaled(stream, object.glowStrength, kPercentRange);
  QN_FXParticleSystemCtrl::ReadBaseRecord(stream, object);
}

QN_ABObj* QN_GlowEffectCtrl::CreateRuntimeObject() {
  // The images are upgraded before cloning, so the clone carries the upgraded ones.
  UpgradeLegacyImages();
  std::unique_ptr<QN_GlowEffectCtrl> clone(static_cast<QN_GlowEffectCtrl*>(Clone().release()));
  return new QN_GlowingObj(std::move(clone));
}

void QN_GlowEffectCtrl::AcquireResources() {
  // The base acquisition comes first, then both pictures' first frames.
  QN_FXParticleSystemCtrl::AcquireResources();
  LoadPictures();
}

void QN_GlowEffectCtrl::LoadPictures() {
  glowTexture = FirstFrameTexture(glowImage);
  imageTexture = FirstFrameTexture(image);
}

D3DXVECTOR4 QN_GlowEffectCtrl::BlendColour() const {
  const D3DXVECTOR3 rgb = ColourToFloats(glowColour.Value());
  // The alpha is the strength scaled by 0.01: 100 gives 1.0 and 50 gives 0.5.
  return {rgb.x, rgb.y, rgb.z, glowStrength.Scaled()};
}

const char* QN_GlowEffectCtrl::CombineTechnique() const {
  return blendMode.Value() == kBlendOverlay ? "Blend_Screen" : "Blend_Normal";
}
