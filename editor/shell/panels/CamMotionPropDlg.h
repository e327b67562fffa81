// The camera window of a slide ("Камера"): the drifting camera of the slide's
// light switched on and off, its zoom and speed, and whether the preview
// shows the picture still or drifting. The zoom, speed and mode controls
// work only while the camera is on.
#pragma once

#include <memory>

#include "AdvancedOptDlg.h"
#include "WindowStateCtrls.h"

class QN_2D_Light;

class CamMotionPropDlg : public AdvancedOptDlg {
 public:
  static constexpr UINT kTemplate = 233;
  static constexpr int kEnableCheck = 1046;
  static constexpr int kZoomSpin = 1024, kZoomSlider = 1107, kZoomEdit = 1106;
  static constexpr int kSpeedSpin = 1026, kSpeedEdit = 1110, kSpeedSlider = 1111;
  static constexpr int kStillButton = 1135, kDriftButton = 1134;

  explicit CamMotionPropDlg(QN_2D_Light& light);

 private:
  void Bind(QN_2D_Light& light);

  EnableDisableCtrl whileOn_;
};

std::unique_ptr<CamMotionPropDlg> CreateCameraMotionPage(QN_2D_Light& light);
