/*
 * Draws an animated water surface over the whole picture with library effect kEffectId. It uses a
 * ripple map that turns with time, a perspective, waves moving in one direction, shading, a
 * highlight and a tint. The direction vector follows the angle setting through a binder. The
 * ripple transform is recomputed on every Update and after a read. Render uploads all of these to
 * the effect, then writes and reads the "QN_WaterFX" record ahead of the base record.
 */
#include "QN_WaterFX.h"

#include <algorithm>
#include <cmath>

#include "EffectFields.h"
#include "EffectParams.h"
#include "core/Angles.h"
#include "core/ObjectRecord.h"
#include "core/PlayPhase.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_WaterFX> g_QN_WaterFXReader(L"QN_WaterFX");

QN_WaterFX::QN_WaterFX() {
  UseLibraryEffect(kEffectId);
  SetScaledDefault(speed, 50, 0.02f);
  SetScaledDefault(scale, 30, 0.02f);
  TurnRipples();
  BindDirection();
}

// The copy shares the ripple map's texture; its binder drives its own vector.
QN_WaterFX::QN_WaterFX(const QN_WaterFX& other)
    : QN_FX_Constructor(other),
      perspective(other.perspective),
      rippleAmplitude(other.rippleAmplitude),
      waveAmplitude(other.waveAmplitude),
      wavelength(other.wavelength),
      directionDeg(other.directionDeg),
      brightness(other.brightness),
      highlight(other.highlight),
      color(other.color),
      bumpLink(other.bumpLink),
      bumpTexture(other.bumpTexture),
      bumpTransform(other.bumpTransform) {
  BindDirection();
}

// The binder calls UpdateDirection when the angle changes. The direct call here makes the vector
// match the current angle before any change happens.
void QN_WaterFX::BindDirection() {
  QN_FunLightCtrl2<QN_WaterFX>::Create(binders_, &QN_WaterFX::UpdateDirection, directionDeg);
  UpdateDirection();
}

// 0 degrees gives (1, 0); any other angle turns that vector about z by its number of degrees.
void QN_WaterFX::UpdateDirection() { direction = RotatedAboutZ({1, 0, 0, 0}, DegreesToRadians(directionDeg.Value())); }

void QN_WaterFX::TurnRipples() {
  // The 2x2 ripple-map transform is a rotation at 4.5 radians per second of effect time, scaled by
  // the ripple amplitude r: at time 0 it is {r, 0, 0, r}.
  const double angle = EffectTime() * 0.5 * 9.0;
  const float r = rippleAmplitude.Scaled();
  const auto cosine = static_cast<float>(std::cos(angle));
  const auto sine = static_cast<float>(std::sin(angle));
  bumpTransform = {r * cosine, -r * sine, r * sine, r * cosine};
}

void QN_WaterFX::AcquireResources(IDirect3DTexture9* documentMask) {
  QN_DocResManager* manager = CurrentDocResManager();
  // With no document manager, or no texture list for the link, bumpTexture becomes null.
  const TextureList* ripples = manager ? bumpLink.LoadIntoDocument(*manager) : nullptr;
  bumpTexture = ComRef<IDirect3DTexture9>::Share(ripples ? ripples->First() : nullptr);
  QN_FX_Constructor::AcquireResources(documentMask);
}

void QN_WaterFX::Update(double t) {
  QN_FX_Constructor::Update(t);
  TurnRipples();
}

void QN_WaterFX::Render(QN_ABRender* renderer) {
  if (!effect) return;
  ID3DXEffect* fx = effect.Get();
  fx->SetTexture("BumpMap", bumpTexture.Get());
  UploadFloats(fx, "BampTrans", {bumpTransform.x, bumpTransform.y, bumpTransform.z, bumpTransform.w});
  // The surface seen at perspective e: q = 2 / e - 1 and h = (sqrt q + q) / (q - 1).
  const float e = perspective.Offset() + perspective.Scale() *
                  static_cast<float>(std::clamp(perspective.Value(), kMinPerspective, kMaxPerspective));
  // Example: e 0.5 gives q 3 and h (1.732 + 3) / 2, about 2.37.
  const float q = 2.0f / e - 1.0f;
  const float h = (std::sqrt(q) + q) / (q - 1.0f);
  UploadFloats(fx, "P1", {e - 1.0f, -1.0f, e - 1.0f});
  UploadFloats(fx, "P2", {1.0f, h, 1.0f});
  UploadFloats(fx, "Time", {PhaseInPeriod(2.0 * EffectTime(), kFullTurn)});
  const float k = wavelength.Scaled();
  // Direction1 divides by the wavelength and Direction2 multiplies by the amplitude. Example:
  // direction (1, 0) with wavelength 0.5 gives Direction1 (-1, 0).
  UploadFloats(fx, "Direction1", {-direction.x * 0.5f / k, -direction.y * 0.5f / k});
  const float m = waveAmplitude.Scaled();
  UploadFloats(fx, "Direction2", {-direction.x * 0.5f * m, -direction.y * 0.5f * m});
  UploadFloats(fx, "Shadows", {brightness.Scaled()});
  // The half vector is (1, 2, highlight) brought to unit length: highlight 2 gives (1/3, 2/3,
  // 2/3).
  D3DXVECTOR3 halfway(1.0f, 2.0f, highlight.Scaled());
  D3DXVec3Normalize(&halfway, &halfway);
  UploadFloats(fx, "Vhalf", {halfway.x, halfway.y, halfway.z});
  const D3DXVECTOR3 tint = ColourToFloats(color.Value());
  UploadFloats(fx, "Color", {tint.x, tint.y, tint.z});
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> QN_WaterFX::Clone() const { return std::make_unique<QN_WaterFX>(*this); }

void QN_WaterFX::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  WriteScaled(stream, perspective);
  WriteScaled(stream, rippleAmplitude);
  WriteScaled(stream, waveAmplitude);
  WriteScaled(stream, wavelength);
  WriteAngle(stream, directionDeg);
  WriteScaled(stream, brightness);
  WriteScaled(stream, highlight);
  // The colour's bits are written as an int; ReadFields turns them back through unsigned int.
  stream.WriteInt(static_cast<int>(color.Value()));
  bumpLink.Write(stream);
  QN_FX_Constructor::Write(stream);
}

void QN_WaterFX::ReadFields(QN_IOF_Virtual& stream, QN_WaterFX& fx, int version) {
  CheckRecordVersion(stream, version, kVersion);
  ReadScaled(stream, fx.perspective, {kMinPerspective, kMaxPerspective});
  ReadScaled(stream, fx.rippleAmplitude, kPercentRange);
  ReadScaled(stream, fx.waveAmplitude, kPercentRange);
  ReadScaled(stream, fx.wavelength, kWavelengthRange);
  ReadAngle(stream, fx.directionDeg);
  ReadScaled(stream, fx.brightness, kPercentRange);
  ReadScaled(stream, fx.highlight, kPercentRange);
  int colour = 0;
  stream.ReadInt(colour);
  fx.color.StoreQuietly(static_cast<unsigned long>(static_cast<unsigned int>(colour)));
  fx.bumpLink.Read(stream);
  // The direction and the ripple transform are rebuilt from the values just read, before the base
  // record.
  fx.UpdateDirection();
  fx.TurnRipples();
  QN_FX_Constructor::ReadBaseRecord(stream, fx);
}

ENGINE_READER_ANCHOR(QN_WaterFX)
