#include "QN_2D_Sprites_Constructor.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "core/DocPictures.h"
#include "core/EngineMath.h"
#include "core/QN_DocResManager.h"
#include "core/StoredRange.h"
#include "core/TruncateInto.h"
#include "objects/EffectFields.h"
#include "objects/QN_BirdConstructor.h"
#include "objects/QN_FishConstructor.h"
#include "objects/QN_FlowConstructor.h"
#include "objects/QN_FlowerConstructor.h"
#include "objects/QN_FogConstructor.h"
#include "objects/QN_GhostConstructor.h"
#include "objects/QN_GodRayConstructor.h"
#include "objects/QN_GrassConstructor.h"
#include "objects/QN_LightingConstructor.h"
#include "objects/QN_ParticleSystemCtrl.h"
#include "objects/QN_RainConstructor.h"
#include "objects/QN_SparkleConstructor.h"
#include "objects/QN_StatObjConstructor.h"

namespace {

unsigned int NonNegative(int value) { return value < 0 ? 0u : static_cast<unsigned int>(value); }

// A placed picture's centre: within a largest picture's side of the picture,
// so that the box fitted around the largest sprite stays within the pixel
// range its edges are read into.
constexpr StoredRange<int> kPlacedCentreRange{-static_cast<int>(kLargestPictureSide),
                                              static_cast<int>(kLargestPictureSide)};

// The legacy editor gave the pulse's phases as 0..255.
constexpr StoredRange<std::uint16_t> kLegacyPhaseRange{0, 255};

float LegacyPhase(std::uint16_t phase) {
  return QN_BaseSpriteProp::kPhaseRange.Hold(static_cast<float>(kLegacyPhaseRange.Hold(phase)) / 255.0f);
}

// The value whose scaled number is scaled, (scaled - offset) / scale
// truncated, stored with notification; a scale of 0 has no such value.
template <class Param>
void SetFromScaled(Param& param, float scaled) {
  if (param.Scale() == 0.0f) return;
  using Value = std::remove_cvref_t<decltype(param.Value())>;
  param.SetValue(TruncateInto<Value>((static_cast<double>(scaled) - param.Offset()) / param.Scale()), nullptr);
}

// A fraction of the picture from pixels; a picture of no size keeps the
// fraction as it is.
void SetFraction(float& fraction, float pixels, float extent) {
  if (extent != 0.0f) fraction = pixels / extent;
}

bool IsEmptyRecord(const ResourceFileLink& record) {
  return record.blob.Name().empty() && record.resourceId == 0;
}

void AssignImage(QN_ImageFileLink& link, const QN_ImageFileLink& made) {
  link.AssignKey(made.Key());
  link.NotifyObservers(nullptr);
}

}  // namespace

QN_2D_Sprites_Constructor::QN_2D_Sprites_Constructor() {
  const float w = QN_ViewObjCtrl::PictureWidth();
  const float h = QN_ViewObjCtrl::PictureHeight();
  regionLeftPixels.SetValue(TruncateInto<unsigned int>(description.regionLeft * w), nullptr);
  regionRightPixels.SetValue(TruncateInto<unsigned int>(description.regionRight * w), nullptr);
  regionTopPixels.SetValue(TruncateInto<unsigned int>(description.regionTop * h), nullptr);
  regionBottomPixels.SetValue(TruncateInto<unsigned int>(description.regionBottom * h), nullptr);
  BindRegionPixels();
}

QN_2D_Sprites_Constructor::~QN_2D_Sprites_Constructor() = default;

// The binders wait for the first change, so that the fractions stay exact
// until the user moves an edge.
void QN_2D_Sprites_Constructor::BindRegionPixels() {
  using Binder = QN_FunLightCtrl<unsigned int, QN_2D_Sprites_Constructor>;
  const auto bind = [this](MediaParamT<unsigned int>& edge, Binder::Setter setter) {
    binders_.Adopt(std::make_unique<Binder>(this, setter))->Observe(&edge);
  };
  bind(regionLeftPixels, &QN_2D_Sprites_Constructor::OnLeftPixelsChanged);
  bind(regionRightPixels, &QN_2D_Sprites_Constructor::OnRightPixelsChanged);
  bind(regionTopPixels, &QN_2D_Sprites_Constructor::OnTopPixelsChanged);
  bind(regionBottomPixels, &QN_2D_Sprites_Constructor::OnBottomPixelsChanged);
}

void QN_2D_Sprites_Constructor::OnLeftPixelsChanged(unsigned int value) {
  SetFraction(description.regionLeft, static_cast<float>(value), QN_ViewObjCtrl::PictureWidth());
}
void QN_2D_Sprites_Constructor::OnRightPixelsChanged(unsigned int value) {
  SetFraction(description.regionRight, static_cast<float>(value), QN_ViewObjCtrl::PictureWidth());
}
void QN_2D_Sprites_Constructor::OnTopPixelsChanged(unsigned int value) {
  SetFraction(description.regionTop, static_cast<float>(value), QN_ViewObjCtrl::PictureHeight());
}
void QN_2D_Sprites_Constructor::OnBottomPixelsChanged(unsigned int value) {
  SetFraction(description.regionBottom, static_cast<float>(value), QN_ViewObjCtrl::PictureHeight());
}

// The new constructor lives only until it has made the runtime object, which
// works on a clone of it.
QN_ABObj* QN_2D_Sprites_Constructor::CreateRuntimeObject() {
  const std::unique_ptr<QN_ParticleSystemCtrl> kind = MakeParticleKind();
  return kind ? kind->CreateRuntimeObject() : nullptr;
}

std::unique_ptr<QN_ParticleSystemCtrl> QN_2D_Sprites_Constructor::MakeParticleKind() const {
  std::unique_ptr<QN_ParticleSystemCtrl> kind = MakeByKind();
  if (kind) CopyParamsTo(*kind);
  return kind;
}

std::unique_ptr<QN_ParticleSystemCtrl> QN_2D_Sprites_Constructor::MakeByKind() const {
  switch (description.kind) {
    case kFlow:
    case kBoundedFlow:
      return MakeFlow();
    case kSwimmers:
    case kBoundedSwimmers:
      if (description.variant != 0) return MakeSwimmer<QN_GhostConstructor>();
      return MakeSwimmer<QN_FishConstructor>();
    case kLightRays:
      return std::make_unique<QN_GodRayConstructor>();
    case kGrass:
      return std::make_unique<QN_GrassConstructor>();
    case kLightning:
      return std::make_unique<QN_LightingConstructor>();
    case kFog:
      return std::make_unique<QN_FogConstructor>();
    case kPlacedPicture:
      return MakePlaced<QN_StatObjConstructor>();
    case kFlower:
      return MakePlaced<QN_FlowerConstructor>();
    case kSparkles:
      return std::make_unique<QN_SparkleConstructor>();
    case kBirds:
      return MakeSwimmer<QN_BirdConstructor>();
    default:
      return nullptr;
  }
}

std::unique_ptr<QN_FlowConstructor> QN_2D_Sprites_Constructor::MakeFlow() const {
  std::unique_ptr<QN_FlowConstructor> flow;
  if (description.variant != 0)
    flow = std::make_unique<QN_RainConstructor>();
  else
    flow = std::make_unique<QN_FlowConstructor>();
  flow->flowSpeed = HoldFinite(std::hypot(description.velocityX, description.velocityY), kPictureSpeedRange, 0);
  flow->direction.SetValue(static_cast<unsigned int>(GetDirectionDegrees()), nullptr);
  // The direction may not have changed, and the flow speed is no parameter:
  // the direction vectors are made again either way.
  flow->OnDirectionChanged(flow->direction.Value());
  SetFromScaled(flow->spread, description.spread);
  SetFromScaled(flow->changeRate, description.changeRate);
  flow->sizeRange =
      FloatRange{HoldFinite(description.sizeMinimum, QN_BaseSpriteProp::kSizeFactorRange, flow->sizeRange.min), 1.0f};
  return flow;
}

// Fish, ghosts and birds draw their speeds from [-max, max] and compare sizes
// of speeds with the maxima, so the maxima are sizes.
template <class Swimmer>
std::unique_ptr<Swimmer> QN_2D_Sprites_Constructor::MakeSwimmer() const {
  auto swimmer = std::make_unique<Swimmer>();
  swimmer->maxHorizontalSpeed =
      HoldFinite(std::fabs(description.velocityX), kPictureSpeedRange, swimmer->maxHorizontalSpeed);
  swimmer->maxVerticalSpeed = HoldFinite(std::fabs(description.velocityY), kPictureSpeedRange, swimmer->maxVerticalSpeed);
  return swimmer;
}

// The placed kinds read the velocity as their centre. The description's
// flips are signs: a negative one mirrors the picture.
template <class Placed>
std::unique_ptr<Placed> QN_2D_Sprites_Constructor::MakePlaced() const {
  auto placed = std::make_unique<Placed>();
  placed->placement.x.SetValue(kPlacedCentreRange.Hold(TruncateInto<int>(description.velocityX)), nullptr);
  placed->placement.y.SetValue(kPlacedCentreRange.Hold(TruncateInto<int>(description.velocityY)), nullptr);
  placed->flipHorizontal.SetValue(description.flipHorizontal < 0 ? 1 : 0, nullptr);
  placed->flipVertical.SetValue(description.flipVertical < 0 ? 1 : 0, nullptr);
  placed->rotation.SetValue(WrapDegrees(GetRotationDegrees()), nullptr);
  return placed;
}

int QN_2D_Sprites_Constructor::GetDirectionDegrees() const {
  const float radians = std::atan2(-description.velocityY, -description.velocityX);
  // A velocity straight to the right may come out as 360 (atan2 of a -0
  // gives -pi); the direction settings count 0 to 359.
  return static_cast<int>(WrapDegrees(TruncateInto<int>(180.0f - RadiansToDegrees(radians))));
}

void QN_2D_Sprites_Constructor::SetDirectionDegrees(int degrees) {
  D3DXMatrixRotationZ(&description.turn, DegreesToRadians(static_cast<float>(degrees)));
  const D3DXVECTOR3 along{std::hypot(description.velocityX, description.velocityY), 0.0f, 0.0f};
  D3DXVECTOR3 turned;
  D3DXVec3TransformCoord(&turned, &along, &description.turn);
  description.velocityX = turned.x;
  description.velocityY = -turned.y;
}

int QN_2D_Sprites_Constructor::GetRotationDegrees() const {
  return TruncateInto<int>(RadiansToDegrees(-description.angle));
}

void QN_2D_Sprites_Constructor::CopyParamsTo(QN_ParticleSystemCtrl& target) const {
  target.name = name;
  // The current reader's ranges, so that the converted object plays, saves
  // and opens again alike.
  target.count.SetValue(QN_BaseSpriteProp::kCountRange.Hold(NonNegative(description.count)), nullptr);
  target.size.SetValue(QN_BaseSpriteProp::kSizeRange.Hold(NonNegative(description.size)), nullptr);
  target.blendMode.SetValue(
      HeldChoice(description.blendMode, QN_BaseSpriteProp::kBlendModes, QN_BaseSpriteProp::kBlendNormal), nullptr);
  target.colour.SetValue(static_cast<std::uint32_t>(description.colour), nullptr);
  target.reservedCount = NonNegative(description.reservedCount);
  target.reservedRate = FiniteOr(description.reservedRate, 0);
  target.stripFrames = QN_BaseSpriteProp::kStripFramesRange.Hold(NonNegative(description.stripFrames));
  target.stripRate = HoldFinite(description.stripRate, QN_BaseSpriteProp::kStripRateRange, 0);
  target.stripMode = description.stripLayout == 1;
  // An alpha outside 0-255 would make a percentage outside 0-100.
  const float transparency = 100.0f - description.alpha * 100.0f / 255.0f;
  target.transparency.SetValue(TruncateInto<unsigned int>(std::fmin(std::fmax(transparency, 0.0f), 100.0f)), nullptr);
  target.speed.SetValue(
      QN_ViewObjCtrl::kSpeedRange.Hold(TruncateInto<unsigned int>(FiniteOr(description.speedFactor, 1.0f) * 50.0f)),
      nullptr);
  CopyRegionTo(target);
  CopyPicturesTo(target);
  CopyPulseTo(target);
  const int kind = description.kind;
  if (kind == kBoundedFlow || kind == kBoundedSwimmers || kind == kBirds) target.movementBounds = true;
}

// Through whole pixels, as the editor's bounds page would set them.
void QN_2D_Sprites_Constructor::CopyRegionTo(QN_ParticleSystemCtrl& target) const {
  const float w = QN_ViewObjCtrl::PictureWidth();
  const float h = QN_ViewObjCtrl::PictureHeight();
  const int left = kPicturePixelRange.Hold(TruncateInto<int>(description.regionLeft * w));
  const int right = kPicturePixelRange.Hold(TruncateInto<int>(description.regionRight * w));
  const int top = kPicturePixelRange.Hold(TruncateInto<int>(description.regionTop * h));
  const int bottom = kPicturePixelRange.Hold(TruncateInto<int>(description.regionBottom * h));
  target.pixelRegion.left.SetValue(left, nullptr);
  target.pixelRegion.right.SetValue(right, nullptr);
  target.pixelRegion.top.SetValue(top, nullptr);
  target.pixelRegion.bottom.SetValue(bottom, nullptr);
  // Without a picture size the pixels say nothing: the fractions are taken.
  constexpr StoredRange<float> edges = QN_ViewObjCtrl::kRegionEdgeRange;
  target.regionLeft = HoldFinite(description.regionLeft, edges, 0);
  target.regionRight = HoldFinite(description.regionRight, edges, 1);
  target.regionTop = HoldFinite(description.regionTop, edges, 0);
  target.regionBottom = HoldFinite(description.regionBottom, edges, 1);
  SetFraction(target.regionLeft, static_cast<float>(left), w);
  SetFraction(target.regionRight, static_cast<float>(right), w);
  SetFraction(target.regionTop, static_cast<float>(top), h);
  SetFraction(target.regionBottom, static_cast<float>(bottom), h);
}

// A second picture is the sprite's picture with the first as its glow. Else
// an animated picture (the frame list) is the picture; else the first one.
void QN_2D_Sprites_Constructor::CopyPicturesTo(QN_ParticleSystemCtrl& target) const {
  QN_DocResManager* manager = CurrentDocResManager();
  if (!manager) return;
  if (!secondPicture.blob.Name().empty()) {
    AssignImage(target.image, MakeImageLinkFromRecord(secondPicture, *manager));
    if (!IsEmptyRecord(firstPicture))
      AssignImage(target.glowImage, MakeImageLinkFromRecord(firstPicture, *manager));
  } else if (!frameList.empty()) {
    AssignImage(target.image, MakeImageLinkFromFrames(description.frameTimes, *manager, frameList));
    target.stripMode = false;
  } else if (!IsEmptyRecord(firstPicture)) {
    AssignImage(target.image, MakeImageLinkFromRecord(firstPicture, *manager));
  }
}

void QN_2D_Sprites_Constructor::CopyPulseTo(QN_ParticleSystemCtrl& target) const {
  if (description.variant == 0) return;
  target.phaseMin = LegacyPhase(description.phaseMinimum);
  target.phaseMax = LegacyPhase(description.phaseMaximum);
  target.pulseRate = HoldFinite(description.pulseRate * 3.3f / 1000.0f, QN_BaseSpriteProp::kPulseRateRange, 0);
}
