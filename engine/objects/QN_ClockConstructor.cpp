/*
 * Builds an analogue clock for the 3D object runtime: each instance is a root face node with two
 * hand children driven by AC_ClockArrow. BuildMeshes draws the roots with the face picture and the
 * hands with the hands picture, both on the one clock mesh. The square rect is set around the
 * picture's centre at construction and again before the first runtime object of an unplaced clock.
 * A binder made in both constructors ties ReloadFaceTexture to textureLink, and BuildMeshes
 * remembers the mesh vector that the reload writes to.
 */
#include "QN_ClockConstructor.h"

#include "ClockControllers.h"
#include "EffectFields.h"
#include "FirstFrameTexture.h"
#include "MeshInstances.h"
#include "core/EngineMath.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceLibrary.h"

static IOF_Virtual_ReaderT<QN_ClockConstructor> g_QN_ClockConstructorReader(L"QN_ClockConstructor");

namespace {

// Stock library items for the clock mesh, face picture and hands picture.
constexpr int kClockMesh = 70;
constexpr int kFacePicture = 71;
constexpr int kHandsPicture = 72;

QN_Frame* NewNode(const D3DXMATRIX& local, QN_AnimationBase* controller) {
  auto* node = new QN_Frame;
  node->local = local;
  node->SetMotionController(controller);
  return node;
}

}  // namespace

QN_ClockConstructor::QN_ClockConstructor() : handsTextureLink(kHandsPicture, kStockLibrary) {
  meshLink.AssignKey(KeyFromModule(kClockMesh, kStockLibrary));
  textureLink.AssignKey(KeyFromModule(kFacePicture, kStockLibrary));
  size.StoreQuietly(400);
  CentreInPicture();
  QN_FunLightCtrl2<QN_ClockConstructor>::Create(binders_, &QN_ClockConstructor::ReloadFaceTexture, textureLink);
}

QN_ClockConstructor::QN_ClockConstructor(const QN_ClockConstructor& other)
    : QN_3D_Obj_Ctrl(other), rect(other.rect), handsTextureLink(other.handsTextureLink) {
  // binders_ is not copied, so the copy makes its own binder bound to itself.
  QN_FunLightCtrl2<QN_ClockConstructor>::Create(binders_, &QN_ClockConstructor::ReloadFaceTexture, textureLink);
}

void QN_ClockConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  rect.Write(stream);
  handsTextureLink.Write(stream);
  QN_3D_Obj_Ctrl::Write(stream);
}

void QN_ClockConstructor::ReadFields(QN_IOF_Virtual& stream, QN_ClockConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  object.rect.Read(stream);
  object.handsTextureLink.Read(stream);
  QN_3D_Obj_Ctrl::ReadBaseRecord(stream, object);
}

QN_ABObj* QN_ClockConstructor::CreateRuntimeObject() {
  if (!positioned) {
    CentreInPicture();
    positioned = true;
  }
  return QN_3D_Obj_Ctrl::CreateRuntimeObject();
}

void QN_ClockConstructor::CentreInPicture() {
  rect.x.StoreQuietly(static_cast<int>(PictureWidth() * 0.5f));
  // The centre is the truncated half picture size: 1920 by 1080 with size 400 gives centre (960,
  // 540), then left 760, right 1160, top 340 and bottom 740.
  rect.y.StoreQuietly(static_cast<int>(PictureHeight() * 0.5f));
  SquareAroundCentre();
}

void QN_ClockConstructor::SquareAroundCentre() {
  const int half = static_cast<int>(size.Value() / 2);
  const int cx = rect.x.Value();
  const int cy = rect.y.Value();
  rect.left.SetValue(cx - half, nullptr);
  rect.right.SetValue(cx + half, nullptr);
  rect.top.SetValue(cy - half, nullptr);
  rect.bottom.SetValue(cy + half, nullptr);
}

void QN_ClockConstructor::GetScreenQuad(ScreenQuad& quad) const {
  quad.SetRect(static_cast<float>(rect.left.Value()), static_cast<float>(rect.top.Value()),
               static_cast<float>(rect.right.Value()), static_cast<float>(rect.bottom.Value()));
}

bool QN_ClockConstructor::HitTest(float x, float y) const { return rect.ContainsScreenPoint(x, y); }

void QN_ClockConstructor::BuildMeshes(MeshVector& meshes) {
  meshes.clear();
  meshes.resize(2);
  LoadInstancedMesh(meshes[0], textureLink, meshLink);
  // Both meshes share the clock mesh and differ only in picture.
  LoadInstancedMesh(meshes[1], handsTextureLink, meshLink);
  meshes[0].blend = true;
  meshes[1].blend = true;
  // Remembered for ReloadFaceTexture; the vector belongs to the runtime.
  meshes_ = &meshes;
}

void QN_ClockConstructor::ReloadFaceTexture() {
  // Does nothing before BuildMeshes; afterwards only the face mesh's texture is replaced.
  if (meshes_ && !meshes_->empty()) (*meshes_)[0].texture = FirstFrameTexture(textureLink);
}

// Both node lists start empty: a hand of a removed instance must not stay
// behind in the hands' list.
void QN_ClockConstructor::AttachInstances(const InstanceList& instances, MeshVector& meshes) {
  // With fewer than two meshes there is nothing to attach to.
  if (meshes.size() < 2) return;
  meshes[0].nodes.clear();
  meshes[1].nodes.clear();
  for (QN_Frame* root : instances) {
    meshes[0].nodes.push_back(root);
    for (QN_Frame* hand : root->children) meshes[1].nodes.push_back(hand);
  }
}

QN_Frame* QN_ClockConstructor::CreateInstance() {
  D3DXMATRIX upright;
  D3DXMatrixRotationX(&upright, DegreesToRadians(90));
  // In row-vector order the root is scaled to 0.01 first, then turned 90 degrees about X.
  QN_Frame* root = NewNode(Scaling(0.01f, 0.01f, 0.01f) * upright, new AC_Static(*this));
  root->children.push_back(
      NewNode(Scaling(0.01f, 1.0f, 0.3f) * Translation(0, 0, 10), new AC_ClockArrow(true)));
  root->children.push_back(
      NewNode(Scaling(0.01f, 1.0f, 0.38f) * Translation(0, 0, 13), new AC_ClockArrow(false)));
  return root;
}

std::unique_ptr<QN_3D_Obj_Ctrl> QN_ClockConstructor::Clone() const {
  return std::make_unique<QN_ClockConstructor>(*this);
}

ENGINE_READER_ANCHOR(QN_ClockConstructor)
