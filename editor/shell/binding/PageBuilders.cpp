/*
 * Builds the shared property pages. Each page is created on the panel under a tab button and icon,
 * then its template controls are bound to the object's parameters. Number rows go through BindRow,
 * which sets spin and slider ranges before binding, then binds the unsigned edit and holds typed
 * values to the row's value range. When a template cannot be made, the builder returns null and
 * binds nothing.
 */
#include "PageBuilders.h"

#include "ButtonMediaControls.h"
#include "TextMediaControls.h"
#include "objects/QN_3D_Obj_Ctrl.h"
#include "objects/QN_BaseSpriteProp.h"

namespace {

// Icons of the tab buttons.
constexpr int kMainPageIcon = 194;
constexpr int kColorPageIcon = 209;
constexpr int kBoundsPageIcon = 195;
constexpr int kColorButtonIcon = 202;

// The fields are: edit, spin, spin range, slider, slider range. The speed row has no
// valueMin..valueMax, so ValueRange falls back to the spin's 0..100. The size row's slider stops
// at 500, but typed sizes are held to the spin's 1..10000.
constexpr ValueRow kSpeedRow{1039, 1025, 0, 100, 1038, 0, 100};
constexpr ValueRow kSizeRow{1037, 1024, 1, 10000, 1103, 1, 500};

ObjPropSheet* MainPage(PropertyPagePanel& panel, int templateId) {
  return CreatePropertyPage(panel, templateId, kFirstTabButton, kMainPageIcon);
}

// The main page of objects with a count: count, size and speed rows.
template <class Object>
ObjPropSheet* CountedMainPage(PropertyPagePanel& panel, Object& object, const ValueRow& countRow) {
  ObjPropSheet* page = MainPage(panel, kMainPageTemplate);
  if (!page) return nullptr;
  BindRow(*page, countRow, object.count);
  BindRow(*page, kSizeRow, object.size);
  BindRow(*page, kSpeedRow, object.speed);
  return page;
}

}  // namespace

// UDM_SETRANGE takes the maximum in the low word and the minimum in the high word, hence the
// swapped order.
void SetSpinRange(MediaDialog& page, int spin, int minimum, int maximum) {
  ::SendDlgItemMessageW(page.m_hWnd, spin, UDM_SETRANGE, 0, MAKELPARAM(maximum, minimum));
}

void BindRow(MediaDialog& page, const ValueRow& row, MediaParamTB<unsigned int>& value) {
  if (row.spin) SetSpinRange(page, row.spin, row.spinMin, row.spinMax);
  // TBM_SETRANGE takes the minimum low and the maximum high, with redraw, and is sent before
  // BindSlider refreshes the slider with the value.
  if (row.slider) {
    ::SendDlgItemMessageW(page.m_hWnd, row.slider, TBM_SETRANGE, TRUE, MAKELPARAM(row.sliderMin, row.sliderMax));
    page.BindSlider(row.slider, value);
  }
  // When the edit cannot be bound, no typed range is set; otherwise WrapControl returns the
  // wrapper that BindUINTEdit just made or reused.
  if (!page.BindUINTEdit(row.edit, value)) return;
  const auto [minimum, maximum] = row.ValueRange();
  if (auto* edit = page.WrapControl<UINTEditMediaControl>(row.edit)) edit->HoldTypedValuesTo(minimum, maximum);
}

void FillCombo(MediaDialog& page, int id, std::initializer_list<const wchar_t*> items) {
  ::SendDlgItemMessageW(page.m_hWnd, id, CB_RESETCONTENT, 0, 0);
  for (const wchar_t* item : items)
    ::SendDlgItemMessageW(page.m_hWnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

ObjPropSheet* AddPropertyPage(PropertyPagePanel& panel, std::unique_ptr<ObjPropSheet> page, int templateId,
                              int tabButton, int icon) {
  // On failure the page is deleted when the unique_ptr leaves scope, and the panel never receives
  // it.
  if (!page->Create(static_cast<UINT>(templateId), &panel)) return nullptr;
  return panel.AddPage(tabButton, std::move(page), icon);
}

ObjPropSheet* CreatePropertyPage(PropertyPagePanel& panel, int templateId, int tabButton, int icon) {
  return AddPropertyPage(panel, std::make_unique<ObjPropSheet>(), templateId, tabButton, icon);
}

ObjPropSheet* CreateParticleSystemPage(PropertyPagePanel& panel, QN_BaseSpriteProp& object) {
  // The particle count row uses 1..1000 for both spin and slider; the 3D row below uses 1..100.
  return CountedMainPage(panel, object, {1036, 1023, 1, 1000, 1104, 1, 1000});
}

ObjPropSheet* Create3DObjectPage(PropertyPagePanel& panel, QN_3D_Obj_Ctrl& object) {
  return CountedMainPage(panel, object, {1036, 1023, 1, 100, 1104, 1, 100});
}

ObjPropSheet* CreateStaticObjectPage(PropertyPagePanel& panel, QN_BaseSpriteProp& object) {
  ObjPropSheet* page = MainPage(panel, kStaticMainPageTemplate);
  if (!page) return nullptr;
  BindRow(*page, kSizeRow, object.size);
  BindRow(*page, kSpeedRow, object.speed);
  return page;
}

ObjPropSheet* CreateColorPage(int templateId, PropertyPagePanel& panel, QN_BaseSpriteProp& object) {
  ObjPropSheet* page = CreatePropertyPage(panel, templateId, kSecondTabButton, kColorPageIcon);
  if (!page) return nullptr;
  // The swatch and the icon button are bound to the same colour parameter.
  page->BindColor(1039, object.colour);
  if (IconButtonMediaCtrl* button = BindIconButton(*page, 1093, object.colour, 0, kColorButtonIcon))
    button->SetIconSide(CXButtonXP::IconSide::Left);
  SetSpinRange(*page, 1025, 0, 100);
  // The slider and the edit share transparency, so moving one refreshes the other.
  page->BindSlider(1065, object.transparency);
  page->BindUINTEdit(1066, object.transparency);
  // Item 0 is Normal and item 1 is Overlay, so blendMode 0 selects Normal.
  FillCombo(*page, 1072, {L"Normal", L"Overlay"});
  page->BindComboBox(1072, object.blendMode);
  return page;
}

ObjPropSheet* CreateBoundsPage(int tabButton, PropertyPagePanel& panel, QN_ViewObjCtrl& object) {
  ObjPropSheet* page = CreatePropertyPage(panel, kBoundsPageTemplate, tabButton, kBoundsPageIcon);
  if (!page) return nullptr;
  MediaRectangle& bounds = object.pixelRegion;
  page->BindIntEdit(1089, bounds.top);
  page->BindIntEdit(1068, bounds.bottom);
  page->BindIntEdit(1069, bounds.left);
  page->BindIntEdit(1070, bounds.right);
  // Spins 1024 through 1027 each get 0..10000; the edits above are bound directly rather than
  // through BindRow, so no typed range is set on them.
  for (int spin = 1024; spin <= 1027; ++spin) SetSpinRange(*page, spin, 0, 10000);
  return page;
}
