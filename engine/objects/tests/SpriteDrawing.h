// Sprite objects drawn on a real device: a grey picture of 64 x 48 pixels
// through a plain 2D light, with the runtime object's quads over it, read back
// from the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <d3d9.h>

#include <cstdint>

#include "SlideTestSupport.h"
#include "TestDevice.h"
#include "core/QN_DocResManager.h"
#include "objects/QN_SpriteArrayObj.h"
#include "render/QN_2D_Light.h"

inline constexpr UINT kSpriteSceneWidth = 64;
inline constexpr UINT kSpriteSceneHeight = 48;
inline constexpr D3DCOLOR kSpriteSceneGrey = 0xFF808080u;

struct Rgb {
  int r, g, b;
};

Rgb RgbOf(D3DCOLOR colour);
::testing::AssertionResult Near(std::uint32_t argb, Rgb expected, int tolerance = 3);

class SpriteDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The background and the runtime object's particles, as the screen shows them.
  Pixels Draw(QN_SpriteArrayObj& runtime);

  TestDevice device_{kSpriteSceneWidth, kSpriteSceneHeight};
  TestPictures pictures_;
  QN_2D_Light light_;
  QN_DocResManager manager_;
  CurrentDocResManagerScope scope_{manager_};
};
