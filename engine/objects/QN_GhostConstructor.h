// Ghosts: fish that fade in and out; one that fades out reappears at a new
// place with a new course.
//
// Record "QN_GhostConstructor", version 1: no fields of its own, then the
// "QN_FishConstructor" record.
#pragma once

#include <memory>

#include "QN_FishConstructor.h"

class QN_GhostConstructor : public QN_FishConstructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_GhostConstructor";

  QN_GhostConstructor();
  QN_GhostConstructor(const QN_GhostConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_GhostConstructor& object, int version);
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;

  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;
};
