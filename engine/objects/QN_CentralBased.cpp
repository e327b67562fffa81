/*
 * Keeps an effect's centre point in picture pixels. The centre starts at half the published
 * picture size and is re-centred once on the current picture when resources are first acquired
 * while the object is still unplaced. The record stores x, y and z ahead of the FX base record.
 */
#include "QN_CentralBased.h"

#include "core/NestedRecord.h"
#include "core/StoredRange.h"
#include "render/PictureLayout.h"

namespace {

D3DXVECTOR3 PictureCentre() {
  const PictureLayout& layout = PublishedPictureLayout();
  // A 1920 by 1080 picture gives (960, 540, 0).
  return {static_cast<float>(layout.pictureWidth) * 0.5f, static_cast<float>(layout.pictureHeight) * 0.5f, 0.0f};
}

}  // namespace

QN_CentralBased::QN_CentralBased() : center(PictureCentre()) {}

void QN_CentralBased::AcquireResources(IDirect3DTexture9* documentMask) {
  if (!positioned) {
    // Done only once, so later acquisitions keep whatever centre has been set since.
    center.SetValue(PictureCentre(), nullptr);
    positioned = true;
  }
  QN_FX_Constructor::AcquireResources(documentMask);
}

void QN_CentralBased::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  const D3DXVECTOR3& point = center.Value();
  stream.WriteFloat(point.x);
  stream.WriteFloat(point.y);
  stream.WriteFloat(point.z);
  QN_FX_Constructor::Write(stream);
}

void QN_CentralBased::ReadBaseRecord(QN_IOF_Virtual& stream, QN_CentralBased& fx) {
  ReadNestedRecordHeader(stream, kTag, kVersion);
  // The centre page's pixels; a centre that is not a number starts at the
  // picture's centre.
  fx.center.StoreQuietly(ReadPicturePoint(stream, PictureCentre()));
  QN_FX_Constructor::ReadBaseRecord(stream, fx);
}
