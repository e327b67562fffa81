/*
 * Builds the camera window of a slide's light. Once the window exists, its zoom and speed slider,
 * spin and edit groups, its enable box and its two mode buttons are bound to the fields of the
 * light's camera. The zoom, speed and mode controls are registered in whileOn_, which is bound to
 * the camera's enable field. CreateCameraMotionPage returns null when the window could not be
 * made.
 */
#include "CamMotionPropDlg.h"

#include "ButtonMediaControls.h"
#include "mfc/App.h"
#include "render/QN_2D_Light.h"

namespace {

constexpr int kStillIcon = 235;
constexpr int kDriftIcon = 236;

}  // namespace

CamMotionPropDlg::CamMotionPropDlg(QN_2D_Light& light) : AdvancedOptDlg(kTemplate, AfxGetMainWnd()) {
  // Creation in the base constructor can fail; binding happens only when a window exists.
  if (m_hWnd) Bind(light);
}

void CamMotionPropDlg::Bind(QN_2D_Light& light) {
  QNM_Camera& camera = light.camera;
  BindSliderSpinEdit(*this, kZoomSpin, 200, kZoomSlider, kZoomEdit, camera.zoom, 100);
  BindSliderSpinEdit(*this, kSpeedSpin, 100, kSpeedSlider, kSpeedEdit, camera.speed, 0);
  BindCheckBox(kEnableCheck, camera.enable);
  if (auto* still = BindTabButton(*this, kStillButton, camera.mode, 0)) still->SetIcon(kStillIcon);
  if (auto* drift = BindTabButton(*this, kDriftButton, camera.mode, 1)) drift->SetIcon(kDriftIcon);
  // These six controls are added under 1 in whileOn_, and BindControl then ties whileOn_ to
  // camera.enable.
  for (int id : {kZoomSlider, kZoomEdit, kSpeedEdit, kSpeedSlider, kDriftButton, kStillButton})
    whileOn_.AddControl(1, ::GetDlgItem(m_hWnd, id));
  BindControl(camera.enable, whileOn_);
}

std::unique_ptr<CamMotionPropDlg> CreateCameraMotionPage(QN_2D_Light& light) {
  auto window = std::make_unique<CamMotionPropDlg>(light);
  // A window that failed to be created is discarded, so callers get either a live window or null.
  if (!window->m_hWnd) return nullptr;
  return window;
}
