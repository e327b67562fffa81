/*
 * Shared binders for the object and effect pages. Each one wraps a few MediaDialog binding calls,
 * so a page states only control ids and values.
 */
#include "PageControls.h"

#include "ButtonMediaControls.h"

void BindRows(MediaDialog& page, std::initializer_list<BoundRow> rows) {
  for (const BoundRow& row : rows) BindRow(page, row.row, row.value);
}

void BindDirectionRow(MediaDialog& page, int edit, int spin, int arrow, MediaParamTB<unsigned int>& degrees) {
  // A spin of 0 means there is no spin, so no range is set; the edit and the arrow are still bound
  // to the same degrees.
  if (spin) SetSpinRange(page, spin, 0, 360);
  page.BindUINTEdit(edit, degrees);
  page.BindArrow(arrow, degrees);
}

void BindChoice(MediaDialog& page, int combo, std::initializer_list<const wchar_t*> items, MediaParamTB<int>& value) {
  // Items are filled before binding, so the combo already holds the index the value selects.
  FillCombo(page, combo, items);
  page.BindComboBox(combo, value);
}

void BindColourButton(MediaDialog& page, int swatch, int button, MediaColor& colour) {
  page.BindColor(swatch, colour);
  // The button is styled and repainted only when BindIconButton returns it.
  if (IconButtonMediaCtrl* raised = BindIconButton(page, button, colour, 0, kColourButtonIcon)) {
    raised->SetToolbarStyle(false);
    raised->Invalidate();
  }
}

void BindMirrorBoxes(MediaDialog& page, MediaParamTB<int>& vertical, MediaParamTB<int>& horizontal) {
  page.BindCheckBox(1046, vertical);
  page.BindCheckBox(1047, horizontal);
}

void BindBackgroundChoice(MediaDialog& page, MediaParamTB<int>& useBackground) {
  BindChoice(page, 1001, {L"background only", L"whole scene"}, useBackground);
}
