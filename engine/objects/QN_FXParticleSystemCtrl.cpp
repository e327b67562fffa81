/*
 * Writes and reads the nested records of the two HLSL particle layers, each header before its
 * base's record, and loads the compiled effect through the current document's resource manager.
 * QN_BaseFXCtrl adds only its own tag and version around the QN_FXParticleSystemCtrl record.
 */
#include "QN_FXParticleSystemCtrl.h"

#include "core/DocEffects.h"
#include "core/LinkKeys.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"

void QN_FXParticleSystemCtrl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  effectLink.Write(stream);
  QN_BaseSpriteProp::Write(stream);
}

void QN_FXParticleSystemCtrl::ReadBaseRecord(QN_IOF_Virtual& stream, QN_FXParticleSystemCtrl& object) {
  ReadNestedRecordHeader(stream, kTag, kVersion);
  object.effectLink.Read(stream);
  QN_BaseSpriteProp::ReadBaseRecord(stream, object);
}

void QN_FXParticleSystemCtrl::AcquireResources() {
  QN_DocResManager* manager = CurrentDocResManager();
  // With no current document the effect is cleared instead of keeping the previous one, so drawing
  // then finds no effect.
  effect = manager ? LoadEffectFromModule(*manager, effectLink) : ComRef<ID3DXEffect>();
}

void QN_FXParticleSystemCtrl::UseLibraryEffect(int resourceId) {
  effectLink.AssignKey(KeyFromModule(resourceId, kEffectLibrary));
}

bool QN_FXParticleSystemCtrl::SelectTechnique(const char* name) const {
  if (!effect) return false;
  const D3DXHANDLE technique = effect->GetTechniqueByName(name);
  // A missing technique gives a null handle, which is never passed to SetTechnique.
  return technique && SUCCEEDED(effect->SetTechnique(technique));
}

void QN_BaseFXCtrl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_FXParticleSystemCtrl::Write(stream);
}

void QN_BaseFXCtrl::ReadBaseRecord(QN_IOF_Virtual& stream, QN_BaseFXCtrl& object) {
  ReadNestedRecordHeader(stream, kTag, kVersion);
  QN_FXParticleSystemCtrl::ReadBaseRecord(stream, object);
}
