#include "MatrixMedia.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<MatrixMedia, QN_MatrixCodeLight, QN_2D_Light> g_reader(QN_MatrixCodeLight::kTag);

}  // namespace

MatrixMedia::MatrixMedia() {
  normalColour.SetValue(kNormalColour, nullptr);
  brightColour.SetValue(kBrightColour, nullptr);
  using UIntBinder = QN_FunLightCtrl<unsigned int, MatrixMedia>;
  using IntBinder = QN_FunLightCtrl<int, MatrixMedia>;
  UIntBinder::Create(binders_, &MatrixMedia::SetCellSize, cellSize);
  UIntBinder::Create(binders_, &MatrixMedia::SetDensity, density);
  UIntBinder::Create(binders_, &MatrixMedia::SetSpinnerCount, spinners);
  IntBinder::Create(binders_, &MatrixMedia::SetDropMode, dropMode);
  IntBinder::Create(binders_, &MatrixMedia::SetGlints, glints);
  QN_FunLightCtrl2<MatrixMedia>::Create(binders_, &MatrixMedia::BuildGlyphTable, background);
}

EDITOR_READER_ANCHOR(MatrixMedia)
