// The generic settings with which projects of older versions describe every
// sprite object: which particle kind it is, how it moves, how big, tinted and
// transparent its particles are, how they pulse and animate, and where it
// lives on the picture. The legacy import fills it; QN_2D_Sprites_Constructor
// turns it into the matching particle kind.
#pragma once

#include <d3dx9math.h>

#include <cstdint>
#include <vector>

struct QN_SpriteDescription {
  // Which particle kind to build (QN_2D_Sprites_Constructor::CreateRuntimeObject).
  int kind = 0;
  int count = 0;
  // Direction matrix made by SetDirectionDegrees.
  D3DXMATRIX turn{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Pixels per second; the placed kinds read them as their centre in pixels.
  float velocityX = 0;
  float velocityY = 0;
  // Carried for the legacy record; nothing here reads it.
  float spareMotionValue = 0;
  // Lower bound of a flow's size range.
  float sizeMinimum = 0;
  // Pixels.
  int size = 10;
  // Carried for the legacy record; nothing here reads it.
  int secondSize = 5;
  // Speed = factor x 50 (50 is real time).
  float speedFactor = 1;
  // A flow's spread and change rate in their derived units.
  float spread = 0;
  float changeRate = 0;
  // Windows byte order (red in the low byte).
  int colour = 0xFFFFFF;
  std::uint16_t blendMode = 0;
  // 0-255.
  float alpha = 255;
  // Nonzero: rain instead of a flow, ghosts instead of fish, and the pulse
  // values below apply.
  int variant = 0;
  // Carried for the legacy record; nothing here reads it.
  int spareValue = 1;
  // Thousandths: the pulse rate is value x 3.3 / 1000.
  float pulseRate = 0;
  // Phase bounds in 1/255.
  std::uint16_t phaseMinimum = 0;
  std::uint16_t phaseMaximum = 255;
  // 1: the picture is a strip of stripFrames frames.
  int stripLayout = 0;
  int stripFrames = 0;
  float stripRate = 0;
  int reservedCount = 0;
  float reservedRate = 0;
  // Times of the frame list's pictures.
  std::vector<float> frameTimes;
  // Radians (placed kinds).
  float angle = 0;
  // Set by the legacy record; the conversion goes by kind.
  bool stationary = false;
  // Fractions of the picture width and height.
  float regionLeft = 0;
  float regionRight = 1;
  float regionTop = 0;
  float regionBottom = 1;
  // Signs for the placed kinds: negative mirrors the picture.
  int flipHorizontal = 1;
  int flipVertical = 1;
};
