// The editor's falling-code light: green glyphs by default, and every setting
// the user changes reaches the running columns at once.
#pragma once

#include "EditorLight.h"
#include "render/QN_MatrixCodeLight.h"

class MatrixMedia : public EditorLight<MatrixMedia, QN_MatrixCodeLight> {
 public:
  static constexpr unsigned long kNormalColour = 0x00A000;
  static constexpr unsigned long kBrightColour = 0x00FF00;

  MatrixMedia();

  static constexpr UINT kWindow = 187;
  // Binds the property window's controls (made from kWindow) to the light.
  void BindWindow(AdvancedOptDlg& window);
};
