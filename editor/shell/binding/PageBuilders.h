// The builders of the property pages that many scene objects share: the main
// page of particle, 3D and static objects, the colour page and the bounds
// page. Each makes an ObjPropSheet from its template as a child of the panel,
// binds the template's controls to the object's parameters with their
// ranges, and adds the page to the panel under its tab button.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "MediaDialog.h"
#include "core/StoredRange.h"

class QN_3D_Obj_Ctrl;
class QN_BaseSpriteProp;
class QN_ViewObjCtrl;

// The panel that shows an object's property pages under its tab buttons (the
// object-list panel). It owns the pages added to it and deletes them when it
// removes them.
class PropertyPagePanel : public MediaDialog {
 public:
  using MediaDialog::MediaDialog;
  virtual ObjPropSheet* AddPage(int tabButton, std::unique_ptr<ObjPropSheet> page, int icon) = 0;
};

// Page templates and tab buttons of the shared pages.
enum PageTemplate : int {
  kMainPageTemplate = 153,
  kStaticMainPageTemplate = 189,
  kColorPageTemplate = 206,
  kBoundsPageTemplate = 208,
};
inline constexpr int kFirstTabButton = 1076;
inline constexpr int kSecondTabButton = 1077;

// A page from any template, added under tabButton with icon; null when the
// template cannot be made.
ObjPropSheet* CreatePropertyPage(PropertyPagePanel& panel, int templateId, int tabButton, int icon);
// The same for a page of a class of its own.
ObjPropSheet* AddPropertyPage(PropertyPagePanel& panel, std::unique_ptr<ObjPropSheet> page, int templateId,
                              int tabButton, int icon);

// One number row of a page: an unsigned edit with its spin, and a slider,
// over one value. The spin and the slider may have different ranges; a row
// without a spin or a slider gives 0 for its id.
//
// A typed number is held to the value's own range: valueMin..valueMax when
// the row gives it (a value whose slider reaches past its spin), else the
// spin's range, else the slider's.
struct ValueRow {
  int edit, spin, spinMin, spinMax, slider, sliderMin, sliderMax;
  int valueMin = 0, valueMax = -1;

  constexpr std::pair<int, int> ValueRange() const {
    if (valueMin <= valueMax) return {valueMin, valueMax};
    if (spin) return {spinMin, spinMax};
    return {sliderMin, sliderMax};
  }
};
// The row's ranges set, its edit and slider bound to value.
void BindRow(MediaDialog& page, const ValueRow& row, MediaParamTB<unsigned int>& value);
// A row whose spin and slider share one range.
constexpr ValueRow SharedRangeRow(int edit, int spin, int slider, int minimum, int maximum) {
  return {edit, spin, minimum, maximum, slider, minimum, maximum};
}
// An edit and its spin over the range that the value's reader holds it to.
constexpr ValueRow StoredRangeRow(int edit, int spin, const StoredRange<unsigned int>& range) {
  return {edit, spin, static_cast<int>(range.low), static_cast<int>(range.high), 0, 0, 0};
}
void SetSpinRange(MediaDialog& page, int spin, int minimum, int maximum);
// The items of a drop-down list, in order (item i stands for value i).
void FillCombo(MediaDialog& page, int id, std::initializer_list<const wchar_t*> items);

ObjPropSheet* CreateParticleSystemPage(PropertyPagePanel& panel, QN_BaseSpriteProp& object);
ObjPropSheet* Create3DObjectPage(PropertyPagePanel& panel, QN_3D_Obj_Ctrl& object);
ObjPropSheet* CreateStaticObjectPage(PropertyPagePanel& panel, QN_BaseSpriteProp& object);
ObjPropSheet* CreateColorPage(int templateId, PropertyPagePanel& panel, QN_BaseSpriteProp& object);
ObjPropSheet* CreateBoundsPage(int tabButton, PropertyPagePanel& panel, QN_ViewObjCtrl& object);
