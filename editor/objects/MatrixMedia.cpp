/*
 * Registers the reader that produces MatrixMedia for the falling-code light's tag. The constructor
 * sets the default colours and links each setting to a setter, so a change to the setting reaches
 * the light. BindWindow then connects the property window's controls to those same fields.
 */
#include "MatrixMedia.h"

#include "EditorReaders.h"
#include "PageBuilders.h"
#include "core/ReaderRegistry.h"

namespace {

// This file-scope object is constructed during static initialisation, with the light's tag.
IOF_OverrideVirtualReader_II<MatrixMedia, QN_MatrixCodeLight, QN_2D_Light> g_MatrixMediaReader(
    QN_MatrixCodeLight::kTag);

}  // namespace

MatrixMedia::MatrixMedia() {
  normalColour.SetValue(kNormalColour, nullptr);
  brightColour.SetValue(kBrightColour, nullptr);
  using UIntBinder = QN_FunLightCtrl<unsigned int, MatrixMedia>;
  using IntBinder = QN_FunLightCtrl<int, MatrixMedia>;
  // Each binder ties a field to the setter that applies it; a change to cell size, density,
  // spinners, drop mode or glints calls that setter.
  UIntBinder::Create(binders_, &MatrixMedia::SetCellSize, cellSize);
  UIntBinder::Create(binders_, &MatrixMedia::SetDensity, density);
  UIntBinder::Create(binders_, &MatrixMedia::SetSpinnerCount, spinners);
  IntBinder::Create(binders_, &MatrixMedia::SetDropMode, dropMode);
  IntBinder::Create(binders_, &MatrixMedia::SetGlints, glints);
  // A change to the background setting calls BuildGlyphTable.
  QN_FunLightCtrl2<MatrixMedia>::Create(binders_, &MatrixMedia::BuildGlyphTable, background);
}

void MatrixMedia::BindWindow(AdvancedOptDlg& window) {
  BindRow(window, StoredRangeRow(1073, 1023, kCellSizeRange), cellSize);
  BindRow(window, StoredRangeRow(1074, 1024, kDensityRange), density);
  BindRow(window, StoredRangeRow(1067, 1026, kSpinnersRange), spinners);
  SetSpinRange(window, 1025, 1, 100);
  window.BindColor(1039, normalColour);
  window.BindColor(1040, brightColour);
  // Opacity is bound to both a slider and an edit box.
  window.BindSlider(1065, opacity);
  window.BindUINTEdit(1066, opacity);
  FillCombo(window, 1001, {L"Sliding", L"Growing", L"Sliding&Growing"});
  window.BindComboBox(1001, dropMode);
  window.BindCheckBox(1046, glints);
  FillCombo(window, 1002, {L"Don't change", L"Transform to matrix"});
  window.BindComboBox(1002, background);
}

EDITOR_READER_ANCHOR(MatrixMedia)
