// The observers that enable, disable and hide dialog windows by an integer
// value, over real windows.
#include <gtest/gtest.h>

#include <windows.h>

#include "WindowStateCtrls.h"

namespace {

// Each test gets real windows from Make: visible 8x8 STATIC popups with no parent, all destroyed
// when the fixture is torn down.
class Windows : public ::testing::Test {
 protected:
  ~Windows() override {
    for (HWND window : windows_) DestroyWindow(window);
  }
  HWND Make() {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    windows_.push_back(window);
    return window;
  }

 private:
  std::vector<HWND> windows_;
};

TEST_F(Windows, TheCurrentValuesListIsDisabledAndEveryOtherEnabled) {
  MediaParamTB<int> mode{0};
  QN_DisableEnableCtrl control;
  HWND delay = Make();
  HWND time = Make();
  // Time sits in the lists of both 1 and 2, delay only in the list of 1.
  control.AddControl(1, delay);
  control.AddControl(1, time);
  control.AddControl(2, time);
  BindControl(mode, control);

  struct Case {
    int mode;
    bool delayEnabled, timeEnabled;
  };
  // Trace: 1 disables both; 2 disables only time; 0 and 7 have no list, so both stay enabled.
  for (const Case c : {Case{0, true, true}, {1, false, false}, {2, true, false}, {7, true, true}}) {
    mode.SetValue(c.mode, nullptr);
    EXPECT_EQ(IsWindowEnabled(delay) != FALSE, c.delayEnabled) << c.mode;
    EXPECT_EQ(IsWindowEnabled(time) != FALSE, c.timeEnabled) << c.mode;
  }
}

TEST_F(Windows, ASwitchEnablesItsListAndHidesTheOthers) {
  MediaParamTB<int> on{1};
  EnableDisableCtrl control;
  HWND speed = Make();
  HWND seed = Make();
  HWND hint = Make();
  control.AddControl(1, speed);
  control.AddControl(0, seed);
  control.AddHidden(0, hint);
  // No SetValue comes before these checks: binding alone applies the starting value 1, which
  // enables speed, disables seed and hides hint.
  BindControl(on, control);

  EXPECT_TRUE(IsWindowEnabled(speed));
  EXPECT_FALSE(IsWindowEnabled(seed));
  EXPECT_FALSE(IsWindowVisible(hint));
  // Value 0 flips the two lists: seed is enabled and speed disabled.
  on.SetValue(0, nullptr);
  EXPECT_FALSE(IsWindowEnabled(speed));
  EXPECT_TRUE(IsWindowEnabled(seed));
}

}  // namespace
