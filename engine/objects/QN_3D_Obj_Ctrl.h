// 3D mesh objects: copies (instances) of a small tree of QN_Frame nodes, each
// node drawn by one or more textured library meshes, inside the object's
// region of the picture. QN_3D_Obj_Ctrl is the editable base of the concrete
// objects (butterflies, clock); QN_3DObjArray is their runtime object.
//
// Record "QN_3D_Obj_Ctrl", version 1: uint count; uint size; the picture
// link's key and the mesh link's key (string name, int64 stamp each; writing
// registers their data with the current document); then the "QN_ViewObjCtrl"
// record.
//
// The reader holds the count and size to the main page's ranges, and the
// runtime object keeps at most kMaxInstances instances.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "QN_ViewObjCtrl.h"
#include "core/MediaParamT.h"
#include "core/ParamBinders.h"
#include "core/QN_FileLink3.h"
#include "core/QN_ImageFileLink.h"
#include "render/InstancedMesh.h"
#include "render/QN_Frame.h"
#include "render/QN_SimpleMesh.h"

using MeshVector = std::vector<InstancedMesh>;
using InstanceList = std::list<QN_Frame*>;

class QN_3D_Obj_Ctrl : public QN_ViewObjCtrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_3D_Obj_Ctrl";
  static constexpr unsigned int kMaxInstances = 100;
  // What the main page offers: the count, and the size in picture pixels.
  static constexpr StoredRange<unsigned int> kCountRange{0, kMaxInstances};
  static constexpr StoredRange<unsigned int> kSizeRange{0, 10000};

  MediaParamT<unsigned int> count{1};
  MediaParamT<unsigned int> size{50};
  QN_ImageFileLink textureLink;
  QN_MeshFile meshLink;

  QN_3D_Obj_Ctrl();
  QN_3D_Obj_Ctrl(const QN_3D_Obj_Ctrl& other);
  QN_3D_Obj_Ctrl& operator=(const QN_3D_Obj_Ctrl&) = delete;

  void Write(QN_IOF_Virtual& stream) const override;
  // A QN_3DObjArray over a clone.
  QN_ABObj* CreateRuntimeObject() override;

  // Fills the vector with the object's meshes.
  virtual void BuildMeshes(MeshVector& meshes) = 0;
  // Rebuilds every mesh's node list from the instances.
  virtual void AttachInstances(const InstanceList& instances, MeshVector& meshes);
  // A new instance root with its children and controllers (owned by the caller).
  virtual QN_Frame* CreateInstance() = 0;
  // The corner mode of the edit handles.
  virtual int GetEditHandleMode() const { return 0; }
  virtual std::unique_ptr<QN_3D_Obj_Ctrl> Clone() const = 0;

  // Reads a nested "QN_3D_Obj_Ctrl" record (tag checked).
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_3D_Obj_Ctrl& object);
};

class QN_3DObjArray : public QN_ABObj {
 public:
  static constexpr D3DCOLOR kHandleQuadColour = 0x88000000u;

  explicit QN_3DObjArray(std::unique_ptr<QN_3D_Obj_Ctrl> owner);
  ~QN_3DObjArray() override;

  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) override;
  void Update(double t) override;
  void SyncLayout() override {}
  bool HitTest(const POINT* point, int unused) override;

  const InstanceList& Instances() const { return instances_; }
  MeshVector& Meshes() { return meshes_; }

 private:
  // Appends or removes (oldest first) instances to match the owner's count,
  // then lets the owner attach them to the meshes.
  void SetInstanceCount(unsigned int count);

  QN_3D_Obj_Ctrl* object_;
  InstanceList instances_;
  MeshVector meshes_;
  QN_SimpleMesh<DX_V::PC> handleQuad_;
  // Declared last, so it leaves the count first when the object goes.
  OwnedObjectList<QN_3DObjArray> binders_{this};
};
