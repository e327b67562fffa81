/*
 * Builds the pages of the plain and the custom pattern brush. Both share the speed-and-scale page,
 * made from template 228 or 225, and the geometry page. The custom brush adds its picture file to
 * the first page and adds a browser page. Pages are made in tab order, and a failed page is
 * skipped without stopping the next.
 */
#include "PatternBrushPages.h"

#include "ButtonMediaControls.h"
#include "GifPreviewList.h"
#include "PageControls.h"
#include "objects/QN_PatternBrush.h"

namespace {

constexpr int kBrushPageIcon = 194;
constexpr int kBrowserPageIcon = 229;

// The speed spin reaches 200 while its slider keeps 0..100; the scale spin
// stops at 100 while its slider reaches 200, and a typed scale may too.
ObjPropSheet* CreateSpeedAndScalePage(PropertyPagePanel& panel, int templateId, QN_PatternBrush& brush) {
  ObjPropSheet* page = CreatePropertyPage(panel, templateId, kSecondTabButton, kBrushPageIcon);
  if (!page) return nullptr;
  BindRows(*page, {
                      {{1039, 1025, 1, 200, 1126, 0, 100}, brush.speed},
                      {{1037, 1024, 1, 100, 1103, 1, 200, 1, 200}, brush.zoom},
                  });
  return page;
}

void CreateGeometryPage(PropertyPagePanel& panel, QN_PatternBrush& brush) {
  ObjPropSheet* page = CreatePropertyPage(panel, 226, kThirdTabButton, kMotionPageIcon);
  if (!page) return;
  // The offset rows have an edit and a slider over 0..100 but no spin.
  BindRows(*page, {
                      {{1117, 0, 0, 0, 1104, 0, 100}, brush.offsetX},
                      {{1118, 0, 0, 0, 1105, 0, 100}, brush.offsetY},
                  });
  BindMirrorBoxes(*page, brush.flipVertical, brush.flipHorizontal);
  // With spin 0, this direction row has only its edit and its arrow.
  BindDirectionRow(*page, 1067, 0, 1040, brush.directionDeg);
}

void CreateBrowserPage(PropertyPagePanel& panel, QN_PatternBrush& brush, GifPreviewList& browser) {
  ObjPropSheet* page = CreatePropertyPage(panel, 227, kFourthTabButton, kBrowserPageIcon);
  if (!page) return;
  // The browser is attached to the brush's pattern before its list is bound.
  browser.Attach(&brush.pattern);
  page->BindGifList(1121, browser);
  BindIconButton(*page, 1128, browser, 0, 168);
  BindIconButton(*page, 1043, browser, 1, 231);
  BindIconButton(*page, 1044, browser, 2, 165);
}

}  // namespace

void CreatePatternBrushPages(PropertyPagePanel& panel, QN_PatternBrush& brush) {
  // The page's title shows the brush's name, but only when both the page and its title exist.
  if (ObjPropSheet* page = CreateSpeedAndScalePage(panel, 228, brush))
    if (CXColorStatic* title = page->Title()) title->SetWindowText(brush.name);
  CreateGeometryPage(panel, brush);
}

void CreateCustomPatternBrushPages(PropertyPagePanel& panel, QN_PatternBrush& brush, GifPreviewList& browser) {
  if (ObjPropSheet* page = CreateSpeedAndScalePage(panel, 225, brush)) {
    page->BindFile(1094, brush.pattern);
    // The picture button binds the same pattern as file edit 1094.
    BindIconButton(*page, 1095, brush.pattern, 1, kPictureButtonIcon);
  }
  CreateGeometryPage(panel, brush);
  CreateBrowserPage(panel, brush, browser);
}
