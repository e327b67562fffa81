// Rain: a flow that falls straight down fast, its drops upright, each drop
// pulsing (and starting again at a new place when its pulse runs out) on its
// own beside what the edges do.
//
// Particle words beyond the flow's: velocity y is the drop's fade at the edges
// (1 when no edge fades it), kept apart from its pulse in the phase.
//
// Record "QN_RainConstructor", version 1: the "QN_FlowConstructor" record.
#pragma once

#include "QN_FlowConstructor.h"

class QN_RainConstructor : public QN_FlowConstructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_RainConstructor";

  // RotationZ(3 pi / 2): undoes the turn of the default direction, so drops
  // stand upright while they fall. Not stored.
  D3DXMATRIX rainTurn;

  QN_RainConstructor();
  QN_RainConstructor(const QN_RainConstructor&) = default;

  void Write(QN_IOF_Virtual& stream) const override;
  std::unique_ptr<QN_BaseSpriteProp> Clone() const override;
  void SpawnParticle(Particle& particle) override;
  void UpdateParticle(Particle& particle) override;

  static void ReadFields(QN_IOF_Virtual& stream, QN_RainConstructor& rain, int version);
};
