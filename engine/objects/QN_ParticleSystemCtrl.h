// The common base of the particle kinds: a sprite object whose runtime object
// is a QN_SpriteArrayObj over a clone of it. It adds no settings and has no
// record of its own: each kind writes its own fields and then the
// "QN_BaseSpriteProp" record.
#pragma once

#include "QN_BaseSpriteProp.h"

class QN_ParticleSystemCtrl : public QN_BaseSpriteProp {
 public:
  QN_ParticleSystemCtrl() = default;
  QN_ParticleSystemCtrl(const QN_ParticleSystemCtrl&) = default;

  // Upgrades legacy pictures first, so that the clone takes the links.
  QN_ABObj* CreateRuntimeObject() override;
};
