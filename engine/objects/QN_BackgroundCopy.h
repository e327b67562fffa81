// Background copy: the painted part of the background shows again shifted by
// the copy's position, and mirrored when asked.
//
// Record "QN_BackgroundCopy", version 1: the rectangle's record, vertical and
// horizontal mirror flags (ulong each), then the "QN_FX_Constructor" record.
#pragma once

#include <memory>

#include "QN_FX_Constructor.h"
#include "core/MediaRectangle.h"

class QN_BackgroundCopy : public QN_FX_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_BackgroundCopy";
  static constexpr int kEffectId = 75;

  // Its position (x, y; picture pixels) is the shift of the copy.
  MediaRectangle rect;
  MediaParamT<int> flipVertical{0};
  MediaParamT<int> flipHorizontal{0};

  // The effect has no clock: its speed stays 0.
  QN_BackgroundCopy();
  QN_BackgroundCopy(const QN_BackgroundCopy&) = default;

  void Render(QN_ABRender* renderer) override;
  std::unique_ptr<QN_FX_Constructor> Clone() const override;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_BackgroundCopy& fx, int version);
};
