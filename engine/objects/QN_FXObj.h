// The runtime object of the stationary effect objects (explosion, text): the
// owner's particles as quads, drawn with the owner's effect after the owner
// has uploaded its parameters. An object whose effect did not load draws
// nothing.
#pragma once

#include <memory>

#include "ParticleGeomArray.h"
#include "QN_ABObj.h"
#include "QN_StatBaseFXCtrl.h"

class QN_FXObj : public ParticleGeomArray, public QN_ABObj {
 public:
  // Takes the clone: its clock starts, its count makes the particles, and it
  // acquires its effect and resources.
  explicit QN_FXObj(std::unique_ptr<QN_StatBaseFXCtrl> owner);

  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender*, bool) override {}
  void Update(double t) override;
  void SyncLayout() override {}
  void OnLostDevice() override { stat_->LostDeviceResources(); }
  void OnResetDevice() override { stat_->ResetDeviceResources(); }

  QN_StatBaseFXCtrl& Stat() const { return *stat_; }

 private:
  QN_StatBaseFXCtrl* stat_;  // the owner, typed; the base owns it
};
