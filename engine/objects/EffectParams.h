// What the full-screen effect classes share when they set themselves up and
// upload their values: scaled defaults, angles, colours and the two picture
// sizes that effects divide by.
//
// Uploads go by parameter name; a name that a source does not declare makes
// the call fail without effect, so no check is needed before each one.
#pragma once

#include <d3dx9effect.h>
#include <d3dx9math.h>

#include <initializer_list>
#include <optional>

#include "core/EngineMath.h"
#include "core/UINTSclaleTo.h"

class QN_ABRender;

// A setting's starting point: UI value, scale and offset, with no undo step
// and no observer told.
void SetScaledDefault(UINTSclaleTo<float>& param, unsigned int value, float scale, float offset = 0.0f);

// The turn about z that shows an angle clockwise on the picture, whose y axis
// points down: 360 degrees minus the angle, in radians.
float ClockwiseRadians(unsigned int degrees);

// A Windows colour value (red in the low byte) as red, green, blue in 0..1.
D3DXVECTOR3 ColourToFloats(unsigned long colour);

void UploadFloats(ID3DXEffect* effect, const char* name, std::initializer_list<float> values);

struct PictureSize {
  float width;
  float height;
};

// The renderer's picture in pixels; none while it has no picture.
std::optional<PictureSize> RendererPictureSize(QN_ABRender* renderer);
// The picture size that the current 2D light publishes for placing objects;
// none while it has published none.
std::optional<PictureSize> PublishedPictureSize();
// A point in picture pixels as a fraction of the published picture size.
std::optional<D3DXVECTOR2> PublishedPictureFraction(const D3DXVECTOR3& point);
