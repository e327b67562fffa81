/*
 * QN_3D_Obj_Ctrl writes a 3D object's count, size, texture link and mesh link ahead of its base
 * view record, and makes a QN_3DObjArray as its runtime object. The array keeps a clone of the
 * constructor and builds the meshes once. A binder on the clone's count then creates instance
 * frame trees, or deletes them oldest first, and after each change the clone attaches the
 * instances to the meshes. Update advances the clone's clock and then each instance's transforms;
 * Render draws each mesh's instances.
 */
#include "QN_3D_Obj_Ctrl.h"

#include <algorithm>
#include <utility>

#include "MeshInstances.h"
#include "core/NestedRecord.h"
#include "core/ObjectRecord.h"
#include "render/QN_ABRender.h"
#include "render/QuadOps.h"

QN_3D_Obj_Ctrl::QN_3D_Obj_Ctrl() = default;

QN_3D_Obj_Ctrl::QN_3D_Obj_Ctrl(const QN_3D_Obj_Ctrl& other)
    : QN_ViewObjCtrl(other),
      count(other.count.Value()),
      size(other.size.Value()),
      textureLink(other.textureLink),
      meshLink(other.meshLink) {}

void QN_3D_Obj_Ctrl::Write(QN_IOF_Virtual& stream) const {
  // The field order must match ReadBaseRecord: count, size, texture link, mesh link, then the base
  // record.
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteUInt(count.Value());
  stream.WriteUInt(size.Value());
  textureLink.Write(stream);
  meshLink.Write(stream);
  QN_ViewObjCtrl::Write(stream);
}

void QN_3D_Obj_Ctrl::ReadBaseRecord(QN_IOF_Virtual& stream, QN_3D_Obj_Ctrl& object) {
  ReadNestedRecordHeader(stream, kTag, kVersion);
  // A count or size outside kCountRange or kSizeRange is held to that range, and both are stored
  // without notifying.
  object.count.StoreQuietly(ReadHeldUInt(stream, kCountRange));
  object.size.StoreQuietly(ReadHeldUInt(stream, kSizeRange));
  object.textureLink.Read(stream);
  object.meshLink.Read(stream);
  QN_ViewObjCtrl::ReadBaseRecord(stream, object);
}

QN_ABObj* QN_3D_Obj_Ctrl::CreateRuntimeObject() { return new QN_3DObjArray(Clone()); }

void QN_3D_Obj_Ctrl::AttachInstances(const InstanceList& /*instances*/, MeshVector& /*meshes*/) {}

QN_3DObjArray::QN_3DObjArray(std::unique_ptr<QN_3D_Obj_Ctrl> owner)
    : QN_ABObj(std::move(owner)), object_(static_cast<QN_3D_Obj_Ctrl*>(Owner())) {
  // The clock is reset and the meshes are built before the binder is made, so that any call of
  // SetInstanceCount finds the meshes in place.
  object_->ResetClock();
  object_->BuildMeshes(meshes_);
  QN_FunLightCtrl<unsigned int, QN_3DObjArray>::Create(binders_, &QN_3DObjArray::SetInstanceCount, object_->count);
}

QN_3DObjArray::~QN_3DObjArray() {
  // The mesh node lists are cleared before the trees are deleted, so that no mesh holds a freed
  // node.
  for (InstancedMesh& mesh : meshes_) mesh.nodes.clear();
  for (QN_Frame* instance : instances_) DeleteFrameTree(instance);
}

void QN_3DObjArray::SetInstanceCount(unsigned int count) {
  // Counts above kMaxInstances are capped at kMaxInstances.
  count = std::min(count, QN_3D_Obj_Ctrl::kMaxInstances);
  while (instances_.size() < count) instances_.push_back(object_->CreateInstance());
  // Shrinking removes from the front, where the oldest instances are: going from 5 to 3 deletes
  // the first two made.
  while (instances_.size() > count) {
    QN_Frame* oldest = instances_.front();
    instances_.pop_front();
    // No mesh may keep a node of the instance past this point.
    for (InstancedMesh& mesh : meshes_) mesh.nodes.clear();
    DeleteFrameTree(oldest);
  }
  // AttachInstances gets the whole list after every call, including one where the count did not
  // change.
  object_->AttachInstances(instances_, meshes_);
}

void QN_3DObjArray::Render(QN_ABRender* renderer) {
  if (!renderer) return;
  for (InstancedMesh& mesh : meshes_) renderer->DrawMeshInstances(mesh);
}

void QN_3DObjArray::DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) {
  if (!renderer) return;
  ScreenQuad quad;
  object_->GetScreenQuad(quad);
  // The handle quad is filled with its colour on first use and only repositioned after that.
  const bool placed = handleQuad_.vertexBuffer ? SetColorQuadPositions(handleQuad_, quad)
                                               : FillColorQuad(handleQuad_, kHandleQuadColour, quad);
  // Nothing is drawn when the quad could not be filled or placed.
  if (!placed) return;
  renderer->DrawEditHandles(handleQuad_, object_->GetEditHandleMode() != 0, handlesOnly);
}

void QN_3DObjArray::Update(double t) {
  object_->AdvanceClock(t);
  for (QN_Frame* instance : instances_) instance->UpdateTransforms(nullptr);
}

bool QN_3DObjArray::HitTest(const POINT* point, int /*unused*/) {
  // A null point never hits.
  return point && object_->HitTest(static_cast<float>(point->x), static_cast<float>(point->y));
}
