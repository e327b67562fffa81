// The step-by-step wizard in the top bar: the current slide's change-picture
// button, its effect list and the add-animation button, and, while the
// wizard runs, one small page per step below the control it is about (load
// a picture, choose an effect, add an animation). The pages' Next and Back
// buttons invoke the wizard; their add-animation button ends it, and its
// command goes on to the frame, which adds the animation.
#pragma once

#include <array>
#include <memory>

#include "MediaDialog.h"
#include "core/MediaParam.h"
#include "xctrl/XColorStatic.h"

class QN_SlideMedia;

class WizardDlg : public MediaDialog, public MediaParam {
 public:
  static constexpr UINT kTemplate = 157;
  static constexpr int kEffectList = 1001;
  static constexpr int kPictureButton = 1005;
  static constexpr int kAnimationButton = 1043;
  static constexpr int kStepCount = 3;
  static constexpr std::array<UINT, kStepCount> kStepTemplates{170, 171, 172};
  // The separator that each step's page hangs below.
  static constexpr std::array<int, kStepCount> kStepMarks{1052, 1053, 1054};
  // Buttons of the step pages; each invokes the wizard with its own id.
  static constexpr int kNextButton = 1051;
  static constexpr int kBackButton = 1052;
  static constexpr int kStepText = 1055;
  // Pixels between a step's separator and its page.
  static constexpr int kStepGap = 5;

  WizardDlg() : MediaDialog(kTemplate) {}
  ~WizardDlg() override;

  // Switches the wizard on at its current step.
  void Start();
  // Hides the pages; shows the page of step (made on first use) below its
  // separator. A step past the last ends the wizard.
  void ShowStep(int step);
  // Next (1051), Back (1052) and add animation (1043, which ends the wizard).
  void Invoke(int buttonId, MediaControl* source) override;
  void EnableControls(bool enable);

  bool IsActive() const { return active_; }
  int CurrentStep() const { return step_; }
  // The page of step, or null while it was never shown.
  MediaDialog* StepPage(int step) const;

  void OnSize(UINT type, int cx, int cy) override;

 protected:
  bool OnInitDialog() override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

 private:
  MediaDialog* MakeStepPage(int step);
  void PlaceStepPage(int step);
  void HideStepPages();

  std::array<std::unique_ptr<MediaDialog>, kStepCount> pages_;
  std::array<std::unique_ptr<CXColorStatic>, kStepCount> texts_;
  bool active_ = false;
  int step_ = 0;
};

std::unique_ptr<WizardDlg> CreateWizardDlg(CWnd* parent);
