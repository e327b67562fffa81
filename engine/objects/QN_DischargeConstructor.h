// A sparking discharge: a placed picture whose strip frames are shown in a
// random order, never the same frame twice in a row, so that it flickers.
//
// Record "QN_DischargeConstructor", version 1: the "QN_StatObjConstructor"
// record.
#pragma once

#include "QN_StatObjConstructor.h"

class QN_DischargeConstructor : public QN_StatObjConstructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_DischargeConstructor";

  QN_DischargeConstructor() = default;
  QN_DischargeConstructor(const QN_DischargeConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  // A random strip frame other than current; with fewer than two frames
  // there is no other, and the strip stays at its first frame.
  unsigned int NextFrame(unsigned int current) override;

  static void ReadFields(QN_IOF_Virtual& stream, QN_DischargeConstructor& discharge, int version);
};
