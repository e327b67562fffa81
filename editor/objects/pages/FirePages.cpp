/*
 * Builds the fire's flame page and its geometry page, binding both to the fire effect. Only the
 * geometry page is returned, and it is made even when the flame page fails.
 */
#include "FirePages.h"

#include "PageControls.h"
#include "objects/QN_FireFX.h"

namespace {

void BuildFlamePage(ObjPropSheet& page, QN_FireFX& fire) {
  // The item index is the stored shape: the first item is 0 and the second 1.
  BindChoice(page, 1001, {L"Shape 1", L"Ssape 2"}, fire.shape);
  BindRows(page, {
                     {SpinOnlyRow(1136, 1026, 1137, 1, 100), fire.speed},
                     {SpinOnlyRow(1138, 1027, 1139, 0, 100), fire.brightness},
                     {SharedRangeRow(1140, 1028, 1141, 0, 200), fire.density},
                     {SharedRangeRow(1142, 1029, 1143, 1, 200), fire.stretch},
                 });
  BindColourButton(page, 1039, 1093, fire.color1);
  BindColourButton(page, 1040, 1094, fire.color2);
}

// The quad's corners are kept top-left, bottom-left, top-right, bottom-right;
// the page shows them row by row.
void BuildGeometryPage(ObjPropSheet& page, QN_FireFX& fire) {
  struct CornerEdits {
    int x, y;
    std::size_t corner;
  };
  // Each entry maps an x and y edit pair to a corner index. In page order, the second pair (1140,
  // 1141) edits corner 2, the top-right, and the third pair edits corner 1, the bottom-left.
  for (const CornerEdits& edits : {CornerEdits{1138, 1139, 0}, CornerEdits{1140, 1141, 2},
                                   CornerEdits{1142, 1143, 1}, CornerEdits{1144, 1145, 3}}) {
    page.BindVXEdit(edits.x, fire.area.corners[edits.corner]);
    page.BindVYEdit(edits.y, fire.area.corners[edits.corner]);
  }
}

}  // namespace

ObjPropSheet* CreateFirePages(PropertyPagePanel& panel, QN_FireFX& fire) {
  if (ObjPropSheet* page = CreatePropertyPage(panel, 234, kSecondTabButton, kMainPageIcon))
    BuildFlamePage(*page, fire);
  ObjPropSheet* geometry = CreatePropertyPage(panel, 235, kThirdTabButton, kBoundsPageIcon);
  if (geometry) BuildGeometryPage(*geometry, fire);
  return geometry;
}
