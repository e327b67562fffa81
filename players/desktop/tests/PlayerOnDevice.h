// The render host's tests on a real device: a visible popup window of the
// test's size for the player to draw into, the sample framework's sleeps
// skipped, and frames read back from the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "TestDevice.h"
#include "desktop/DesktopPlayer.h"
#include "desktop/QN_Desktop.h"

class PlayerOnDevice : public ::testing::Test {
 protected:
  PlayerOnDevice(int width, int height) : width_(width), height_(height) {}

  void SetUp() override;
  // The player goes before the device, and the device before the window.
  void TearDown() override;

  // One frame as the framework's render step runs it at time t (seconds),
  // without the Present that would discard the back buffer.
  static Pixels Frame(double t = 1.0);

  HWND window_ = nullptr;
  QN_Desktop desktop_;
  std::unique_ptr<DesktopPlayer> player_;

 private:
  int width_;
  int height_;
};
