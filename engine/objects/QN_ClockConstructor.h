// An analogue clock: a face mesh with two hands that follow the computer's
// local time (ClockControllers.h), in a square of side `size` around the
// centre of `rect`.
//
// Record "QN_ClockConstructor", version 1: the MediaRectangle record of rect;
// the hands picture link's key (string name, int64 stamp); then the
// "QN_3D_Obj_Ctrl" record, whose links are the face picture and the clock mesh.
#pragma once

#include <memory>

#include "QN_3D_Obj_Ctrl.h"
#include "core/MediaRectangle.h"

class QN_ClockConstructor : public QN_3D_Obj_Ctrl {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_ClockConstructor";

  // The square: left, right, top, bottom and the centre (x, y).
  MediaRectangle rect;
  QN_ImageFileLink handsTextureLink;

  QN_ClockConstructor();
  // The copy remembers no meshes until its own BuildMeshes.
  QN_ClockConstructor(const QN_ClockConstructor& other);

  void Write(QN_IOF_Virtual& stream) const override;
  static void ReadFields(QN_IOF_Virtual& stream, QN_ClockConstructor& object, int version);

  // A clock that was never placed (a catalogue template) is centred in the
  // picture first.
  QN_ABObj* CreateRuntimeObject() override;

  void GetScreenQuad(ScreenQuad& quad) const override;
  // x, y: output pixels, as the preview's mouse gives them.
  bool HitTest(float x, float y) const override;
  // [0] face, [1] hands, both blended.
  void BuildMeshes(MeshVector& meshes) override;
  void AttachInstances(const InstanceList& instances, MeshVector& meshes) override;
  QN_Frame* CreateInstance() override;
  int GetEditHandleMode() const override { return 1; }
  std::unique_ptr<QN_3D_Obj_Ctrl> Clone() const override;

  // The square of side `size` around the centre (integer halves), each edge
  // notified when it changes.
  void SquareAroundCentre();

 private:
  void CentreInPicture();
  void ReloadFaceTexture();

  // The runtime's meshes, once BuildMeshes has run (not owned).
  MeshVector* meshes_ = nullptr;
  OwnedObjectList<QN_ClockConstructor> binders_{this};
};
