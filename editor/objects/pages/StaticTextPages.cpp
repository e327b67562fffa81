/*
 * Builds the static text's three pages: its box and text, the shared colour page, and its timing.
 * The pages are made in tab order, and a failed page is skipped.
 */
#include "StaticTextPages.h"

#include <windows.h>

#include "PageControls.h"
#include "objects/QN_StaticTextConstructor.h"

namespace {

void BuildTextPage(ObjPropSheet& page, QN_StaticTextConstructor& text) {
  BindRows(page, {
                     {StoredRangeRow(1167, 1025, QN_StatBaseFXCtrl::kBoxRange), text.height},
                     {StoredRangeRow(1168, 1024, QN_StatBaseFXCtrl::kBoxRange), text.width},
                 });
  // The item indexes are the stored alignments: Top is 0 through Bottom 2, and Left is 0 through
  // Right 2.
  BindChoice(page, 1001, {L"Top", L"Middle", L"Bottom"}, text.verticalAlignment);
  BindChoice(page, 1169, {L"Left", L"Center", L"Right"}, text.horizontalAlignment);
  page.BindEdit(1170, text.text);
  ::SendDlgItemMessageW(page.m_hWnd, 1170, EM_LIMITTEXT, QN_StaticTextConstructor::kMaxTextLength, 0);
  page.BindFont(1171, text.font);
}

void BuildTimingPage(ObjPropSheet& page, QN_StaticTextConstructor& text) {
  // The timing rows have no slider, and each spans 0..20000.
  BindRows(page, {
                     {EditRow(1172, 1141, 0, 20000), text.fadeIn},
                     {EditRow(1173, 1023, 0, 20000), text.fadeOut},
                     {EditRow(1174, 1024, 0, 20000), text.hold},
                     {EditRow(1175, 1025, 0, 20000), text.delay},
                 });
}

}  // namespace

void CreateStaticTextPages(PropertyPagePanel& panel, QN_StaticTextConstructor& text) {
  if (ObjPropSheet* page = CreatePropertyPage(panel, 253, kFirstTabButton, kMainPageIcon)) BuildTextPage(*page, text);
  CreateColorPage(254, panel, text);
  if (ObjPropSheet* page = CreatePropertyPage(panel, 255, kThirdTabButton, kTimingPageIcon))
    BuildTimingPage(*page, text);
}
