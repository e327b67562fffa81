/*
 * Draws a full-screen pass of a library effect that reads the background at an offset. The offset
 * is the rectangle's position as a fraction of the picture, with a whole unit added on each
 * mirrored axis. The record carries the rectangle and the two flags ahead of the base effect
 * record.
 */
#include "QN_BackgroundCopy.h"

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_BackgroundCopy> g_QN_BackgroundCopyReader(L"QN_BackgroundCopy");

QN_BackgroundCopy::QN_BackgroundCopy() { UseLibraryEffect(kEffectId); }

// A whole unit more on an axis asks the source, which reads the background
// with mirrored addressing, for the mirror image.
void QN_BackgroundCopy::Render(QN_ABRender* renderer) {
  const auto picture = RendererPictureSize(renderer);
  // Nothing is drawn without a loaded effect or a known picture size.
  if (!effect || !picture) return;
  // For example, x = 160 on a picture 640 wide gives 0.25, or 1.25 when the copy is mirrored
  // horizontally.
  const float x = static_cast<float>(rect.x.Value()) / picture->width + (flipHorizontal.Value() ? 1.0f : 0.0f);
  const float y = static_cast<float>(rect.y.Value()) / picture->height + (flipVertical.Value() ? 1.0f : 0.0f);
  UploadFloats(effect.Get(), "offset", {x, y});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_BackgroundCopy::Clone() const {
  return std::make_unique<QN_BackgroundCopy>(*this);
}

void QN_BackgroundCopy::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  rect.Write(stream);
  // The vertical flag is written before the horizontal one, and ReadFields keeps that order.
  WriteFlag(stream, flipVertical);
  WriteFlag(stream, flipHorizontal);
  QN_FX_Constructor::Write(stream);
}

void QN_BackgroundCopy::ReadFields(QN_IOF_Virtual& stream, QN_BackgroundCopy& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  fx.rect.Read(stream);
  ReadFlag(stream, fx.flipVertical);
  ReadFlag(stream, fx.flipHorizontal);
  QN_FX_Constructor::ReadBaseRecord(stream, fx);
}

ENGINE_READER_ANCHOR(QN_BackgroundCopy)
