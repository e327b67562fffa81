/*
 * Binds the falling-leaves pages. Each page is its own LeafFall3DDlg holding a reference to the
 * same object, so that object must outlive both pages. CreateLeafFallPages adds a page and only
 * then binds it, and a page that cannot be made is skipped.
 */
#include "LeafFall3DDlg.h"

#include <memory>

#include "PageControls.h"
#include "QN_3D_in_2D_MediaCtrl.h"

void LeafFall3DDlg::BindMainPage() {
  // The size row's spin runs 1..10000 while its slider covers only 1..500.
  BindRows(*this, {
                      {SharedRangeRow(1036, 1023, 1104, 1, 100), object_.count},
                      {{1037, 1024, 1, 10000, 1103, 1, 500}, object_.anim.size},
                      {SharedRangeRow(1039, 1025, 1038, 0, 100), object_.anim.speed},
                  });
}

void LeafFall3DDlg::BindMotionPage() {
  BindDirectionRow(*this, 1067, 1024, 1040, object_.direction);
  BindRows(*this, {
                      {SharedRangeRow(1106, 1025, 1068, 0, 100), object_.anim.sway},
                      {SharedRangeRow(1038, 1026, 1069, 0, 100), object_.anim.changeRate},
                      {SharedRangeRow(1039, 1027, 1070, 0, 100), object_.anim.spin},
                  });
}

void CreateLeafFallPages(PropertyPagePanel& panel, QN_3D_in_2D_MediaCtrl& object) {
  if (auto* page = static_cast<LeafFall3DDlg*>(AddPropertyPage(panel, std::make_unique<LeafFall3DDlg>(object),
                                                               kMainPageTemplate, kFirstTabButton, kMainPageIcon)))
    page->BindMainPage();
  if (auto* page = static_cast<LeafFall3DDlg*>(AddPropertyPage(panel, std::make_unique<LeafFall3DDlg>(object), 211,
                                                               kSecondTabButton, kMotionPageIcon)))
    page->BindMotionPage();
}
