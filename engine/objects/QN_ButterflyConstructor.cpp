/*
 * Builds butterflies for the 3D object runtime. Each instance is a half-size root turned 90
 * degrees about Y and driven by an AC_Butterfly, with two child wing nodes scaled by wingScale and
 * each driven by its own AC_ButterflyWing. BuildMeshes loads a body mesh and a blended wing mesh,
 * and AttachInstances feeds the roots to the first and their children to the second. The record
 * stores the body links, two settings and, from version 2, the wing scale, ahead of the base
 * record.
 */
#include "QN_ButterflyConstructor.h"

#include "AC_Butterfly.h"
#include "EffectFields.h"
#include "MeshInstances.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "core/ResourceLibrary.h"

static IOF_Virtual_ReaderT<QN_ButterflyConstructor> g_QN_ButterflyConstructorReader(L"QN_ButterflyConstructor");

namespace {

// Stock library items for the body picture, body mesh and wing mesh, loaded by key from
// kStockLibrary.
constexpr int kBodyPicture = 6;
constexpr int kBodyMesh = 68;
constexpr int kWingMesh = 69;

}  // namespace

QN_ButterflyConstructor::QN_ButterflyConstructor()
    : bodyTextureLink(kBodyPicture, kStockLibrary), bodyMeshLink(kBodyMesh, kStockLibrary) {
  // The base mesh link holds the wing mesh, which BuildMeshes pairs with the base picture link.
  meshLink.AssignKey(KeyFromModule(kWingMesh, kStockLibrary));
  size.StoreQuietly(100);
  movementBounds = true;
}

QN_ButterflyConstructor::QN_ButterflyConstructor(const QN_ButterflyConstructor& other)
    : QN_3D_Obj_Ctrl(other),
      bodyTextureLink(other.bodyTextureLink),
      bodyMeshLink(other.bodyMeshLink),
      setting1(other.setting1),
      setting2(other.setting2),
      wingScale(other.wingScale) {}

void QN_ButterflyConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  bodyTextureLink.Write(stream);
  bodyMeshLink.Write(stream);
  stream.WriteUInt(setting1.Value());
  stream.WriteUInt(setting2.Value());
  stream.WriteFloat(wingScale);
  QN_3D_Obj_Ctrl::Write(stream);
}

void QN_ButterflyConstructor::ReadFields(QN_IOF_Virtual& stream, QN_ButterflyConstructor& object, int version) {
  CheckRecordVersion(stream, version, kVersion);
  object.bodyTextureLink.Read(stream);
  object.bodyMeshLink.Read(stream);
  unsigned int value = 0;
  stream.ReadUInt(value);
  object.setting1.SetValue(value, nullptr);
  stream.ReadUInt(value);
  object.setting2.SetValue(value, nullptr);
  // Version 1 records carry no wing scale, so the field keeps the value it already had.
  if (version >= 2) ReadHeldFloat(stream, object.wingScale, kWingScaleRange, kDefaultWingScale);
  QN_3D_Obj_Ctrl::ReadBaseRecord(stream, object);
}

void QN_ButterflyConstructor::BuildMeshes(MeshVector& meshes) {
  meshes.clear();
  meshes.resize(2);
  LoadInstancedMesh(meshes[0], bodyTextureLink, bodyMeshLink);
  LoadInstancedMesh(meshes[1], textureLink, meshLink);
  meshes[1].blend = true;
}

void QN_ButterflyConstructor::AttachInstances(const InstanceList& instances, MeshVector& meshes) {
  // With fewer than two meshes nothing is attached.
  if (meshes.size() < 2) return;
  meshes[0].nodes.clear();
  meshes[1].nodes.clear();
  for (QN_Frame* root : instances) {
    meshes[0].nodes.push_back(root);
    for (QN_Frame* wing : root->children) meshes[1].nodes.push_back(wing);
  }
}

QN_Frame* QN_ButterflyConstructor::CreateInstance() {
  auto* root = new QN_Frame;
  D3DXMATRIX scaling, turn;
  // In row-vector order the root is halved first, then turned a quarter turn about Y.
  D3DXMatrixScaling(&scaling, 0.5f, 0.5f, 0.5f);
  D3DXMatrixRotationY(&turn, DegreesToRadians(90));
  root->local = scaling * turn;
  auto* wing1 = new AC_ButterflyWing;
  auto* wing2 = new AC_ButterflyWing;
  for (AC_ButterflyWing* wing : {wing1, wing2}) {
    auto* node = new QN_Frame;
    D3DXMatrixScaling(&node->local, wingScale, wingScale, wingScale);
    node->SetMotionController(wing);
    root->children.push_back(node);
  }
  // The flight controller is given references to both wing controllers made above.
  root->SetMotionController(new AC_Butterfly(*this, *wing1, *wing2));
  return root;
}

std::unique_ptr<QN_3D_Obj_Ctrl> QN_ButterflyConstructor::Clone() const {
  return std::make_unique<QN_ButterflyConstructor>(*this);
}

ENGINE_READER_ANCHOR(QN_ButterflyConstructor)
