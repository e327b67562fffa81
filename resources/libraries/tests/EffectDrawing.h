// Drawing library effects on a real device and comparing what they drew
// with the picture they were given.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <vector>

#include "BuiltLibraries.h"
#include "EffectDevice.h"
#include "LibraryIds.h"

inline constexpr int kSize = EffectDevice::kSize;

// A gradient under a small checkerboard: any shift of it shows.
inline D3DCOLOR PictureTexel(int x, int y) {
  const int checker = ((x / 4 + y / 4) % 2) * 160;
  return D3DCOLOR_ARGB(255, x * 4, y * 4, 60 + checker);
}

// The painted mask: the left half covered, the right half not.
inline D3DCOLOR HalfMaskTexel(int x, int) { return x < kSize / 2 ? 0xFFFFFFFF : 0x00FFFFFF; }

inline D3DCOLOR NoiseTexel(int x, int y) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  const int r = h & 0xFF, g = (h >> 8) & 0xFF;
  return D3DCOLOR_ARGB(255, r, g, 128);
}

inline Pixel Unpack(D3DCOLOR c) { return {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF), int(c >> 24)}; }

// Mean absolute difference per colour channel over columns [x0, x1).
inline double MeanDifference(const std::vector<Pixel>& drawn, const std::function<D3DCOLOR(int, int)>& reference, int x0,
                      int x1) {
  double sum = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = x0; x < x1; ++x) {
      const Pixel a = drawn[y * kSize + x], b = Unpack(reference(x, y));
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  return sum / (3.0 * kSize * (x1 - x0));
}

// Mean of one channel over a rectangle.
inline double Mean(const std::vector<Pixel>& drawn, int Pixel::*channel, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += drawn[y * kSize + x].*channel;
  return sum / ((x1 - x0) * (y1 - y0));
}

class EffectDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { device_ = new EffectDevice(); }
  static void TearDownTestSuite() {
    delete device_;
    device_ = nullptr;
  }

  void SetUp() override {
    picture_ = device_->MakeTexture(kSize, kSize, PictureTexel);
    halfMask_ = device_->MakeTexture(kSize, kSize, HalfMaskTexel);
    noise_ = device_->MakeTexture(kSize, kSize, NoiseTexel);
  }

  Com<ID3DXEffect> Load(int id) {
    const auto compiled = Lorvask().Find(id, RT_RCDATA);
    if (!compiled) return {};
    return device_->LoadEffect(*compiled);
  }

  static inline EffectDevice* device_ = nullptr;
  Com<IDirect3DTexture9> picture_, halfMask_, noise_;
};

inline void SetFloats(ID3DXEffect* effect, const char* name, std::initializer_list<float> values) {
  ASSERT_EQ(effect->SetFloatArray(name, values.begin(), static_cast<UINT>(values.size())), D3D_OK) << name;
}
