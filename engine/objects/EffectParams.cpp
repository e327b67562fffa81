/*
 * Helpers that the full-screen effects share: quiet defaults for scaled settings, clockwise
 * angles, colour unpacking, float uploads by name, and the renderer's and the published picture
 * sizes, where a size with either side 0 counts as none.
 */
#include "EffectParams.h"

#include "core/EngineMath.h"
#include "render/PictureLayout.h"
#include "render/QN_ABRender.h"

void SetScaledDefault(UINTSclaleTo<float>& param, unsigned int value, float scale, float offset) {
  param.StoreQuietly(value);
  param.SetScale(scale, offset);
}

// For example, 90 degrees turns by 270 degrees, about 4.712 radians, and 0 turns by a full 360.
float ClockwiseRadians(unsigned int degrees) { return DegreesToRadians(360.0f - static_cast<float>(degrees)); }

D3DXVECTOR3 ColourToFloats(unsigned long colour) {
  // Each channel is one byte over 255: 0x0080FF gives red 1, green about 0.502 and blue 0.
  const auto channel = [colour](int shift) { return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f; };
  return {channel(0), channel(8), channel(16)};
}

void UploadFloats(ID3DXEffect* effect, const char* name, std::initializer_list<float> values) {
  effect->SetFloatArray(name, values.begin(), static_cast<UINT>(values.size()));
}

std::optional<PictureSize> RendererPictureSize(QN_ABRender* renderer) {
  if (!renderer) return std::nullopt;
  const std::uint32_t width = renderer->GetPictureWidth();
  const std::uint32_t height = renderer->GetPictureHeight();
  // A zero side counts as no picture, so callers that divide by the size never divide by zero.
  if (width == 0 || height == 0) return std::nullopt;
  return PictureSize{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<PictureSize> PublishedPictureSize() {
  const PictureLayout& layout = PublishedPictureLayout();
  if (layout.pictureWidth == 0 || layout.pictureHeight == 0) return std::nullopt;
  return PictureSize{static_cast<float>(layout.pictureWidth), static_cast<float>(layout.pictureHeight)};
}

std::optional<D3DXVECTOR2> PublishedPictureFraction(const D3DXVECTOR3& point) {
  const auto size = PublishedPictureSize();
  if (!size) return std::nullopt;
  // For example, the point (960, 270) in a 1920 x 1080 picture gives (0.5, 0.25); z is not used.
  return D3DXVECTOR2(point.x / size->width, point.y / size->height);
}
