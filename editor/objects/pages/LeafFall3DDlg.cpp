#include "LeafFall3DDlg.h"

#include <memory>

#include "PageControls.h"

void LeafFall3DDlg::CallOnChange(Setter setter, MediaParamTB<unsigned int>& value) {
  QN_FunLightCtrl<unsigned int, QN_3D_in_2D_array_Constructor>::Create(binders_, setter, value);
}

void LeafFall3DDlg::BindMainPage() {
  using Object = QN_3D_in_2D_array_Constructor;
  BindRows(*this, {
                      {SharedRangeRow(1036, 1023, 1104, 1, 100), object_.count},
                      {{1037, 1024, 1, 10000, 1103, 1, 500}, object_.anim.size},
                      {SharedRangeRow(1039, 1025, 1038, 0, 100), object_.anim.speed},
                  });
  CallOnChange(&Object::SetCount, object_.count);
  CallOnChange(&Object::SetSize, object_.anim.size);
  CallOnChange(&Object::SetSpeed, object_.anim.speed);
}

void LeafFall3DDlg::BindMotionPage() {
  using Object = QN_3D_in_2D_array_Constructor;
  direction.StoreQuietly(object_.anim.directionDeg);
  BindDirectionRow(*this, 1067, 1024, 1040, direction);
  BindRows(*this, {
                      {SharedRangeRow(1106, 1025, 1068, 0, 100), object_.anim.sway},
                      {SharedRangeRow(1038, 1026, 1069, 0, 100), object_.anim.changeRate},
                      {SharedRangeRow(1039, 1027, 1070, 0, 100), object_.anim.spin},
                  });
  CallOnChange(&Object::SetDirection, direction);
  CallOnChange(&Object::SetSway, object_.anim.sway);
  CallOnChange(&Object::SetChangeRate, object_.anim.changeRate);
  CallOnChange(&Object::SetSpin, object_.anim.spin);
}

void CreateLeafFallPages(PropertyPagePanel& panel, QN_3D_in_2D_array_Constructor& object) {
  if (auto* page = static_cast<LeafFall3DDlg*>(AddPropertyPage(panel, std::make_unique<LeafFall3DDlg>(object),
                                                               kMainPageTemplate, kFirstTabButton, kMainPageIcon)))
    page->BindMainPage();
  if (auto* page = static_cast<LeafFall3DDlg*>(AddPropertyPage(panel, std::make_unique<LeafFall3DDlg>(object), 211,
                                                               kSecondTabButton, kMotionPageIcon)))
    page->BindMotionPage();
}
