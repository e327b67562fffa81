/*
 * The stationary effect's position, box and base record are written and read in that order, and
 * CreateRuntimeObject wraps a clone in a QN_FXObj. The position starts at the picture's centre,
 * and AcquireResources moves it there again until positioned is set.
 */
#include "QN_StatBaseFXCtrl.h"

#include <utility>

#include "QN_FXObj.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"

QN_StatBaseFXCtrl::QN_StatBaseFXCtrl() : position(PictureCentre()) {}

D3DXVECTOR3 QN_StatBaseFXCtrl::PictureCentre() { return {PictureWidth() * 0.5f, PictureHeight() * 0.5f, 0.0f}; }

void QN_StatBaseFXCtrl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  const D3DXVECTOR3& p = position.Value();
  stream.WriteFloat(p.x);
  stream.WriteFloat(p.y);
  stream.WriteFloat(p.z);
  stream.WriteUInt(height.Value());
  stream.WriteUInt(width.Value());
  QN_BaseFXCtrl::Write(stream);
}

void QN_StatBaseFXCtrl::ReadBaseRecord(QN_IOF_Virtual& stream, QN_StatBaseFXCtrl& object) {
  const int version = ReadNestedRecordHeader(stream, kTag, kVersion);
  object.position.StoreQuietly(ReadPicturePoint(stream, PictureCentre()));
  // Version 1 records stop after the position, so height and width keep their current values.
  if (version >= 2) {
    object.height.StoreQuietly(ReadHeldUInt(stream, kBoxRange));
    object.width.StoreQuietly(ReadHeldUInt(stream, kBoxRange));
  }
  QN_BaseFXCtrl::ReadBaseRecord(stream, object);
}

QN_ABObj* QN_StatBaseFXCtrl::CreateRuntimeObject() {
  UpgradeLegacyImages();
  // Clone hands back a base pointer, which is cast to this type for QN_FXObj; this holds only if
  // Clone makes an object of this class.
  std::unique_ptr<QN_StatBaseFXCtrl> clone(static_cast<QN_StatBaseFXCtrl*>(Clone().release()));
  return new QN_FXObj(std::move(clone));
}

void QN_StatBaseFXCtrl::AcquireResources() {
  QN_FXParticleSystemCtrl::AcquireResources();
  if (positioned) return;
  position.StoreQuietly(PictureCentre());
  positioned = true;
}
