// Birds: fish that never hover. After each fish step a bird keeps at least 0.7
// of the most horizontal speed, and a slow vertical speed is replaced by one
// between 0.4 and 1 times the most, always down the screen, so that flocks
// glide as they cross.
//
// Record "QN_BirdConstructor", version 1: no fields of its own, then the
// "QN_FishConstructor" record.
#pragma once

#include <memory>

#include "QN_FishConstructor.h"

class QN_BirdConstructor : public QN_FishConstructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_BirdConstructor";
  // The share of the most speed that a bird keeps on either axis.
  static constexpr float kLeastShare = 0.7f;

  QN_BirdConstructor() = default;
  QN_BirdConstructor(const QN_BirdConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_BirdConstructor& object, int version);
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;

  void UpdateParticle(Particle& particle) override;
};
