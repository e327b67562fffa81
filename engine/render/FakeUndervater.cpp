#include "FakeUndervater.h"

#include "MeshBuffers.h"
#include "RenderDevice.h"
#include "ScreenLayout.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/StoredRange.h"
#include "core/StreamChecks.h"

namespace {

IOF_Virtual_ReaderT_II<FakeUndervater, QN_2D_Light> g_FakeUndervaterReader(FakeUndervater::kTag);

// Version 1 kept the effect's speed on a scale of twice the current one.
constexpr unsigned int kOldSpeedDivisor = 2;

}  // namespace

std::unique_ptr<FakeUndervater> CreateFakeUndervater(const qn_string& /*name*/) {
  auto light = std::make_unique<FakeUndervater>();
  light->CreateDeviceObjects();
  return light;
}

// --- record ------------------------------------------------------------------

void FakeUndervater::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  effect.Write(stream);
  QN_2D_Light::Write(stream);
}

// The effect record is read straight into the embedded effect: its reader sets
// the scaled values with notification and the base part as stored, which is
// what copying a separately read effect would give. Fields of unknown versions
// cannot be skipped: records carry no length.
void FakeUndervater::ReadFields(QN_IOF_Virtual& stream, FakeUndervater& light, int version) {
  if (version < 1 || version > kVersion) FailRead(stream, "FakeUndervater version not known");
  if (version == 1) {
    const unsigned int speed = ReadHeldUInt(stream, {0, kPercentRange.high * kOldSpeedDivisor});
    light.effect.speed.SetValue(speed / kOldSpeedDivisor, nullptr);
  } else {
    QN_UnderwaterFX::ReadNestedRecord(stream, light.effect);
  }
  const int baseVersion = ReadNestedRecordHeader(stream, QN_2D_Light::kTag, QN_2D_Light::kVersion);
  QN_2D_Light::ReadFields(stream, light, baseVersion);
}

// --- device objects and frames ---------------------------------------------------

void FakeUndervater::CreateDeviceObjects() {
  QN_2D_Light::CreateDeviceObjects();
  effect.AcquireResources(nullptr);
}

void FakeUndervater::FrameMove(double t) {
  QN_2D_Light::FrameMove(t);
  effect.Update(t);
}

void FakeUndervater::SetPlayedTime(double seconds) {
  QN_2D_Light::SetPlayedTime(seconds);
  effect.SetPlayedTime(seconds);
}

// --- drawing -----------------------------------------------------------------

void FakeUndervater::DrawBackground(bool /*clear*/) { QN_2D_Light::DrawBackground(false); }

void FakeUndervater::DrawOverlay() {
  IDirect3DTexture9* scene = EndRenderToTexture(false).Current();
  // Without textures the pair took nothing: the slide drew straight onto the
  // target, and the effect would only cover that with an empty image.
  if (scene) {
    GetSceneTexture() = ComRef<IDirect3DTexture9>::Share(scene);
    if (effect.effect)
      effect.Render(this);
    else
      DrawSceneUnwaved(scene);
  }
  ScreenLayout::Instance().DrawBorders();
}

// Without its effect the light still shows the slide, undisturbed: the
// finished image where the picture lies, as the effect would have drawn it.
void FakeUndervater::DrawSceneUnwaved(IDirect3DTexture9* scene) {
  PictureQuad& quad = GetPictureQuad();
  if (!g_D3DDevice || !quad.vertexBuffer) return;
  ScreenLayout& layout = ScreenLayout::Instance();
  layout.ApplyTransforms();
  layout.SetWorld(quad.world);
  SetPictureStates();
  g_D3DDevice->SetTexture(0, scene);
  if (BindStreamPT(quad)) DrawBoundPrimitives(quad);
  g_D3DDevice->SetTexture(0, nullptr);
}

ENGINE_READER_ANCHOR(FakeUndervater)
