// The timing page of the tab panel: how long the current slide shows, fades
// in and fades out, in whole seconds.
#pragma once

#include <memory>

#include "MediaDialog.h"
#include "render/QN_SlideContainer.h"

class TimingDialog : public MediaDialog {
 public:
  static constexpr UINT kTemplate = 145;
  static constexpr int kShowEdit = 1014, kShowSpin = 1025;
  static constexpr int kFadeInEdit = 1027, kFadeInSpin = 1023;
  static constexpr int kFadeOutEdit = 1013, kFadeOutSpin = 1024;
  static constexpr int kLongestSeconds = static_cast<int>(QN_SlideContainer::kShowRange.high);

  TimingDialog() : MediaDialog(kTemplate) {}

  // Binds the edits to the slide's durations; a slide shows for at least a
  // second, its fades may take none.
  void Bind(QN_SlideContainer& slide);
};

std::unique_ptr<TimingDialog> CreateTimingDialog(CWnd* parent);
