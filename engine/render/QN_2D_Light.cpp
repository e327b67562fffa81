/*
 * Implements the plain 2D light: its record format, the lifetime of its device objects, drawing
 * the background picture, and keeping the screen layout and the published picture layout in step
 * with the output size and the picture. Picture changes flow from the picture key through
 * ReloadPicture or SetPicture into the picture quad. Resize then refits the shared ScreenLayout
 * and republishes the layout. Because the layout is a singleton, the fit modes changed for
 * render-to-texture or pushed view sizes are restored by the matching End or Pop call.
 */
#include "QN_2D_Light.h"

#include "DrawStates.h"
#include "MeshBuffers.h"
#include "OwnTextures.h"
#include "PictureLayout.h"
#include "PictureSource.h"
#include "RenderDevice.h"
#include "ScreenLayout.h"
#include "ScreenQuad.h"
#include "TextureUtils.h"
#include "core/DocPictures.h"
#include "core/LinkKeys.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/StreamChecks.h"

#include <optional>
#include <tuple>

namespace {

IOF_Virtual_ReaderT_II<QN_2D_Light, QN_2D_Light> g_QN_2D_LightReader(QN_2D_Light::kTag);

// The key of the file or library resource that a record names; none for a
// record that names neither (an empty name, or "[blank]": a slide kept its
// picture when it was written).
std::optional<ResourceKey> NamedPictureKey(const ResourceFileLink& record) {
  // A library resource, given by id and module, takes precedence over the blob's path name.
  if (record.resourceId != 0 && !record.moduleName.empty())
    return KeyFromModule(record.resourceId, record.moduleName);
  const qn_string& name = record.blob.Name();
  if (name.empty() || name == L"[blank]") return std::nullopt;
  QN_DocResManager* manager = CurrentDocResManager();
  // With a document, the path becomes an image link of that document and the light uses its key.
  // Without one, it becomes a plain path key.
  return manager ? MakeImageLinkFromPath(name, *manager).Key() : KeyFromPath(name);
}

// A target without a depth surface (a render-target texture) refuses a clear
// that names the z buffer.
void ClearTarget(D3DCOLOR colour) {
  if (!g_D3DDevice) return;
  ComRef<IDirect3DSurface9> depth;
  const bool hasDepth = SUCCEEDED(g_D3DDevice->GetDepthStencilSurface(depth.Put())) && depth;
  // Depth clears to 1.0 and stencil to 0 when the z buffer is included.
  g_D3DDevice->Clear(0, nullptr, D3DCLEAR_TARGET | (hasDepth ? D3DCLEAR_ZBUFFER : 0), colour, 1.0f, 0);
}

}  // namespace

ResourceKey QN_2D_Light::DefaultPictureKey() { return StockPictureKey(); }

QN_2D_Light::QN_2D_Light() {
  // Registers ReloadPicture with the picture parameter and keeps the binder in binders_.
  QN_FunLightCtrl2<QN_2D_Light>::Create(binders_, &QN_2D_Light::ReloadPicture, picture);
}

QN_2D_Light::~QN_2D_Light() = default;

// --- record ------------------------------------------------------------------

void QN_2D_Light::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // Writes the picture and then the camera, the order that ReadFields expects for version 3, which
  // is kVersion.
  picture.Write(stream);
  camera.Write(stream);
}

// Fields of unknown versions cannot be skipped: records carry no length.
void QN_2D_Light::ReadFields(QN_IOF_Virtual& stream, QN_2D_Light& light, int version) {
  // A version 1 record carries no fields, so the light keeps the stock picture key and the default
  // camera.
  if (version < 1 || version > kVersion) FailRead(stream, "QN_2D_Light version not known");
  if (version >= 2) light.picture.Read(stream);
  if (version >= 3) ReadCameraRecord(stream, light.camera);
  // The mode is always reset to 0 after reading, so a loaded light does not drift until
  // StartCameraDrift is called.
  light.camera.mode.StoreQuietly(0);
}

void Read2DLightFields(QN_IOF_Virtual& stream, QN_2D_Light& light) {
  // The nested header's version goes to ReadFields, which rejects anything outside 1..3.
  QN_2D_Light::ReadFields(stream, light, ReadNestedRecordHeader(stream, QN_2D_Light::kTag, QN_2D_Light::kVersion));
}

// --- device objects ----------------------------------------------------------

void QN_2D_Light::CreateDeviceObjects() {
  // The buffer is made first, so the load below can write the picture's corners into it.
  pictureQuad_.CreateBuffer();
  pictureQuad_.LoadFromLink(picture.Key());
  ScreenLayout::Instance().CreateBorderQuads();
  // A null entry here is skipped by DrawHandlePoints, so that handle simply does not draw.
  for (int i = 0; i < 5; ++i) handleImages_[i] = ComRef<IDirect3DTexture9>::Share(FindOwnTexture(kHandleImageIds[i]));
}

void QN_2D_Light::ResetDeviceObjects() {
  // Sets fixed states for the whole light: no depth test or depth writes, no lighting, linear
  // mirrored sampling, stage 0 passing the texture colour, stage 1 off, and source-alpha blend
  // factors.
  if (g_D3DDevice) {
    IDirect3DDevice9* d = g_D3DDevice;
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
    d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }
  // The document's resources are remade before the render-target pair and the light's own objects.
  NotifyPicturesDeviceReset();
  const D3DSURFACE_DESC backBuffer = GetBackBufferDesc();
  // A zero-sized back buffer leaves the pair uncreated.
  if (backBuffer.Width != 0 && backBuffer.Height != 0) targetPair_.Create(backBuffer.Width, backBuffer.Height);
  ResetLightDeviceObjects();
}

void QN_2D_Light::LostDeviceObjects() {
  // Runs in the reverse order of reset: the light's own objects go first and the document's
  // resources last.
  LostLightDeviceObjects();
  targetPair_.Invalidate();
  sceneTexture_.Reset();
  NotifyPicturesDeviceLost();
}

// --- drawing the background ----------------------------------------------------

void QN_2D_Light::SetPictureStates() {
  SetFlatStates(false);
  IDirect3DDevice9* d = g_D3DDevice;
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR);
  SetTextureCopyStages();
}

void QN_2D_Light::DrawBackground(bool clear) {
  if (!g_D3DDevice) return;
  ScreenLayout& layout = ScreenLayout::Instance();
  layout.ApplyTransforms();
  layout.SetWorld(pictureQuad_.world);
  // A clear draws nothing of the picture. The target becomes white with alpha 0, the
  // kClearBackground value.
  if (clear) {
    ClearTarget(kClearBackground);
    return;
  }
  // A picture that could not be loaded draws as the untextured quad, black
  // over the whole output, so nothing of an earlier frame shows through.
  if (pictureQuad_.Picture().IsEmpty() || !pictureQuad_.vertexBuffer) {
    ClearTarget(kOpaqueBlack);
    return;
  }
  SetPictureStates();
  g_D3DDevice->SetTexture(0, pictureQuad_.Texture());
  if (BindStreamPT(pictureQuad_)) DrawBoundPrimitives(pictureQuad_);
}

void QN_2D_Light::DrawOverlay() { ScreenLayout::Instance().DrawBorders(); }

void QN_2D_Light::DrawColorQuad(QN_SimpleMesh<DX_V::RHWPC>& mesh) {
  if (!g_D3DDevice || !mesh.vertexBuffer) return;
  SetBlendedDiffuseStates();
  if (BindStreamRHWPC(mesh)) DrawBoundPrimitives(mesh);
  // Puts stage 0's arguments back to the texture for the draws that follow.
  g_D3DDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}

void QN_2D_Light::DrawTexturedQuad(TexturedQuad<DX_V::RHWPCT>& mesh) {
  if (!g_D3DDevice || !mesh.vertexBuffer || !mesh.texture) return;
  SetBlendedTextureStates(D3DTA_DIFFUSE);
  g_D3DDevice->SetTexture(0, mesh.texture.Get());
  if (BindStreamRHWPCT(mesh)) DrawBoundPrimitives(mesh);
  // Sets stage 0 alpha back to the texture's alone afterwards.
  g_D3DDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
}

// --- sizes, picture position, camera ---------------------------------------------

void QN_2D_Light::FitOutput(int mode, bool keepSize) {
  // The shared layout fits the picture to the current output size. Only PushViewSize passes
  // keepSize as true.
  ScreenLayout::Instance().Fit(static_cast<float>(outputWidth_), static_cast<float>(outputHeight_),
                               pictureQuad_.Picture(), mode, keepSize);
}

void QN_2D_Light::Resize(std::uint32_t w, std::uint32_t h) {
  outputWidth_ = w;
  outputHeight_ = h;
  // First refits in the layout's current mode. Then it builds a separate quad with the picture
  // fitted to the output and scaled to the back buffer, which PublishPictureLayout hands to
  // sprites and handles.
  FitOutput(ScreenLayout::Instance().Mode(), false);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  ScreenQuad quad;
  quad.FitPicture(pictureQuad_.Picture(), fw, fh);
  quad.ScaleToBackBuffer(fw, fh);
  PublishPictureLayout(quad, fw, fh, pictureQuad_.Width(), pictureQuad_.Height());
}

void QN_2D_Light::SetPicturePosition(int mode) {
  // Kept for SavedPositionMode(). BeginRenderToTexture later overwrites it with the layout's mode.
  savedPositionMode_ = mode;
  FitOutput(mode, false);
  // The qualified call runs the base Resize even in a derived light that overrides it. It refits
  // once more in the layout's current mode and republishes the picture layout.
  QN_2D_Light::Resize(outputWidth_, outputHeight_);
}

void QN_2D_Light::PushViewSize(const RenderTargetPair& target, int mode) {
  // A single saved mode serves every level. A second push overwrites it, and each pop refits in
  // the last value saved.
  savedViewSizeMode_ = ScreenLayout::Instance().Mode();
  sizeStack_.emplace_back(outputWidth_, outputHeight_);
  outputWidth_ = target.Width();
  outputHeight_ = target.Height();
  FitOutput(mode, true);
}

void QN_2D_Light::PopViewSize() {
  // A pop without a matching push is ignored.
  if (sizeStack_.empty()) return;
  std::tie(outputWidth_, outputHeight_) = sizeStack_.back();
  sizeStack_.pop_back();
  FitOutput(savedViewSizeMode_, false);
}

void QN_2D_Light::FrameMove(double t) { camera.FrameMove(t); }

void QN_2D_Light::SetPlayedTime(double seconds) { camera.SetPlayedTime(seconds); }

bool QN_2D_Light::StartCameraDrift() { return camera.StartDrift(); }

bool QN_2D_Light::IsCameraDrifting() { return camera.mode.Value() == QNM_Camera::kDrifting; }

void QN_2D_Light::ReloadPicture() {
  pictureQuad_.LoadFromLink(picture.Key());
  // Refits and republishes, because the new picture's size changes the fit.
  Resize(outputWidth_, outputHeight_);
}

// Embedded bytes become a picture of the document when there is one, so that
// the light's key names them and a save keeps them.
void QN_2D_Light::SetPicture(const ResourceFileLink& record) {
  QN_DocResManager* manager = CurrentDocResManager();
  // There are three cases. Bytes with a document become a document image whose key the light
  // stores. Bytes without a document load straight into the quad and leave the key unchanged. With
  // no bytes, the named file or resource is used, and a record that names neither keeps the
  // current picture.
  if (record.blob.Size() > 0 && manager) {
    picture.AssignKey(MakeImageLinkFromRecord(record, *manager).Key());
    pictureQuad_.LoadFromLink(picture.Key());
  } else if (record.blob.Size() > 0) {
    pictureQuad_.LoadFromEmbedded(record);
  } else if (const auto key = NamedPictureKey(record)) {
    picture.AssignKey(*key);
    pictureQuad_.LoadFromLink(picture.Key());
  }
  // Refits in every case, even when nothing new was loaded.
  Resize(outputWidth_, outputHeight_);
}

std::unique_ptr<QN_2D_Light> CreateDefault2DLight(const ResourceFileLink& record) {
  auto light = std::make_unique<QN_2D_Light>();
  const bool embedded = record.blob.Size() > 0;
  // A named key is assigned before CreateDeviceObjects, which loads picture.Key(). A record naming
  // nothing keeps the default stock key. Embedded bytes are applied afterwards, once the quad's
  // buffer exists.
  if (const auto key = NamedPictureKey(record); key && !embedded) light->picture.AssignKey(*key);
  light->CreateDeviceObjects();
  if (embedded) light->SetPicture(record);
  return light;
}

std::unique_ptr<QN_2D_Light> CreateDefault2DLight(const qn_string& path) {
  ResourceFileLink record;
  record.blob = QN_FileLink(path);
  return CreateDefault2DLight(record);
}

void QN_2D_Light::CopySettingsFrom(QN_2D_Light& other) {
  // Only the key and the output size are taken; the other light's camera is not copied.
  picture.AssignKey(other.picture);
  outputWidth_ = other.outputWidth_;
  outputHeight_ = other.outputHeight_;
  ReloadPicture();
  // Reset reapplies the fixed device states and recreates the pair at the back buffer's size.
  ResetDeviceObjects();
}

// --- render to texture ---------------------------------------------------------

void QN_2D_Light::BeginRenderToTexture() {
  // The layout's mode is saved so that EndRenderToTexture can return to it after the
  // kRenderTargetStretch fit.
  savedPositionMode_ = ScreenLayout::Instance().Mode();
  // The pair keeps its textures from frame to frame: each frame's chain starts
  // from a cleared one, whatever the background then draws.
  if (targetPair_.Begin()) ClearTarget(kOpaqueBlack);
  // While the pair is the target, the picture is fitted in kRenderTargetStretch mode.
  FitOutput(kRenderTargetStretch, false);
}

RenderTargetPair& QN_2D_Light::EndRenderToTexture(bool clear) {
  FitOutput(savedPositionMode_, false);
  targetPair_.End();
  // When clear is set, the restored target is wiped to opaque black after the pair ends.
  if (clear) ClearTarget(kOpaqueBlack);
  return targetPair_;
}

// Nothing in this file fills sceneTexture_, and LostDeviceObjects only resets it.
bool QN_2D_Light::NeedsSceneTexture() { return false; }

// --- editor hooks ----------------------------------------------------------------

HWND QN_2D_Light::ShowPropertyPage(int /*value*/, int /*x*/, int /*y*/) { return nullptr; }
QN_MouseHandler* QN_2D_Light::GetMouseHandler(POINT /*point*/) { return nullptr; }
bool QN_2D_Light::HasPropertyPage() { return false; }
// Scene objects get mouse input before the light, which has no handler of its own here.
bool QN_2D_Light::ObjectsTakeMouseFirst() { return true; }

ENGINE_READER_ANCHOR(QN_2D_Light)
