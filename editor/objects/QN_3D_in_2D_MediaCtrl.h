// Editor wrapper of the 3D-in-2D arrays (falling leaves). The engine class has
// no Clone: this wrapper's runtime object is made over a wrapper copy, so the
// object the user edits is a wrapper too.
//
// The array keeps its settings in plain values that its setters apply (a new
// count resizes the copies on screen, a new direction turns the drift). The
// wrapper owns the binders that call them on every change, and the direction
// as a value with undo, so that an edit made on a page and its undo step
// outlive the page: the object panel remakes its pages whenever the selection
// moves.
//
// Its GUID-tagged record of older projects, version 1: GUID text, int version,
// string name, uint count, file link mesh, file link picture, uint size, speed,
// sway, change rate, spin, int direction (degrees).
#pragma once

#include <memory>
#include <string_view>

#include "EditorWrapper.h"
#include "PageBuilders.h"
#include "core/MediaParamT.h"
#include "core/ParamBinders.h"
#include "objects/QN_3D_in_2D_array.h"

class QN_3D_in_2D_MediaCtrl final : public QN_3D_in_2D_array_Constructor {
 public:
  static constexpr std::wstring_view kGuidText = L"{4C101BAB-92CE-412B-8DE2-A9536150F5F8}";
  static constexpr int kLegacyVersion = 1;

  QN_3D_in_2D_MediaCtrl() { BindSetters(); }
  explicit QN_3D_in_2D_MediaCtrl(const QN_3D_in_2D_array_Constructor& engine)
      : QN_3D_in_2D_array_Constructor(engine), direction(engine.anim.directionDeg) {
    runtime = nullptr;  // the copy belongs to no array until one is made over it
    BindSetters();
  }
  ~QN_3D_in_2D_MediaCtrl() override { binders_.reset(); }

  // A QN_3D_in_2D_array over a new wrapper copied from this object.
  QN_ABObj* CreateRuntimeObject() override;
  // Loading: the record from its version on (the list reader has taken the
  // GUID text; the version is not checked). Storing: the whole record.
  void SerializeArchive(CArchive& archive) override;
  void BuildPropertyPages(QN_ObjectListDlg* list) override { ShowWrapperPages(*this, list); }
  // Two pages (main and motion) over the array's values and the direction.
  void BuildPages(PropertyPagePanel& panel);

  // The drift direction in degrees, which the array keeps as a plain number.
  MediaParamT<unsigned int> direction;

 private:
  // Each value, the direction among them, drives the array's setter.
  void BindSetters();

  void ReadLegacyRecord(QN_IOF_Virtual& stream);
  void WriteLegacyRecord(QN_IOF_Virtual& stream) const;

  std::unique_ptr<OwnedObjectList<QN_3D_in_2D_array_Constructor>> binders_ =
      std::make_unique<OwnedObjectList<QN_3D_in_2D_array_Constructor>>(this);
};
