// The pages of the falling-leaves arrays. The array keeps its settings in
// plain values that its setters apply (a new count resizes the copies on
// screen, a new direction turns the drift), so each bound value also gets a
// binder, owned by the page, that calls the matching setter on every change.
#pragma once

#include "PageBuilders.h"
#include "core/MediaParamT.h"
#include "core/ParamBinders.h"
#include "objects/QN_3D_in_2D_array.h"

class LeafFall3DDlg final : public ObjPropSheet {
 public:
  explicit LeafFall3DDlg(QN_3D_in_2D_array_Constructor& object) : object_(object) {}

  // Page 153: count, size and speed.
  void BindMainPage();
  // Page 211: direction, sway, change rate and spin.
  void BindMotionPage();

  // The drift direction in degrees; the array keeps it as a plain number.
  MediaParamT<unsigned int> direction;

 private:
  using Setter = void (QN_3D_in_2D_array_Constructor::*)(unsigned int);
  void CallOnChange(Setter setter, MediaParamTB<unsigned int>& value);

  QN_3D_in_2D_array_Constructor& object_;
  OwnedObjectList<QN_3D_in_2D_array_Constructor> binders_{&object_};
};

void CreateLeafFallPages(PropertyPagePanel& panel, QN_3D_in_2D_array_Constructor& object);
