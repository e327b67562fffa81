// The fixture of the tests that play scenes of every class on a device: a
// device of WIDTH x HEIGHT, the render layer connected to the engine, and a
// resource manager of the test's own made current; afterwards the device's
// objects are released, as the programs release them before their device goes.
#pragma once

#include <gtest/gtest.h>

#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "render/CoreConnection.h"
#include "render/ScreenLayout.h"

template <typename Param, UINT Width, UINT Height>
class EveryClassDeviceTest : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.Ok()) << "no Direct3D 9 HAL device";
    ConnectRenderLayerToCore();
  }
  void TearDown() override { ScreenLayout::Instance().ReleaseDeviceObjects(); }

  TestDevice device_{Width, Height};
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
};
