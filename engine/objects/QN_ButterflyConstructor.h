// Butterflies: copies of a body with two flapping wings that fly about inside
// the object's region (AC_Butterfly.h).
//
// Record "QN_ButterflyConstructor", version 2: the body picture link's key;
// the body mesh link's key (string name, int64 stamp each; writing registers
// their data with the current document); uint setting 1; uint setting 2;
// float wing scale (not in version 1, which reads as 1.0); then the
// "QN_3D_Obj_Ctrl" record, whose links are the wing picture and wing mesh.
#pragma once

#include <memory>

#include "QN_3D_Obj_Ctrl.h"
#include "core/UINTSclaleTo.h"

class QN_ButterflyConstructor : public QN_3D_Obj_Ctrl {
 public:
  static constexpr int kVersion = 2;
  static constexpr const wchar_t* kTag = L"QN_ButterflyConstructor";

  QN_ImageFileLink bodyTextureLink;
  QN_MeshFile bodyMeshLink;
  // Kept in the record for the editor; the flight does not use them.
  UINTSclaleTo<float> setting1{50};
  UINTSclaleTo<float> setting2{50};
  // Set by the catalogue's templates; no page offers it.
  static constexpr float kDefaultWingScale = 1.0f;
  static constexpr StoredRange<float> kWingScaleRange{0.0f, 10.0f};
  float wingScale = kDefaultWingScale;

  QN_ButterflyConstructor();
  QN_ButterflyConstructor(const QN_ButterflyConstructor& other);

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_ButterflyConstructor& object, int version);

  // [0] the body, [1] the wings (blended).
  void BuildMeshes(MeshVector& meshes) override;
  void AttachInstances(const InstanceList& instances, MeshVector& meshes) override;
  QN_Frame* CreateInstance() override;
  std::unique_ptr<QN_3D_Obj_Ctrl> Clone() const override;
};
