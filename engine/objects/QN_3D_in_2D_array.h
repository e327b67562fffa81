// 3D-in-2D arrays: many copies of one small textured mesh (a leaf, a petal, a
// flake) drifting across the whole picture, each tumbling and swinging on its
// own (QN_LeafFallAnim.h). The object carries its mesh and picture in its own
// record.
//
// Record "QN_3D_in_2D_array_Constructor", version 1: string name; uint count;
// the mesh's file link record (id, module name, blob); the picture's file
// link record; uint size, speed, sway, change rate, spin, direction (degrees);
// then the "QN_ABObj_Constructor" record (which holds the name again).
//
// The reader holds every number to the range the editor offers; the runtime
// object keeps at most kMaxCount copies.
#pragma once

#include <memory>

#include "QN_ABObj.h"
#include "QN_LeafFallAnim.h"
#include "core/MediaParamT.h"
#include "core/StoredRange.h"
#include "core/QN_FileLink.h"
#include "render/InstancedMesh.h"

class QN_3D_in_2D_array;

class QN_3D_in_2D_array_Constructor : public QN_ABObj_Constructor {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_3D_in_2D_array_Constructor";
  static constexpr unsigned int kMinCount = 1;
  static constexpr unsigned int kMaxCount = 100;
  // The main page's count and size (pixels); its speed, sway, change and
  // spin are percentages.
  static constexpr StoredRange<unsigned int> kCountRange{0, kMaxCount};
  static constexpr StoredRange<unsigned int> kSizeRange{0, 10000};

  // The runtime object made from this object, while it lives (not owned).
  QN_3D_in_2D_array* runtime = nullptr;
  ResourceFileLink meshRecord;
  ResourceFileLink textureRecord;
  MediaParamT<unsigned int> count{0};
  ArrayAnimParams anim;

  QN_3D_in_2D_array_Constructor() = default;
  QN_3D_in_2D_array_Constructor(const QN_3D_in_2D_array_Constructor& other);

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_3D_in_2D_array_Constructor& object, int version);
  // The array's own fields, from its name to its direction, in the order both
  // this record and the older editor's record keep them; each is held to the
  // range the editor offers.
  static void ReadArrayFields(QN_IOF_Virtual& stream, QN_3D_in_2D_array_Constructor& object);
  // A QN_3D_in_2D_array over a copy of this object.
  QN_ABObj* CreateRuntimeObject() override;

  // The editor's setters: each stores the value as the parameter's new
  // baseline without telling its observers. A count outside 1..100 is
  // ignored; a new count resizes the runtime object's copies at once.
  void SetCount(unsigned int value);
  void SetSize(unsigned int value);
  void SetDirection(unsigned int degrees);
  void SetSpeed(unsigned int value);
  void SetSway(unsigned int value);
  void SetChangeRate(unsigned int value);
  void SetSpin(unsigned int value);
};

class QN_3D_in_2D_array : public QN_ABObj {
 public:
  explicit QN_3D_in_2D_array(std::unique_ptr<QN_3D_in_2D_array_Constructor> owner);
  ~QN_3D_in_2D_array() override;

  // Every copy, both faces, blended.
  void Render(QN_ABRender* renderer) override;
  void DrawEditHandles(QN_ABRender*, bool) override {}
  // t becomes the shared animation time; then every copy moves.
  void Update(double t) override;
  void SyncLayout() override {}
  // Every copy's tumbling and swinging, as so much play turns it.
  void SetPlayedTime(double seconds) override;

  // Appends new copies or removes the oldest to match the owner's count.
  void ResizeCopies();

  InstancedMesh& Mesh() { return mesh_; }

 private:
  void RemoveOldestCopy();

  QN_3D_in_2D_array_Constructor* object_;
  // Its child list holds the copies (owned here); its node list mirrors it.
  InstancedMesh mesh_;
};
