#include "QN_ParticleSystemCtrl.h"

#include "QN_SpriteArrayObj.h"

QN_ABObj* QN_ParticleSystemCtrl::CreateRuntimeObject() {
  UpgradeLegacyImages();
  // The runtime object takes ownership of a clone made after the upgrade.
  return new QN_SpriteArrayObj(Clone());
}
