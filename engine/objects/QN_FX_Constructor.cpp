/*
 * Holds the shared state of the full-screen effects and draws them. Construction makes a fresh
 * mask key, and CreateRuntimeObject wraps a clone in a QN_BrushObj, which gives that clone the
 * document's mask for its key and lets it load its effect. Each class then uploads its own
 * parameters in Render and ends with DrawFullScreen, which checks every input, picks "Main" or
 * "MainFX" and draws the renderer's picture quad. Writing first stores the mask in the document
 * under the key, then writes the record.
 */
#include "QN_FX_Constructor.h"

#include <objbase.h>

#include <utility>

#include "EffectFields.h"
#include "core/DocEffects.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "render/QN_ABRender.h"
#include "render/TextureUtils.h"

namespace {

MaskKey NewMaskKey() {
  MaskKey key;
  // A failed CoCreateGuid leaves the id value-initialized rather than holding whatever the call
  // wrote; the flag is set either way.
  if (FAILED(CoCreateGuid(&key.id))) key.id = GUID{};
  key.flag = true;
  return key;
}

// The mask as the document keeps it: an A8 copy at the side of the mask
// painter's targets becomes the key's edit texture, and its picture the key's
// entry in the mask table that is saved with the project.
void StoreMaskInDocument(const MaskKey& key, IDirect3DTexture9* mask) {
  QN_DocResManager* manager = CurrentDocResManager();
  // The key is noted as in use even when no mask texture exists, so the document still keeps the
  // key; the copy and store happen only with both a manager and a mask.
  if (manager) manager->NoteMaskInUse(key);
  if (!manager || !mask) return;
  const std::uint32_t side = QN_DocResManager::kEditTargetSide;
  ComRef<IDirect3DTexture9> copy = CopySurfaceToNewTexture(mask, side, side, D3DFMT_A8, D3DPOOL_MANAGED);
  // If the copy cannot be made, the document's stored picture for the key is left as it was.
  if (!copy) return;
  manager->SetEditTexture(key, std::move(copy));
  manager->StoreEditedTexture(key);
}

// Parameters that a source does not declare are left out: SetX then fails
// without effect, so no check is needed before each upload.
void UploadShared(ID3DXEffect* effect, float width, float height, float s, IDirect3DTexture9* mask,
                  IDirect3DTexture9* background) {
  // With a 1920 x 1080 picture and UI scale 50 (s = 1.0), Scale is (1.778, 1.0); at UI 100 (s =
  // 2.0) it becomes (0.889, 0.5).
  const float scaleValue[2] = {(width / height) / s, 1.0f / s};
  effect->SetFloatArray("Scale", scaleValue, 2);
  effect->SetTexture("Mask", mask);
  effect->SetTexture("Background", background);
}

}  // namespace

QN_FX_Constructor::QN_FX_Constructor() : maskKey(NewMaskKey()) {}

void QN_FX_Constructor::Write(QN_IOF_Virtual& stream) const {
  // Runs before the header, so the mask picture is in the document's table by the time the key
  // that names it is written.
  StoreMaskInDocument(maskKey, GetMaskTexture());
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteUInt(speed.Value());
  stream.WriteULong(static_cast<unsigned long>(useBackground.Value()));
  WriteMaskKey(stream, maskKey);
  effectLink.Write(stream);
  stream.WriteUInt(scale.Value());
  QN_ABObj_Constructor::Write(stream);
}

void QN_FX_Constructor::ReadBaseRecord(QN_IOF_Virtual& stream, QN_FX_Constructor& fx) {
  const int version = ReadNestedRecordHeader(stream, kTag, kVersion);
  ReadScaled(stream, fx.speed, kSpeedRange);
  ReadFlag(stream, fx.useBackground);
  fx.maskKey = ReadMaskKey(stream);
  fx.effectLink.Read(stream);
  // A version 1 record has no scale, so the object keeps its default of UI 50.
  if (version >= 2) ReadScaled(stream, fx.scale, kScaleRange);
  QN_ABObj_Constructor::ReadBaseRecord(stream, fx);
}

void QN_FX_Constructor::UseLibraryEffect(int resourceId) {
  effectLink.AssignKey(KeyFromModule(resourceId, kEffectLibrary));
}

QN_ABObj* QN_FX_Constructor::CreateRuntimeObject() { return new QN_BrushObj(Clone()); }

void QN_FX_Constructor::RenewIdentity() {
  // Dropping the texture as well as the key keeps the new object from drawing with the template's
  // mask until it acquires its own.
  maskTexture.Reset();
  maskKey = NewMaskKey();
}

void QN_FX_Constructor::AcquireResources(IDirect3DTexture9* documentMask) {
  QN_DocResManager* manager = CurrentDocResManager();
  // The same lookup as the particle layer: no current document leaves no effect, and drawing then
  // returns at once.
  effect = manager ? LoadEffectFromModule(*manager, effectLink) : ComRef<ID3DXEffect>();
  SetMaskTexture(documentMask);
}

void QN_FX_Constructor::DrawEditHandles(QN_ABRender* /*renderer*/) {}

IDirect3DTexture9* QN_FX_Constructor::GetMaskTexture() const { return maskTexture.Get(); }

void QN_FX_Constructor::Update(double t) { speed.Tick(t); }

void QN_FX_Constructor::SetMaskTexture(IDirect3DTexture9* texture) {
  // Share takes its own reference, so the caller's texture may be released independently.
  maskTexture = ComRef<IDirect3DTexture9>::Share(texture);
}

void QN_FX_Constructor::DrawFullScreen(QN_ABRender* renderer) {
  if (!renderer || !effect) return;
  const float width = static_cast<float>(renderer->GetPictureWidth());
  const float height = static_cast<float>(renderer->GetPictureHeight());
  const float s = scale.Scaled();
  // Written as negated comparisons so that a NaN width, height or scale also stops drawing, not
  // just zero or negative values.
  if (!(width > 0) || !(height > 0) || !(s > 0)) return;
  const bool wholeScene = useBackground.Value() != 0;
  IDirect3DTexture9* background = renderer->GetSceneTexture().Get();
  // "MainFX" samples the scene drawn so far, so without a scene texture nothing is drawn rather
  // than reading an unset texture.
  if (wholeScene && !background) return;
  PictureQuad& quad = renderer->GetPictureQuad();
  if (!quad.vertexBuffer) return;
  const D3DXHANDLE technique = effect->GetTechniqueByName(wholeScene ? "MainFX" : "Main");
  if (!technique || FAILED(effect->SetTechnique(technique))) return;
  // The shared parameters go up after the technique is set and just before the draw, after each
  // class's own uploads in Render.
  UploadShared(effect.Get(), width, height, s, GetMaskTexture(), background);
  renderer->DrawMeshWithEffect(quad, effect.Get());
}

// The base takes ownership first, so the typed pointer refers to what it owns.
QN_BrushObj::QN_BrushObj(std::unique_ptr<QN_FX_Constructor> fx)
    : QN_ABObj(std::move(fx)), fx_(static_cast<QN_FX_Constructor*>(Owner())) {
  QN_DocResManager* manager = CurrentDocResManager();
  // The document's edit texture for this object's key becomes its mask; with no current document
  // the clone gets no mask.
  fx_->AcquireResources(manager ? manager->GetEditTexture(fx_->maskKey) : nullptr);
}

void QN_BrushObj::Render(QN_ABRender* renderer) { fx_->Render(renderer); }
void QN_BrushObj::DrawEditHandles(QN_ABRender* renderer, bool /*handlesOnly*/) { fx_->DrawEditHandles(renderer); }
void QN_BrushObj::Update(double t) { fx_->Update(t); }
void QN_BrushObj::SyncLayout() {}
bool QN_BrushObj::NeedsSceneTexture() { return fx_->useBackground.Value() != 0; }
