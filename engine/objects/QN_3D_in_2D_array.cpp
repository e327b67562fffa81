/*
 * Reads, writes and edits the array's record, and runs the array as one instanced mesh whose child
 * frames are the copies. The constructor clone keeps a pointer to its live runtime object, so the
 * editor's count setter can resize the copies at once. The runtime object loads the texture and
 * mesh from the current document's cache when there is one, then builds the copies. Each copy gets
 * its own leaf-fall controller over the clone's shared animation parameters, and Update sets the
 * shared time before the whole mesh moves.
 */
#include "QN_3D_in_2D_array.h"

#include <algorithm>
#include <utility>

#include "EffectFields.h"
#include "MeshInstances.h"
#include "core/ObjectRecord.h"
#include "core/QN_DocResManager.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"
#include "render/QN_ABRender.h"

static IOF_Virtual_ReaderT<QN_3D_in_2D_array_Constructor> g_QN_3D_in_2D_array_ConstructorReader(
    L"QN_3D_in_2D_array_Constructor");

// The runtime pointer is copied as well, but a runtime object built over the copy points it at
// itself in its own constructor.
QN_3D_in_2D_array_Constructor::QN_3D_in_2D_array_Constructor(const QN_3D_in_2D_array_Constructor& other)
    : QN_ABObj_Constructor(other),
      runtime(other.runtime),
      meshRecord(other.meshRecord),
      textureRecord(other.textureRecord),
      count(other.count.Value()),
      anim(other.anim) {}

// Fields go in the order ReadArrayFields reads them; the base record comes last and writes the
// name a second time.
void QN_3D_in_2D_array_Constructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  stream.WriteString(name);
  stream.WriteUInt(count.Value());
  meshRecord.Write(stream);
  textureRecord.Write(stream);
  stream.WriteUInt(anim.size.Value());
  stream.WriteUInt(anim.speed.Value());
  stream.WriteUInt(anim.sway.Value());
  stream.WriteUInt(anim.changeRate.Value());
  stream.WriteUInt(anim.spin.Value());
  stream.WriteUInt(anim.directionDeg);
  QN_ABObj_Constructor::Write(stream);
}

void QN_3D_in_2D_array_Constructor::ReadFields(QN_IOF_Virtual& stream, QN_3D_in_2D_array_Constructor& object,
                                               int version) {
  CheckRecordVersion(stream, version, kVersion);
  // The array's own fields come before the nested base record, mirroring Write.
  ReadArrayFields(stream, object);
  QN_ABObj_Constructor::ReadBaseRecord(stream, object);
}

void QN_3D_in_2D_array_Constructor::ReadArrayFields(QN_IOF_Virtual& stream, QN_3D_in_2D_array_Constructor& object) {
  stream.ReadString(object.name);
  // The stored count is held to 0..100.
  object.count.StoreQuietly(ReadHeldUInt(stream, kCountRange));
  stream.ReadFileLink(object.meshRecord);
  stream.ReadFileLink(object.textureRecord);
  ArrayAnimParams& anim = object.anim;
  anim.size.StoreQuietly(ReadHeldUInt(stream, kSizeRange));
  // Speed, sway, change rate and spin are each held to the percentage range, in the order Write
  // uses.
  for (MediaParamT<unsigned int>* param : {&anim.speed, &anim.sway, &anim.changeRate, &anim.spin})
    param->StoreQuietly(ReadHeldUInt(stream, kPercentRange));
  anim.directionDeg = ReadWrappedDegrees(stream);
  // Seeding the animation parameters from the direction, as SetDirection does, makes a read object
  // start like an edited one.
  anim.InitAnimParams(static_cast<float>(anim.directionDeg));
}

QN_ABObj* QN_3D_in_2D_array_Constructor::CreateRuntimeObject() {
  // The runtime object owns a copy of this constructor, so it is that copy's runtime pointer that
  // gets set, not this object's.
  return new QN_3D_in_2D_array(std::make_unique<QN_3D_in_2D_array_Constructor>(*this));
}

void QN_3D_in_2D_array_Constructor::SetCount(unsigned int value) {
  // A value outside 1..100 leaves the count unchanged; for example, 0 or 101 is ignored.
  if (value < kMinCount || value > kMaxCount) return;
  count.StoreQuietly(value);
  // Only a live runtime object is resized; without one, the new count takes effect when one is
  // made.
  if (runtime) runtime->ResizeCopies();
}

void QN_3D_in_2D_array_Constructor::SetSize(unsigned int value) { anim.size.StoreQuietly(value); }

void QN_3D_in_2D_array_Constructor::SetDirection(unsigned int degrees) {
  anim.directionDeg = degrees;
  anim.InitAnimParams(static_cast<float>(degrees));
}

void QN_3D_in_2D_array_Constructor::SetSpeed(unsigned int value) { anim.speed.StoreQuietly(value); }
void QN_3D_in_2D_array_Constructor::SetSway(unsigned int value) { anim.sway.StoreQuietly(value); }
void QN_3D_in_2D_array_Constructor::SetChangeRate(unsigned int value) { anim.changeRate.StoreQuietly(value); }
void QN_3D_in_2D_array_Constructor::SetSpin(unsigned int value) { anim.spin.StoreQuietly(value); }

QN_3D_in_2D_array::QN_3D_in_2D_array(std::unique_ptr<QN_3D_in_2D_array_Constructor> owner)
    : QN_ABObj(std::move(owner)), object_(static_cast<QN_3D_in_2D_array_Constructor*>(Owner())) {
  // This is set first, so that SetCount on the clone reaches this object.
  object_->runtime = this;
  mesh_.blend = true;
  // Without a current document the mesh gets an empty entry and no texture; the copies are still
  // made.
  if (QN_DocResManager* manager = CurrentDocResManager()) {
    mesh_.texture = object_->textureRecord.GetTexture(manager->Cache()).texture;
    InstallMeshEntry(mesh_, object_->meshRecord.GetMesh(manager->Cache()));
  } else {
    InstallMeshEntry(mesh_, MeshEntry{});
  }
  ResizeCopies();
}

QN_3D_in_2D_array::~QN_3D_in_2D_array() {
  while (!mesh_.children.empty()) RemoveOldestCopy();
  // The pointer is cleared only while it still names this object, so a newer runtime object's link
  // is left alone.
  if (object_->runtime == this) object_->runtime = nullptr;
}

void QN_3D_in_2D_array::ResizeCopies() {
  // No more than kMaxCount copies are made, whatever the count holds.
  const std::size_t wanted = std::min(object_->count.Value(), QN_3D_in_2D_array_Constructor::kMaxCount);
  // The centre is taken once, and each new copy is translated by its negative, so the mesh turns
  // about its own centre.
  const D3DXVECTOR3 centre = MeshCentre(mesh_);
  while (mesh_.children.size() < wanted) {
    auto* copy = new QN_Frame;
    CopyMeshBounds(mesh_, *copy);
    copy->SetMotionController(new QN_LeafFallAnim(object_->anim));
    D3DXMatrixTranslation(&copy->local, -centre.x, -centre.y, -centre.z);
    mesh_.children.push_back(copy);
  }
  while (mesh_.children.size() > wanted) RemoveOldestCopy();
  // The node list is rebuilt whole, so it matches the child list in the same order.
  mesh_.nodes.assign(mesh_.children.begin(), mesh_.children.end());
}

void QN_3D_in_2D_array::RemoveOldestCopy() {
  QN_Frame* oldest = mesh_.children.front();
  mesh_.children.pop_front();
  std::erase(mesh_.nodes, oldest);
  delete oldest;
}

void QN_3D_in_2D_array::Render(QN_ABRender* renderer) {
  if (renderer) renderer->DrawDoubleSided(mesh_);
}

void QN_3D_in_2D_array::SetPlayedTime(double seconds) {
  // The base passes the time to the owner clone; then each copy whose controller is a leaf-fall
  // animation is advanced, and other controllers are skipped.
  QN_ABObj::SetPlayedTime(seconds);
  for (QN_Frame* copy : mesh_.children)
    if (auto* leaf = dynamic_cast<QN_LeafFallAnim*>(copy->MotionController())) leaf->SetPlayedTime(seconds);
}

void QN_3D_in_2D_array::Update(double t) {
  // The shared time is set before the transforms are updated, so every copy moves from the same t.
  QN_SreamAnim::SetSharedTime(t);
  mesh_.UpdateTransforms(nullptr);
}

ENGINE_READER_ANCHOR(QN_3D_in_2D_array_Constructor)
