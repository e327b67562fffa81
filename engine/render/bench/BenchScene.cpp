/*
 * Builds the benchmark's document: a generated ramp texture served as every picture, the compiled
 * ripple effect stored in the resource manager's working set under the effect's link key, and one
 * slide with the drifting camera on that carries the requested number of ripple objects. The
 * manager and its scope are members declared before the picture and the show, so they already
 * exist when those are built. ReadyEffects then counts the built objects that got a compiled
 * effect.
 */
#include "BenchScene.h"

#include <cstdint>

#include "TestDevice.h"
#include "core/Angles.h"
#include "core/PlayPhase.h"
#include "core/QN_FileLink.h"
#include "render/RenderDevice.h"

namespace {

constexpr UINT kPictureWidth = 1024;
constexpr UINT kPictureHeight = 768;

// Red along x, green along y, and a white line every 64 pixels, so that the
// camera's drift and the ripples move something visible.
std::uint32_t RampTexel(UINT x, UINT y, UINT width, UINT height) {
  // Every 64th row and column, including row and column 0, is opaque white.
  if (x % 64 == 0 || y % 64 == 0) return 0xFFFFFFFFu;
  // Since x < width, red stays within 0..254; blue is a fixed 0x40.
  const std::uint32_t red = x * 255 / width;
  const std::uint32_t green = y * 255 / height;
  return 0xFF000000u | (red << 16) | (green << 8) | 0x40u;
}

SharedRef<QN_SlideContainer> MakeDriftingSlide() {
  auto slide = MakeShared<QN_SlideContainer>();
  slide->light = MakeShared<QN_2D_Light>();
  // The key's name does not matter: GeneratedPicture returns its one picture for any key.
  slide->light->picture.AssignKey(ResourceKey{L"bench picture", 0});
  slide->light->camera.enable.SetValue(1, nullptr);
  return slide;
}

}  // namespace

RippleEffect::RippleEffect() {
  UseLibraryEffect(kResourceId);
  useBackground.SetValue(1, nullptr);
  speed.SetValue(1, nullptr);
}

void RippleEffect::Render(QN_ABRender* renderer) {
  // The ripple turns four times as fast as its time: a quarter turn repeats it.
  if (effect) effect->SetFloat("Time", PhaseInPeriod(EffectTime(), kFullTurn / 4));
  DrawFullScreen(renderer);
}

std::unique_ptr<QN_FX_Constructor> RippleEffect::Clone() const { return std::make_unique<RippleEffect>(*this); }

GeneratedPicture::GeneratedPicture(UINT width, UINT height) {
  const auto ramp = [width, height](UINT x, UINT y) { return RampTexel(x, y, width, height); };
  // Set takes its own reference, so the temporary returned by MakeTexture may go away at the end
  // of the statement.
  picture_.Set(MakeTexture(width, height, ramp).Get(), width, height);
  // Registers this object as the picture source; the destructor unregisters it again.
  SetPictureSource(this);
}

GeneratedPicture::~GeneratedPicture() { SetPictureSource(nullptr); }

TextureInfo GeneratedPicture::PictureTexture(const ResourceKey&) { return picture_; }

void GeneratedPicture::OnDeviceLost() {
  // Without a current document, the notice is dropped.
  if (QN_DocResManager* manager = CurrentDocResManager()) manager->OnDeviceLost();
}

void GeneratedPicture::OnDeviceReset() {
  if (QN_DocResManager* manager = CurrentDocResManager()) manager->OnDeviceReset();
}

BenchScene::BenchScene(int effectCount, std::span<const std::byte> compiledEffect)
    : picture_(kPictureWidth, kPictureHeight) {
  RippleEffect ripple;
  ResourceFileLink stored;
  stored.blob = QN_FileLink(L"ripple.fxo", compiledEffect);
  stored.resourceId = RippleEffect::kResourceId;
  stored.moduleName = QN_FX_Constructor::kEffectLibrary;
  // insert_or_assign replaces any earlier record under the same key; the local ripple is needed
  // only for its link key.
  manager_.Table().workingSet.insert_or_assign(ripple.effectLink.Key(), FrameRecords{stored});

  SharedRef<QN_SlideContainer> slide = MakeDriftingSlide();
  for (int i = 0; i < effectCount; ++i)
    slide->objectRecords.emplace_back(std::unique_ptr<QN_ABObj_Constructor>(std::make_unique<RippleEffect>()));
  show_.slides.push_back(slide);
  // Called once the slide and all of its records are in place.
  show_.RebuildSlides();
}

int BenchScene::ReadyEffects() const {
  int ready = 0;
  for (const auto& slide : show_.slides) {
    for (const auto& object : slide->objects) {
      // Objects that are not brushes count as not ready.
      const auto* brush = dynamic_cast<const QN_BrushObj*>(object.get());
      ready += brush && brush->Effect()->effect ? 1 : 0;
    }
  }
  return ready;
}
