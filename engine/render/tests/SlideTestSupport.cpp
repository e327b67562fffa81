/*
 * Test-only scene objects, and helpers that build slides and serve pictures. TestSceneCtrl holds
 * the record fields and writes and reads them in one fixed order. CreateRuntimeObject hands a copy
 * of it to a new TestSceneObj, which owns that copy. Every Render, Update, SetActive and
 * ResetAnimation call is appended to one process-wide log, and CallsOf filters that log by
 * operation. A render can copy the scene texture over the whole target and then fill a coloured
 * patch, scaled from fractions to the target's pixel size. TestPictures serves textures by key
 * name from a map.
 */
#include "SlideTestSupport.h"

#include <utility>

#include "TestDevice.h"
#include "core/ObjectRecord.h"
#include "core/ReaderRegistry.h"
#include "render/MeshBuffers.h"
#include "render/QuadOps.h"
#include "render/RenderDevice.h"
#include "render/ScreenQuad.h"

namespace {

// Built during static initialisation under the TestSceneCtrl tag, and it lives for the whole run.
IOF_Virtual_ReaderT<TestSceneCtrl> g_TestSceneCtrlReader(TestSceneCtrl::kTag);

// Comes back zero-filled when there is no device or target, so the quads below get zero size.
D3DSURFACE_DESC TargetDesc() {
  D3DSURFACE_DESC desc{};
  if (ComRef<IDirect3DSurface9> target = CurrentRenderTarget()) target->GetDesc(&desc);
  return desc;
}

void DrawSceneCopy(IDirect3DTexture9* scene) {
  const D3DSURFACE_DESC desc = TargetDesc();
  ScreenQuad full;
  full.MakeFullScreen(static_cast<float>(desc.Width), static_cast<float>(desc.Height));
  TexturedQuad<DX_V::RHWPCT> quad;
  // If the quad cannot be set up, nothing is drawn and the texture is not bound.
  if (!SetTexturedQuad(quad, scene, full)) return;
  UseTextureColour();
  g_D3DDevice->SetTexture(0, scene);
  DrawMesh(quad);
}

void DrawPatch(const TestSceneCtrl& ctrl) {
  const D3DSURFACE_DESC desc = TargetDesc();
  const float w = static_cast<float>(desc.Width), h = static_cast<float>(desc.Height);
  ScreenQuad patch;
  patch.Init();
  // Fractions become pixels: left 0.25 on a 64-wide target gives x = 16.
  patch.SetRect(ctrl.left * w, ctrl.top * h, ctrl.right * w, ctrl.bottom * h);
  QN_SimpleMesh<DX_V::RHWPC> quad;
  if (!FillColorQuadRHW(quad, ctrl.colour, patch)) return;
  UseDiffuseColour();
  DrawMesh(quad);
}

}  // namespace

// A function-local static, made on first use and shared by every object and test in the process.
std::vector<SceneCall>& SceneLog() {
  static std::vector<SceneCall> log;
  return log;
}

// Copies the matching calls, keeping their order in the log.
std::vector<SceneCall> CallsOf(const std::string& operation) {
  std::vector<SceneCall> calls;
  for (const SceneCall& call : SceneLog())
    if (call.operation == operation) calls.push_back(call);
  return calls;
}

// The field order here must match ReadFields exactly, because the stream carries no field names.
void TestSceneCtrl::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, 1);
  stream.WriteInt(value);
  stream.WriteUInt(static_cast<unsigned int>(colour));
  stream.WriteBool(needsScene);
  stream.WriteBool(copyScene);
  for (float f : {left, top, right, bottom}) stream.WriteFloat(f);
  QN_ABObj_Constructor::Write(stream);
}

// The version is ignored. Colour goes through an unsigned temporary because the stream reads
// unsigned int.
void TestSceneCtrl::ReadFields(QN_IOF_Virtual& stream, TestSceneCtrl& object, int /*version*/) {
  unsigned int colour = 0;
  stream.ReadInt(object.value);
  stream.ReadUInt(colour);
  object.colour = colour;
  stream.ReadBool(object.needsScene);
  stream.ReadBool(object.copyScene);
  for (float* f : {&object.left, &object.top, &object.right, &object.bottom}) stream.ReadFloat(*f);
  QN_ABObj_Constructor::ReadBaseRecord(stream, object);
}

QN_ABObj* TestSceneCtrl::CreateRuntimeObject() {
  // The runtime object owns its own copy, so the copy raises live by one.
  return new TestSceneObj(std::make_unique<TestSceneCtrl>(*this));
}

void TestSceneCtrl::ResetAnimation() { SceneLog().push_back({name, "ResetAnimation"}); }

// ctrl_ caches the owner that the base keeps, cast back to its known type.
TestSceneObj::TestSceneObj(std::unique_ptr<TestSceneCtrl> owner)
    : QN_ABObj(std::move(owner)), ctrl_(static_cast<TestSceneCtrl*>(Owner())) {}

void TestSceneObj::Render(QN_ABRender* renderer) {
  // A null renderer logs a null scene and skips the copy.
  IDirect3DTexture9* scene = renderer ? renderer->GetSceneTexture().Get() : nullptr;
  SceneLog().push_back({ctrl_->name, "Render", scene, CurrentRenderTarget().Get()});
  if (ctrl_->copyScene && scene) DrawSceneCopy(scene);
  // Only the alpha byte decides: 0x0000FF00 draws no patch, 0xFF00FF00 does.
  if ((ctrl_->colour >> 24) != 0) DrawPatch(*ctrl_);
}

void TestSceneObj::Update(double t) {
  SceneCall call{ctrl_->name, "Update"};
  call.t = t;
  SceneLog().push_back(call);
}

void TestSceneObj::SetActive(bool active) {
  SceneCall call{ctrl_->name, "SetActive"};
  call.on = active;
  SceneLog().push_back(call);
}

// The patch rectangle stays all zero until SetPatch is called.
std::unique_ptr<TestSceneCtrl> MakeSceneCtrl(const qn_string& name, D3DCOLOR colour, bool needsScene, bool copyScene) {
  auto ctrl = std::make_unique<TestSceneCtrl>();
  ctrl->name = name;
  ctrl->colour = colour;
  ctrl->needsScene = needsScene;
  ctrl->copyScene = copyScene;
  return ctrl;
}

void SetPatch(TestSceneCtrl& ctrl, float left, float top, float right, float bottom) {
  ctrl.left = left;
  ctrl.top = top;
  ctrl.right = right;
  ctrl.bottom = bottom;
}

void TestPictures::Add(const qn_string& name, ComRef<IDirect3DTexture9> texture, std::uint32_t w, std::uint32_t h) {
  TextureInfo info;
  info.Set(texture.Get(), w, h);
  // Replaces any earlier picture of the same name.
  pictures_[name] = info;
}

void TestPictures::AddSolid(const qn_string& name, D3DCOLOR colour, std::uint32_t w, std::uint32_t h) {
  Add(name, MakeSolidTexture(w, h, colour), w, h);
}

// Only the key's name is looked up. An unknown name gives a default TextureInfo.
TextureInfo TestPictures::PictureTexture(const ResourceKey& key) {
  const auto found = pictures_.find(key.name);
  return found == pictures_.end() ? TextureInfo{} : found->second;
}

SharedRef<QN_SlideContainer> MakeSlide(const qn_string& picture, unsigned fadeIn, unsigned show, unsigned fadeOut) {
  auto slide = MakeShared<QN_SlideContainer>();
  slide->fadeIn.SetValue(fadeIn, nullptr);
  slide->show.SetValue(show, nullptr);
  slide->fadeOut.SetValue(fadeOut, nullptr);
  slide->light = MakeShared<QN_2D_Light>();
  slide->light->picture.AssignKey(ResourceKey{picture, 0});
  return slide;
}

void AddObject(QN_SlideContainer& slide, std::unique_ptr<TestSceneCtrl> object) {
  // Ownership moves into the slide's object list as the base constructor type.
  slide.objectRecords.emplace_back(std::unique_ptr<QN_ABObj_Constructor>(std::move(object)));
}

void AddSound(QN_SlideContainer& slide, std::unique_ptr<TestSceneCtrl> sound) {
  slide.soundRecords.emplace_back(std::unique_ptr<QN_ABObj_Constructor>(std::move(sound)));
}

ComRef<IDirect3DSurface9> CurrentRenderTarget() {
  ComRef<IDirect3DSurface9> target;
  if (g_D3DDevice) g_D3DDevice->GetRenderTarget(0, target.Put());
  return target;
}

ComRef<IDirect3DSurface9> LevelOf(IDirect3DTexture9* texture) {
  ComRef<IDirect3DSurface9> level;
  if (texture) texture->GetSurfaceLevel(0, level.Put());
  return level;
}
