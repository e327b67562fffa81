// Scene objects exist twice: the editable, persistent constructor and the runtime
// object that a slide draws and updates every frame. A runtime object owns a
// private clone of its constructor, so per-frame state (clocks, particles, loaded
// textures) never touches the object that the editor changes and the file holds.
//
// The order of the virtual operations below is fixed: every branch of scene
// objects (sprites, effects, 3D objects, sounds) appends its own after them, and
// the editor's wrappers override only the editor hooks.
#pragma once

#include <windows.h>

#include <memory>

#include "core/QN_IOF_Item.h"
#include "core/QN_IOF_Virtual.h"
#include "core/QN_String.h"

class CArchive;
class CWnd;
class QN_ABObj;
class QN_ABRender;
class QN_MouseHandler;
class QN_ObjectListDlg;

class QN_ABObj_Constructor : public QN_IOF_Item {
 public:
  static constexpr int kVersion = 1;
  static constexpr const wchar_t* kTag = L"QN_ABObj_Constructor";

  // False only on a catalogue template: objects that place themselves then take
  // their starting place the first time they are realised, and set it true.
  bool positioned = true;
  // Shown in the editor's object list.
  qn_string name;

  QN_ABObj_Constructor() = default;
  QN_ABObj_Constructor(const QN_ABObj_Constructor&) = default;
  QN_ABObj_Constructor& operator=(const QN_ABObj_Constructor&) = default;

  ~QN_ABObj_Constructor() override = default;
  // Writes this base's record; every scene-object record ends its fields with it.
  void Write(QN_IOF_Virtual& stream) const override;
  // A new runtime object owned by the caller; it owns a clone of this object.
  virtual QN_ABObj* CreateRuntimeObject() = 0;
  // Fresh identities for data that must not be shared with the object this one
  // was read or copied from.
  virtual void RenewIdentity() {}
  virtual void ResetAnimation() {}
  // Every clock that the object accumulates as `seconds` of play at its own
  // pace leave it; the next update goes on from there. A scene can so start
  // as after months of play.
  virtual void SetPlayedTime(double /*seconds*/) {}
  // Editor hooks; the engine leaves them empty.
  virtual void SerializeArchive(CArchive& archive);
  virtual void BuildPropertyPages(QN_ObjectListDlg* pages);
  virtual void BindDialogControls(CWnd* dialog);
  virtual QN_MouseHandler* GetMouseHandler(POINT point);
  // The runtime object itself while this object is being edited, else null.
  virtual QN_ABObj* GetEditTarget(QN_ABObj* runtime);

  // Reads the base record nested in a derived record: tag, any version, name.
  static void ReadBaseRecord(QN_IOF_Virtual& stream, QN_ABObj_Constructor& object);
};

class QN_ABObj {
 public:
  // Takes ownership of the clone it is made from.
  explicit QN_ABObj(std::unique_ptr<QN_ABObj_Constructor> owner);
  QN_ABObj(const QN_ABObj&) = delete;
  QN_ABObj& operator=(const QN_ABObj&) = delete;

  // Deletes the owner clone, and with it the clone's device references.
  virtual ~QN_ABObj();
  virtual void Render(QN_ABRender* renderer) = 0;
  virtual void DrawEditHandles(QN_ABRender* renderer, bool handlesOnly) = 0;
  // t: seconds since the scene clock started.
  virtual void Update(double t) = 0;
  // Recomputes pixel positions from the owner's fractions after a scene resize.
  virtual void SyncLayout() = 0;
  // Called only when the object's slide becomes current or stops being current.
  virtual void SetActive(bool /*active*/) {}
  // True when the object draws with the image drawn so far as its input.
  virtual bool NeedsSceneTexture() { return false; }
  virtual void Trigger() {}
  virtual bool HitTest(const POINT* /*point*/, int /*unused*/) { return false; }
  virtual QN_ABObj* GetEditTarget();
  // Around a device reset: what the object keeps in the default pool (render
  // targets, fonts) is released before the reset and made again after it, so
  // the reset can succeed while the object lives.
  virtual void OnLostDevice() {}
  virtual void OnResetDevice() {}
  // The owner's clocks, and those that the runtime object keeps itself, as
  // `seconds` of play leave them.
  virtual void SetPlayedTime(double seconds);

  QN_ABObj_Constructor* Owner() const { return owner_.get(); }

 private:
  std::unique_ptr<QN_ABObj_Constructor> owner_;
};
