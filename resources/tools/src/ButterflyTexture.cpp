// The butterfly body's skin: furry dark head and thorax, a banded abdomen.
#include <cmath>

#include "Noise.h"
#include "Pictures.h"
#include "core/Angles.h"

Image DrawButterflyBody() {
  constexpr int kWidth = 128, kHeight = 256;
  const PeriodicNoise fur(61, 16, 32);
  Image image(kWidth, kHeight);
  image.Fill([&](float x, float y) {
    const float u = x / kWidth, v = y / kHeight;
    const float hair = fur.Fractal(u, v, 4);
    // The mesh's v runs head 0..0.2, thorax ..0.42, abdomen to 1.
    Rgba colour = Opaque(0.16f, 0.11f, 0.08f);
    if (v > 0.42f) {
      const float band = 0.5f + 0.5f * std::cos((v - 0.42f) * 2.0f * kPi * 7.0f);
      colour = Mix(Opaque(0.2f, 0.14f, 0.08f), Opaque(0.62f, 0.48f, 0.26f), SmoothStep(0.55f, 0.9f, band));
    } else if (v > 0.2f) {
      colour = Mix(Opaque(0.28f, 0.2f, 0.12f), Opaque(0.46f, 0.36f, 0.22f), hair);
    }
    // The back (u around 0.5) is lit, the belly in shadow.
    const float light = 0.65f + 0.35f * std::cos((u - 0.5f) * 2.0f * kPi);
    return Scaled(colour, light * (0.8f + 0.4f * hair));
  });
  return image;
}
